// One value of a skin declaration, the declaration itself and the reader of a value text.
// Packed colours hold red in the lowest byte (0xAABBGGRR); 0xFEFEFEFC means unset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t kSkinColorUnset = 0xFEFEFEFC;

enum SkinValueKind : int32_t {
    kSkinValueNumber = 0,
    kSkinValueColor = 1,
    kSkinValueSolid = 2,
    kSkinValueGradient = 3,
    kSkinValueUrl = 4,
    kSkinValueNoRepeat = 5,
    kSkinValueRepeatX = 6,
    kSkinValueRepeatY = 7,
    kSkinValueRepeat = 8,
    kSkinValueNone = 9,
    kSkinValueTransparent = 10,
    kSkinValueText = 11,
    kSkinValueCalc = 12,
    kSkinValueVar = 13,
};

struct SkinValue {
    SkinValueKind kind = kSkinValueNumber;
    double number = 0;
    uint32_t color = 0;
    std::string text;
    // The colours of a linear-gradient.
    std::vector<SkinValue> arguments;

    bool IsRepeat() const { return kind >= kSkinValueNoRepeat && kind <= kSkinValueRepeat; }
};

struct SkinDeclaration {
    int32_t property = 0;
    std::vector<SkinValue> values;

    // "name: values;" for display.
    std::string ToText() const;
};

// Reads one declaration's value text; never fails (unreadable parts give no value or one
// text value holding the whole text).
std::vector<SkinValue> ParseSkinValues(std::string_view text);

// The identifier characters of skin sheets: a-z, A-Z, 0-9, '-', '.', '_'.
bool IsSkinIdentifierChar(char c);
bool IsSkinBlank(char c);
