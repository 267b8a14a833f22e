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
    LayoutTaggedText(effects->tags, breaks, plain, lines, width > 0 ? width : -1, &fonts);
    effects->lineStarts.push_back(0);
    effects->lineStarts.insert(effects->lineStarts.end(), breaks.begin(), breaks.end());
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
