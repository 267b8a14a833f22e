// TGameDialogText: the dialog choice box's text through the game fonts: measuring with the
// font manager's current font, laying out markup into wrapped lines with their tags, and
// drawing one line with the tags' styles and effects.
#pragma once

#include "devtools/TDialogText.h"

class TFontManager;

class TGameDialogText : public TDialogText {
public:
    explicit TGameDialogText(TFontManager& fonts) : fonts(fonts) {}

    void SelectFont(const TQelObjRef& font) override;
    int32_t GetLineHeight() override;
    void GetTextExtent(const wxString& text, int32_t& width, int32_t& height) override;
    std::unique_ptr<TTextEffects> LayoutText(const wxString& text, int32_t width,
                                             std::vector<wxString>& lines) override;
    void DrawTextLine(const wxString& line, int32_t index, TTextEffects* effects, const TRect& rect) override;

private:
    TFontManager& fonts;
};
