// TFontManager: the text signals of the movie player and the sound system's texts.
#include "graphics/Matrix3.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TextAlignment.h"
#include "text/TextDrawFlags.h"

void TFontManager::OnSignal(const TSignal& signal, TSignal& reply) {
    reply.type = 0;
    if (signal.type == kDrawTextSignal) {
        reply.type = kDrawTextSignal;
        if (TCFont* font = GetCurrentFont(); font && !signal.text.empty())
            font->DrawText(Matrix3(), signal.text, TextAlignCentered, signal.value1, signal.value2, 1.0f, -1,
                           false);
        return;
    }
    if (signal.type != kDrawSubtitleSignal) return;
    reply.type = kDrawSubtitleSignal;
    // The subtitle's font stays current afterwards; an unknown id leaves none.
    const auto found = ids_.find(uint32_t(signal.value3));
    current_ = found != ids_.end() ? found->second : fonts_.size();
    TCFont* font = GetCurrentFont();
    std::vector<wxString> lines;
    std::vector<int32_t> widths;
    for (size_t start = 0;;) {
        const size_t end = signal.text.find(u'\n', start);
        lines.push_back(signal.text.substr(start, end == wxString::npos ? wxString::npos : end - start));
        int32_t width = 0, height = 0;
        if (font) font->GetTextExtent(lines.back(), width, height);
        widths.push_back(width);
        if (end == wxString::npos) break;
        start = end + 1;
    }
    // Subtitles are placed where the movie says, never pushed back onto the screen.
    TextDrawFlags& flags = GetTextDrawFlags();
    const bool keptOnScreen = flags.keepOnScreen;
    flags.keepOnScreen = false;
    if (font)
        font->DrawLines(Matrix3(), lines, widths, TextAlignCentered, signal.value1, signal.value2, 1.0f, -1,
                        true, false, nullptr, nullptr, -1);
    flags.keepOnScreen = keptOnScreen;
}
