// TFontTool: the canvas tool of the fonts workspace. For the selected font it outlines the
// character cells of a bitmap font, shows the picture of the font a derived font comes from
// (tinted in the derived font's colour) and, for a TrueType font, draws a preview line with
// the font's settings. It writes nothing back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/canvas/TTool.h"
#include "graphics/pictures/TPictureIO.h"

class TFreetypeFont;
class TQelLink;

// The line the TrueType preview shows.
inline constexpr char kFontPreviewText[] = "The quick brown fox jumps over the lazy dog. 0123456789";

class TFontTool : public TTool {
public:
    explicit TFontTool(IPaintBox* box);
    ~TFontTool() override;

    // A change of the bound font prepares the tool again.
    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void Draw(IPaintBox* box) override;

    const std::vector<TRect>& GetCells() const { return cells; }
    const wxString& GetAlphabet() const { return alphabet; }
    TPictureIO& GetPicture() { return picture; }
    uint32_t GetPictureColour() const { return pictureColour; }
    TFreetypeFont* GetTrueTypeFont() const { return trueTypeFont.get(); }
    // Where the last preview line was drawn, in window pixels, and at which scale.
    float GetPreviewX() const { return previewX; }
    float GetPreviewY() const { return previewY; }
    float GetPreviewScale() const { return previewScale; }

private:
    void LoadTrueTypeFont(const TQelObjRef& supplier, const TQelObjRef& bound);

    std::vector<TRect> cells;
    wxString alphabet;
    TQelLink* changeLink;
    TPictureIO picture;
    uint32_t pictureColour = 0xFFFFFF;
    std::unique_ptr<TFreetypeFont> trueTypeFont;
    // A TrueType file that did not load is reported once, not at every change of the font.
    wxString failedPath;
    float previewX = 0, previewY = 0, previewScale = 0;
};
