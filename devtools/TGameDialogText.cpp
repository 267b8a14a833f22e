// TGameDialogText: markup layout, wrapping and line drawing for the dialog choice box.
#include "devtools/TGameDialogText.h"

#include "graphics/Matrix3.h"
#include "runtime/texts/TextMarkupLayout.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TextAlignment.h"

namespace {

// The tags of one laid-out text and where each of its lines starts in the tag-free text
// (line breaks not counted), so that a single line draws with the right part of every tag.
class TDialogTextEffects : public TTextEffects {
public:
    void Advance(double seconds) override {
        for (auto& tag : tags) tag->Advance(float(seconds));
    }

    std::vector<std::unique_ptr<FXTag>> tags;
    std::vector<int32_t> lineStarts;
};

} // namespace

void TGameDialogText::SelectFont(const TQelObjRef& font) { fonts.SelectFont(font, false); }

int32_t TGameDialogText::GetLineHeight() { return fonts.GetLineHeight(); }

void TGameDialogText::GetTextExtent(const wxString& text, int32_t& width, int32_t& height) {
    width = height = 0;
    fonts.GetTextExtent(text, width, height);
}

std::unique_ptr<TTextEffects> TGameDialogText::LayoutText(const wxString& text, int32_t width,
                                                          std::vector<wxString>& lines) {
    auto effects = std::make_unique<TDialogTextEffects>();
    std::vector<int32_t> breaks;
    wxString plain = text;
    LayoutTaggedText(effects->tags, breaks, plain);
    TCFont* font = fonts.GetCurrentFont();
    int32_t start = 0;
    for (const wxString& paragraph : plain.Split(u'\n')) {
        std::vector<wxString> wrapped;
        if (font && width > 0) font->WrapTextToWidth(paragraph, wrapped, width, true);
        if (wrapped.empty()) wrapped.push_back(paragraph);
        // A wrap may drop the space it breaks at: each piece is found in its paragraph.
        size_t at = 0;
        for (const wxString& piece : wrapped) {
            const size_t found = paragraph.find(piece, at);
            if (found != wxString::npos) at = found;
            effects->lineStarts.push_back(start + int32_t(at));
            at += piece.size();
            lines.push_back(piece);
        }
        start += int32_t(paragraph.size());
    }
    return effects;
}

void TGameDialogText::DrawTextLine(const wxString& line, int32_t index, TTextEffects* effects, const TRect& rect) {
    TCFont* font = fonts.GetCurrentFont();
    if (!font) return;
    int32_t width = 0, height = 0;
    font->GetTextExtent(line, width, height);
    std::vector<FXTag*> tags;
    std::vector<int32_t> starts{0};
    if (auto* laidOut = dynamic_cast<TDialogTextEffects*>(effects)) {
        for (const auto& tag : laidOut->tags) tags.push_back(tag.get());
        if (index >= 0 && size_t(index) < laidOut->lineStarts.size()) starts[0] = laidOut->lineStarts[size_t(index)];
    }
    font->DrawLines(Matrix3(), {line}, {width}, TextAlignLeft, rect.x, rect.y, 1.0f, -1, false, false, &tags, &starts,
                    -1);
}
