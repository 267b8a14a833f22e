/*
 * Translates between the property names written in a sheet and their numeric ids, and tells which
 * ids the UI scale applies to. One constant table holds all three facts, and each question is a
 * linear search through it, by name or by id. A failed search is an ordinary result: the unknown
 * id, an empty name or "not scaled". Nothing is modified after start-up, so calls may come in any
 * order.
 */
#include "gui/skin/SkinProperty.h"

#include <array>

namespace {

struct PropertyEntry {
    SkinProperty id;
    const char* name;
    // SkinSheet::Prepare multiplies the number of the first value when this is set.
    bool scaled;
};

// kSkinTransitionOnly and kSkinCustom have no row, so no written name yields them. Keep the array
// size equal to the number of rows: a spare row would have a null name, which the comparison by
// name cannot take.
constexpr std::array<PropertyEntry, 38> kProperties{{
    {kSkinBackground, "background", false},
    {kSkinBackgroundImage, "background_image", false},
    {kSkinBackgroundRepeat, "background_repeat", false},
    {kSkinBackgroundColor, "background_color", false},
    {kSkinBorderTop, "border_top", false},
    {kSkinBorderLeft, "border_left", false},
    {kSkinBorderBottom, "border_bottom", false},
    {kSkinBorderRight, "border_right", false},
    {kSkinBorder, "border", false},
    {kSkinBorderRadius, "border_radius", false},
    {kSkinRight, "right", true},
    {kSkinTop, "top", true},
    {kSkinLeft, "left", true},
    {kSkinBottom, "bottom", true},
    {kSkinPaddingLeft, "padding_left", true},
    {kSkinPaddingRight, "padding_right", true},
    {kSkinPaddingTop, "padding_top", true},
    {kSkinPaddingBottom, "padding_bottom", true},
    {kSkinPadding, "padding", true},
    {kSkinMarginLeft, "margin_left", true},
    {kSkinMarginRight, "margin_right", true},
    {kSkinMarginTop, "margin_top", true},
    {kSkinMarginBottom, "margin_bottom", true},
    {kSkinMargin, "margin", true},
    {kSkinWidth, "width", true},
    {kSkinHeight, "height", true},
    {kSkinColor, "color", false},
    {kSkinFontFamily, "font_family", false},
    {kSkinFontSize, "font_size", true},
    {kSkinOpacity, "opacity", false},
    {kSkinNineRect, "ninerect", false},
    {kSkinLineHeight, "line_height", false},
    {kSkinTextBackgroundColor, "text_background_color", false},
    {kSkinMinHeight, "min_height", true},
    {kSkinImageColor, "image_color", false},
    {kSkinColorFormula, "color_formula_v", false},
    {kSkinShadow, "shadow", false},
    {kSkinTextTransform, "text_transform", false},
}};

const PropertyEntry* FindEntry(int32_t id) {
    for (const PropertyEntry& entry : kProperties)
        if (entry.id == id) return &entry;
    return nullptr;
}

} // namespace

SkinProperty SkinPropertyFromName(std::string_view name) {
    std::string key(name);
    int dashes = 0;
    // "text-background-color" becomes "text_background_color" and is found; a third '-' would stay
    // and match no row.
    for (char& c : key) {
        if (c == '-' && dashes < 2) {
            c = '_';
            ++dashes;
        }
    }
    for (const PropertyEntry& entry : kProperties)
        if (key == entry.name) return entry.id;
    return kSkinUnknown;
}

std::string SkinPropertyName(int32_t id) {
    const PropertyEntry* entry = FindEntry(id);
    return entry ? entry->name : "";
}

bool IsScaledSkinProperty(int32_t id) {
    const PropertyEntry* entry = FindEntry(id);
    return entry && entry->scaled;
}
