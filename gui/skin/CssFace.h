// CssFace: the resolved look of a widget in one state (colours, borders, background picture
// or gradient, radius, shadow, placement, opacity and text settings), set from the skin
// declarations that apply. Colours are packed 0xAABBGGRR; 0xFEFEFEFC is unset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/skin/ResolvedSkinStyle.h"
#include "platform/TRectF.h"

class GuiPicture;
struct GuiRecolor;

constexpr int32_t kFaceOffsetUnset = -90000;
constexpr uint32_t kFaceImageColorUnset = 0xFFFFFFFF;

struct GradientStop {
    uint32_t color = 0;
    float position = 0;
    bool operator==(const GradientStop&) const = default;
};

class CssFace {
public:
    CssFace();
    // Copies the colours, gradient, borders, offsets, opacity, size, image colours and the
    // upper-case flag; not the font, insets, picture, radius or shadow.
    CssFace(const CssFace& other);
    CssFace& operator=(const CssFace& other) = delete;

    void Reset();
    void Apply(const SkinDeclarationList& declarations);
    // The face's rectangle inside a widget's rectangle (the offsets and size applied).
    TRectF GetPlacement(const TRectF& rect) const;
    // Draws the face into a rectangle in window pixels.
    void Draw(const TRectF& rect);
    void Draw(double x, double y, double width, double height);
    // The recolouring the image colours ask for: none, two colours or one.
    GuiRecolor GetRecolor() const;

    std::string fontFamily;
    double fontSize = -1;
    float nineLeft = 0, nineTop = 0, nineRight = 0, nineBottom = 0;
    std::string backgroundImage;
    bool tiled = false;
    std::shared_ptr<GuiPicture> picture;
    // Set once a load was tried, so that a picture that fails is not tried again.
    bool pictureTried = false;
    std::vector<GradientStop> gradientStops;
    uint32_t borderColorLeft = 0, borderColorRight = 0, borderColorBottom = 0, borderColorTop = 0;
    int32_t offsetLeft = 0, offsetRight = 0, offsetBottom = 0, offsetTop = 0;
    float cornerRadius = 0;
    float shadowSoftness = 0;
    int32_t shadowOffsetX = 0, shadowOffsetY = 0;
    uint32_t shadowColor = 0;
    float borderWidthLeft = 0, borderWidthRight = 0, borderWidthBottom = 0, borderWidthTop = 0;
    uint32_t backgroundColor = 0;
    uint32_t textColor = 0;
    uint32_t textBackgroundColor = 0;
    float opacity = 1.0f;
    int32_t width = -1, height = -1;
    uint32_t imageColor1 = kFaceImageColorUnset, imageColor2 = kFaceImageColorUnset;
    bool upperCase = false;
};

// One rounded rectangle with its border and soft shadow; lengths in logical pixels are
// multiplied by the UI scale. The double form computes the same.
void DrawRoundedRect(float x, float y, float width, float height, float shadowSoftness, int32_t shadowOffsetX,
                     int32_t shadowOffsetY, uint32_t fill, uint32_t border, uint32_t shadow, float radius,
                     float borderWidth);
void DrawRoundedRect(double x, double y, double width, double height, float shadowSoftness,
                     int32_t shadowOffsetX, int32_t shadowOffsetY, uint32_t fill, uint32_t border,
                     uint32_t shadow, float radius, float borderWidth);

// top blended over base, byte by byte, by top's alpha.
uint32_t BlendColor(uint32_t base, uint32_t top);
// A skin number read as an integer: truncated, clamped to the 32-bit range.
int32_t SkinNumberToInt(double number);
