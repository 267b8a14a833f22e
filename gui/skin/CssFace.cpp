/*
 * Keeps the look of a widget state in plain fields and fills them from skin declarations. Reset
 * puts the unset marks in place, Apply overwrites fields in list order, so a later declaration
 * wins, and GetPlacement turns offsets and size into a rectangle. Apply does not reset first:
 * fields that no declaration mentions keep what they had. The marks are needed because zero is a
 * valid colour and a valid offset.
 */
#include "gui/skin/CssFace.h"

#include <cmath>

#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinValue.h"

CssFace::CssFace() {
    Reset();
}

// Members absent from this list start from the initialisers in the class, not from Reset: the copy
// has an empty backgroundImage, no picture and pictureTried false, so it shows no picture until an
// image is applied to it. A new field must be added here if copies are to carry it.
CssFace::CssFace(const CssFace& other)
    : gradientStops(other.gradientStops), borderColorLeft(other.borderColorLeft),
      borderColorRight(other.borderColorRight), borderColorBottom(other.borderColorBottom),
      borderColorTop(other.borderColorTop), offsetLeft(other.offsetLeft), offsetRight(other.offsetRight),
      offsetBottom(other.offsetBottom), offsetTop(other.offsetTop), borderWidthLeft(other.borderWidthLeft),
      borderWidthRight(other.borderWidthRight), borderWidthBottom(other.borderWidthBottom),
      borderWidthTop(other.borderWidthTop), backgroundColor(other.backgroundColor),
      textColor(other.textColor), textBackgroundColor(other.textBackgroundColor), opacity(other.opacity),
      width(other.width), height(other.height), imageColor1(other.imageColor1),
      imageColor2(other.imageColor2), upperCase(other.upperCase) {}

void CssFace::Reset() {
    fontFamily.clear();
    fontSize = -1;
    backgroundImage.clear();
    tiled = false;
    // Draw loads backgroundImage only while pictureTried is false, so both are cleared together to
    // let a newly applied image load.
    picture.reset();
    pictureTried = false;
    gradientStops.clear();
    borderColorLeft = borderColorRight = borderColorBottom = borderColorTop = kSkinColorUnset;
    offsetLeft = offsetRight = offsetBottom = offsetTop = kFaceOffsetUnset;
    cornerRadius = 0;
    shadowSoftness = 0;
    shadowOffsetX = shadowOffsetY = 0;
    shadowColor = 0;
    borderWidthLeft = borderWidthRight = borderWidthBottom = borderWidthTop = 0;
    backgroundColor = textColor = textBackgroundColor = kSkinColorUnset;
    opacity = 1.0f;
    width = height = -1;
    imageColor1 = imageColor2 = kFaceImageColorUnset;
    upperCase = false;
}

int32_t SkinNumberToInt(double number) {
    // Negated so that NaN enters too and returns 0, as NaN < 0 is false. Both limits are handled
    // before the cast, because converting an out-of-range double to int32_t is undefined. 12.9
    // gives 12 and -12.9 gives -12.
    if (!(number > -2147483648.0)) return number < 0 ? INT32_MIN : 0;
    if (number >= 2147483647.0) return INT32_MAX;
    return int32_t(number);
}

namespace {

// Values a property reads that the declaration may lack read as zero.
const SkinValue& ValueAt(const SkinDeclaration& declaration, size_t i) {
    // Static, so the returned reference stays valid after the call.
    static const SkinValue kNone;
    return i < declaration.values.size() ? declaration.values[i] : kNone;
}

const SkinValue* FirstOfKind(const SkinDeclaration& declaration, SkinValueKind kind) {
    for (const SkinValue& value : declaration.values)
        if (value.kind == kind) return &value;
    return nullptr;
}

void ApplyBorder(const SkinDeclaration& declaration, uint32_t& color, float& width) {
    const SkinValue* colour = FirstOfKind(declaration, kSkinValueColor);
    const SkinValue* number = FirstOfKind(declaration, kSkinValueNumber);
    // Both parts are found by kind, so their order in the declaration is free. A part left out is
    // reset, not inherited: a border declaration with no colour switches off a side that an
    // earlier one had set.
    color = colour ? colour->color : kSkinColorUnset;
    width = number ? float(number->number) : 0.0f;
}

} // namespace

