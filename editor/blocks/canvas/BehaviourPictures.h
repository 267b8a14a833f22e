// The pictures the blocks canvas draws blocks with, loaded once from the skin's "behaviours"
// folder, and the two ways it draws them: whole and scaled, or stretched by nine slices.
// Colours are 0xRRGGBB here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/TRectF.h"

class GuiPicture;

struct NineSliceInsets {
    int32_t left, top, right, bottom;
};

struct BehaviourPictures {
    std::shared_ptr<GuiPicture> frame, errorFrame, header, pin, pinFree, exec, execConnected, selection, resizer;
};

constexpr NineSliceInsets kFrameInsets{16, 16, 23, 23};
constexpr NineSliceInsets kHeaderInsets{16, 16, 1, 1};
constexpr NineSliceInsets kResizerInsets{30, 30, 30, 30};

// Loaded on the first call; pictures that do not load stay null.
const BehaviourPictures& GetBehaviourPictures();
// A picture of the skin's icon folder's "../behaviours/" folder; null when it does not load.
std::shared_ptr<GuiPicture> LoadBehaviourPicture(const std::string& name);

void DrawPictureScaled(GuiPicture* picture, float x, float y, float alpha, uint32_t color, float scale);
// The corners keep their size times the scale; the edges and the middle stretch.
void DrawNineSlice(GuiPicture* picture, const NineSliceInsets& insets, const TRectF& rect, float alpha,
                   uint32_t color, float scale);
