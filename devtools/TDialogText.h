// TDialogText: what the dialog choice box needs of fonts and of the text runtime: the game
// font manager's current font for measuring, the markup layout of a text into lines with its
// effect objects, and the drawing of one laid-out line.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TRect.h"
#include "platform/wxString.h"

// The effect objects of one text's markup tags.
class TTextEffects {
public:
    virtual ~TTextEffects() = default;
    virtual void Advance(double seconds) = 0;
};

class TDialogText {
public:
    virtual ~TDialogText() = default;

    virtual void SelectFont(const TQelObjRef& font) = 0;
    virtual int32_t GetLineHeight() = 0;
    virtual void GetTextExtent(const wxString& text, int32_t& width, int32_t& height) = 0;
    // Splits a text with markup into lines no wider than width in the current font.
    virtual std::unique_ptr<TTextEffects> LayoutText(const wxString& text, int32_t width,
                                                     std::vector<wxString>& lines) = 0;
    // Draws line `index` of a laid-out text at the rectangle with the current font.
    virtual void DrawTextLine(const wxString& line, int32_t index, TTextEffects* effects,
                              const TRect& rect) = 0;
};