void CssFace::Apply(const SkinDeclarationList& declarations) {
    for (const SkinDeclaration* declaration : declarations) {
        const SkinDeclaration& d = *declaration;
        // A declaration without values sets nothing.
        if (d.values.empty()) continue;
        const SkinValue& first = ValueAt(d, 0);
        switch (d.property) {
        case kSkinBackgroundImage:
            if (first.kind == kSkinValueGradient) {
                // A gradient keeps its first two arguments as the start and end colours; a missing
                // one becomes 0.
                const uint32_t from = first.arguments.size() > 0 ? first.arguments[0].color : 0;
                const uint32_t to = first.arguments.size() > 1 ? first.arguments[1].color : 0;
                gradientStops = {{from, 0.0f}, {to, 1.0f}};
            } else {
                backgroundImage = first.text;
            }
            break;
        case kSkinBackgroundRepeat:
            tiled = true;
            break;
        case kSkinBackgroundColor:
            if (first.kind == kSkinValueColor) backgroundColor = first.color;
            break;
        case kSkinBorderTop:
            ApplyBorder(d, borderColorTop, borderWidthTop);
            break;
        case kSkinBorderLeft:
            ApplyBorder(d, borderColorLeft, borderWidthLeft);
            break;
        case kSkinBorderBottom:
            ApplyBorder(d, borderColorBottom, borderWidthBottom);
            break;
        case kSkinBorderRight:
            ApplyBorder(d, borderColorRight, borderWidthRight);
            break;
        case kSkinBorderRadius:
            cornerRadius = float(first.number);
            break;
        case kSkinRight:
            offsetRight = SkinNumberToInt(first.number);
            break;
        case kSkinTop:
            offsetTop = SkinNumberToInt(first.number);
            break;
        case kSkinLeft:
            offsetLeft = SkinNumberToInt(first.number);
            break;
        case kSkinBottom:
            offsetBottom = SkinNumberToInt(first.number);
            break;
        case kSkinWidth:
            width = SkinNumberToInt(first.number);
            break;
        case kSkinHeight:
            height = SkinNumberToInt(first.number);
            break;
        case kSkinColor:
            // Dropping the alpha byte also keeps a real colour from equalling kSkinColorUnset,
            // whose top byte is not zero.
            if (first.kind == kSkinValueColor) textColor = first.color & 0xFFFFFF;
            break;
        case kSkinFontFamily:
            fontFamily = first.text;
            break;
        case kSkinFontSize:
            fontSize = first.number;
            break;
        case kSkinOpacity:
            opacity = float(first.number);
            break;
        case kSkinNineRect: {
            const size_t n = d.values.size();
            // One value serves all four sides; of two, the first is left and right, the second top
            // and bottom. Four run left, top, right, bottom, unlike CSS shorthands, which start at
            // the top. Other counts change nothing.
            if (n == 1) nineLeft = nineTop = nineRight = nineBottom = float(first.number);
            if (n == 2) {
                nineLeft = nineRight = float(first.number);
                nineTop = nineBottom = float(d.values[1].number);
            }
            if (n == 4) {
                nineLeft = float(first.number);
                nineTop = float(d.values[1].number);
                nineRight = float(d.values[2].number);
                nineBottom = float(d.values[3].number);
            }
            break;
        }
        case kSkinTextBackgroundColor: {
            const SkinValue* colour = FirstOfKind(d, kSkinValueColor);
            textBackgroundColor = colour ? colour->color : kSkinColorUnset;
            break;
        }
        case kSkinImageColor:
            // The mask keeps white at 0x00FFFFFF, distinct from the unset mark 0xFFFFFFFF.
            imageColor1 = first.color & 0xFFFFFF;
            if (d.values.size() == 2) imageColor2 = d.values[1].color & 0xFFFFFF;
            break;
        case kSkinShadow:
            shadowSoftness = float(first.number);
            shadowOffsetX = SkinNumberToInt(ValueAt(d, 1).number);
            shadowOffsetY = SkinNumberToInt(ValueAt(d, 2).number);
            shadowColor = ValueAt(d, 3).color;
            break;
        case kSkinTextTransform:
            // Exact match only: another text switches off a flag set by an earlier declaration.
            upperCase = first.text == "uppercase";
            break;
        default:
            break;
        }
    }
}

TRectF CssFace::GetPlacement(const TRectF& r) const {
    TRectF placed = r;
    // Right and bottom offsets are measured from the far edge and need the face's size. In a
    // widget at x 10 and 200 wide, offsetRight 5 and width 16 give 10 + 200 - 5 - 16 = 189, so the
    // face ends at 205, 5 short of the widget's edge. Left and right set together both shift x.
    if (offsetRight != kFaceOffsetUnset) placed.x += r.width - float(offsetRight) - float(width);
    if (offsetTop != kFaceOffsetUnset) placed.y += float(offsetTop);
    if (offsetBottom != kFaceOffsetUnset) placed.y += r.height - float(offsetBottom) - float(height);
    if (offsetLeft != kFaceOffsetUnset) placed.x += float(offsetLeft);
    if (width != -1) placed.width = float(width);
    if (height != -1) placed.height = float(height);
    return placed;
}

uint32_t BlendColor(uint32_t base, uint32_t top) {
    const float a = float(top >> 24) / 255.0f;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The alpha byte is mixed like the colours: an opaque base under a top of alpha 128 gives
        // 127 + 64.25, stored as 191.
        const float mixed = float((base >> shift) & 0xFF) * (1.0f - a) + float((top >> shift) & 0xFF) * a;
        result |= (uint32_t(mixed) & 0xFF) << shift;
    }
    return result;
}
