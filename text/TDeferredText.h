// TDeferredText: a TrueType draw queued during the frame while multiresolution is on, and the
// pass that draws the queue at the window's pixel size once the frame is in the window, with
// its cache of fonts rasterised at that size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/Matrix3.h"
#include "platform/wxString.h"

class FXTag;
class TCFont;

// Entries own copies of the caller's lines, line starts and tag list: callers' vectors need
// not outlive the frame. The tags themselves live with their text.
struct TDeferredText {
    bool transformGlyphs = false;
    int32_t color = -1;
    float opacity = 1;
    float scale = 1;
    float anchorX = 0;
    float anchorY = 0;
    std::optional<std::vector<wxString>> lines; // none for a single text
    std::optional<std::vector<int32_t>> lineStarts;
    std::optional<std::vector<FXTag*>> tags;
    int32_t kind = 0;
    Matrix3 transform;
    TCFont* font = nullptr; // after alias resolution; not owned
    int32_t lineIndex = -1;
    wxString text;
    std::vector<std::pair<float, float>> positions;
    std::vector<std::vector<int32_t>> advances;
};

std::vector<TDeferredText>& GetDeferredTexts();
// Draws and empties the queue, then ages the scaled fonts.
void DrawDeferredTexts();
// Destroys the scaled fonts; called before the graphics device goes away.
void ReleaseScaledFonts();
// The keys of the cached scaled fonts, in creation order.
std::vector<std::string> GetScaledFontKeys();
