// The property vocabulary of skin sheets: ids, their names and which ones the UI scale
// multiplies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum SkinProperty : int32_t {
    kSkinUnknown = 0,
    kSkinBackground = 1,
    kSkinBackgroundImage = 2,
    kSkinBackgroundRepeat = 3,
    kSkinBackgroundColor = 4,
    kSkinBorderTop = 5,
    kSkinBorderLeft = 6,
    kSkinBorderBottom = 7,
    kSkinBorderRight = 8,
    kSkinBorder = 9,
    kSkinBorderRadius = 10,
    kSkinRight = 11,
    kSkinTop = 12,
    kSkinLeft = 13,
    kSkinBottom = 14,
    kSkinPaddingLeft = 15,
    kSkinPaddingRight = 16,
    kSkinPaddingTop = 17,
    kSkinPaddingBottom = 18,
    kSkinPadding = 19,
    kSkinMarginLeft = 20,
    kSkinMarginRight = 21,
    kSkinMarginTop = 22,
    kSkinMarginBottom = 23,
    kSkinMargin = 24,
    kSkinWidth = 25,
    kSkinHeight = 26,
    kSkinColor = 27,
    kSkinFontFamily = 28,
    kSkinFontSize = 29,
    kSkinOpacity = 30,
    kSkinNineRect = 31,
    kSkinLineHeight = 32,
    kSkinTextBackgroundColor = 33,
    kSkinMinHeight = 34,
    kSkinTransitionOnly = 35,
    kSkinCustom = 36,
    kSkinImageColor = 37,
    kSkinColorFormula = 38,
    kSkinShadow = 39,
    kSkinTextTransform = 40,
};

// The id of a written property name (its first two '-' read as '_'); 0 when unknown.
SkinProperty SkinPropertyFromName(std::string_view name);
// The name of an id; empty for ids without a name.
std::string SkinPropertyName(int32_t id);
// True for the properties whose first value the UI scale multiplies.
bool IsScaledSkinProperty(int32_t id);
