#include "gui/core/CssSkinnedObject.h"

#include <charconv>
#include <map>
#include <string>

#include "gui/core/Component.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"

CssSkinnedObject::CssSkinnedObject()
    : font(GetDefaultFont()), underlyingColor(kSkinColorUnset), backgroundColor(kSkinColorUnset),
      textColor(kSkinColorUnset), disabledTextColor(kSkinColorUnset) {}

CssSkinnedObject::~CssSkinnedObject() = default;

namespace {

// Var values take the second value of the list's first custom property of their name; the
// replacement is made in the sheet, so later users see the value.
void ReplaceVariables(SkinDeclarationList& list) {
    for (SkinDeclaration* declaration : list) {
        for (SkinValue& value : declaration->values) {
            if (value.kind != kSkinValueVar) continue;
            for (const SkinDeclaration* custom : list) {
                if (custom->property != kSkinCustom || custom->values.size() < 2 ||
                    custom->values[0].text != value.text)
                    continue;
                value = SkinValue(custom->values[1]);
                break;
            }
        }
    }
}

uint32_t MeanOfFirstStops(const std::vector<GradientStop>& stops) {
    const uint32_t a = stops[0].color;
    const uint32_t b = stops.size() > 1 ? stops[1].color : a;
    uint32_t mean = 0;
    for (int shift = 0; shift < 32; shift += 8)
        mean |= ((((a >> shift) & 0xFF) / 2) + (((b >> shift) & 0xFF) / 2)) << shift;
    return mean;
}

std::map<std::string, std::unique_ptr<GuiFont>>& FontCache() {
    static std::map<std::string, std::unique_ptr<GuiFont>> cache;
    return cache;
}

} // namespace

void CssSkinnedObject::ApplySkin() {
    if (resolvedStyle) return;
    component = dynamic_cast<Component*>(this);
    if (!component) return;
    std::vector<std::string> names;
    component->GetPath(names);
    if (names.empty() || names.front() != "basecontainer") return;

    SkinPath path{{GetRootSkinClass(), kSkinStateNormal}};
    for (const std::string& name : names)
        path.push_back({name, kSkinStateNormal});
    const std::shared_ptr<SkinSheet>& sheet = CurrentSkinSheet();
    resolvedStyle = sheet->ResolveStyle(sheet, path);
    if (!component->GetStyleClass().empty())
        sheet->MergeStyleClass(*resolvedStyle, path, component->GetStyleClass());
    for (SkinDeclarationList& list : resolvedStyle->lists)
        ReplaceVariables(list);

    const SkinDeclarationList& normal = resolvedStyle->lists[kStyleNormal];
    for (const SkinDeclaration* declaration : normal) {
        if (declaration->values.empty()) continue;
        const double number = declaration->values[0].number;
        switch (declaration->property) {
        case kSkinPaddingLeft:
            paddingLeft = float(number);
            break;
        case kSkinPaddingTop:
            paddingTop = float(number);
            break;
        case kSkinPaddingRight:
            paddingRight = float(number);
            break;
        case kSkinPaddingBottom:
            paddingBottom = float(number);
            break;
        case kSkinMarginLeft:
            marginLeft = float(number);
            break;
        case kSkinMarginTop:
            marginTop = float(number);
            break;
        case kSkinMarginRight:
            marginRight = float(number);
            break;
        case kSkinMarginBottom:
            marginBottom = float(number);
            break;
        case kSkinLineHeight:
            lineSpacing = SkinNumberToInt(number);
            break;
        case kSkinMinHeight:
            minimumHeight = SkinNumberToInt(number);
            break;
        default:
            break;
        }
    }

    for (CssFace* face : {&currentFace, &glyphFace, &checkedGlyphFace, &secondGlyphFace})
        face->Reset();
    currentFace.Apply(normal);
    const std::pair<CssFace*, SkinStyleList> glyphs[] = {{&glyphFace, kStyleGlyph},
                                                         {&secondGlyphFace, kStyleSecondGlyph},
                                                         {&checkedGlyphFace, kStyleCheckedGlyph}};
    for (const auto& [face, list] : glyphs)
        if (!resolvedStyle->lists[list].empty()) face->Apply(resolvedStyle->lists[list]);

    if (backgroundColor == kSkinColorUnset)
        backgroundColor = currentFace.gradientStops.empty() ? currentFace.backgroundColor
                                                            : MeanOfFirstStops(currentFace.gradientStops);
    textColor = disabledTextColor = currentFace.textColor;
    for (const SkinDeclaration* declaration : resolvedStyle->lists[kStyleDisabled])
        if (declaration->property == kSkinColor && !declaration->values.empty() &&
            declaration->values[0].kind == kSkinValueColor)
            disabledTextColor = declaration->values[0].color & 0xFFFFFF;
    ApplyFont();
}

void CssSkinnedObject::ApplyFont() {
    if (currentFace.fontFamily.empty() && currentFace.fontSize == -1) {
        font = GetDefaultFont();
        return;
    }
    const double size = currentFace.fontSize == -1 ? 12 : currentFace.fontSize;
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, size, std::chars_format::fixed, 6).ptr;
    const std::string key = currentFace.fontFamily + ";" + std::string(digits, end);
    std::unique_ptr<GuiFont>& cached = FontCache()[key];
    if (!cached) {
        cached = MakeGuiFont();
        if (!cached) {
            FontCache().erase(key);
            font = GetDefaultFont();
            return;
        }
        const SkinManager* manager = GetSkinManager();
        LoadSkinFont(*cached,
                     SkinFontPath(manager ? manager->GetSkinDirectory() : "", currentFace.fontFamily),
                     float(size));
        cached->opacity = currentFace.opacity;
    }
    font = cached.get();
}

void CssSkinnedObject::ReloadSkin() {
    backgroundColor = kSkinColorUnset;
    textColor = kSkinColorUnset;
    font = GetDefaultFont();
    ApplySkin();
}

uint32_t CssSkinnedObject::GetTextColor() const {
    if (textColor == 0xFFFFFFFF) {
        const GuiFont* defaultFont = GetDefaultFont();
        return defaultFont ? defaultFont->textColor : textColor;
    }
    return textColor;
}

std::string GetSkinCssText(Component* component) {
    std::vector<std::string> names;
    component->GetPath(names);
    if (names.empty() || names.front() != "basecontainer") return "";
    SkinPath path;
    for (const std::string& name : names)
        path.push_back({name, kSkinStateNormal});
    return CurrentSkinSheet()->FormatRulesForPath(path);
}
