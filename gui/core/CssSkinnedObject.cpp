/*
 * Resolves the skin rules for a component's path into a style and draws the component's faces from
 * it. ApplySkin runs once the component hangs under the root: it collects the declaration lists,
 * replaces variables, then fills the box metrics, faces, colours and font. DrawSkin later has
 * UpdateFace bring currentFace to the wanted state, passes colours and opacity to the font, and
 * draws. Without a resolved style, the drawing calls do nothing. One currentFace serves the widget
 * and its numbered items, so stateKey records which state it holds. Fonts are shared through a
 * cache that owns them.
 */
#include "gui/core/CssSkinnedObject.h"

#include <charconv>
#include <map>
#include <string>

#include "gui/core/Component.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"

// The unset colour marks what has not been decided yet: ApplySkin fills a background that is still
// unset, and RebuildFace ignores an unset override.
CssSkinnedObject::CssSkinnedObject()
    : font(GetDefaultFont()), underlyingColor(kSkinColorUnset), backgroundColor(kSkinColorUnset),
      textColor(kSkinColorUnset), disabledTextColor(kSkinColorUnset), normalBorderOverride(kSkinColorUnset),
      normalBackgroundOverride(kSkinColorUnset) {}

CssSkinnedObject::~CssSkinnedObject() = default;

namespace {

// The second value of the list's first custom property of that name, if any.
const SkinValue* CustomValue(const SkinDeclarationList& list, const std::string& name) {
    for (const SkinDeclaration* custom : list)
        if (custom->property == kSkinCustom && custom->values.size() >= 2 && custom->values[0].text == name)
            return &custom->values[1];
    return nullptr;
}

// Var values take the value of their custom property: from the list itself, else from the normal
// list, which alone holds the properties of the root and universal rules and of the widget's
// normal rules (a state or glyph list keeps only its own). The replacement is made in the sheet,
// so later users see the value.
void ReplaceVariables(SkinDeclarationList& list, const SkinDeclarationList& normal) {
    for (SkinDeclaration* declaration : list) {
        for (SkinValue& value : declaration->values) {
            if (value.kind != kSkinValueVar) continue;
            const SkinValue* custom = CustomValue(list, value.text);
            if (!custom) custom = CustomValue(normal, value.text);
            // The copied value is not looked up again, and a variable found in neither list keeps
            // its kind.
            if (custom) value = SkinValue(*custom);
        }
    }
}

// Needs at least one stop; callers test for an empty list first. Channels are halved before
// adding, so a sum cannot carry into the next channel, at the price of rounding down: 255 and 255
// give 127 + 127 = 254. A single stop is averaged with itself.
uint32_t MeanOfFirstStops(const std::vector<GradientStop>& stops) {
    const uint32_t a = stops[0].color;
    const uint32_t b = stops.size() > 1 ? stops[1].color : a;
    uint32_t mean = 0;
    for (int shift = 0; shift < 32; shift += 8)
        mean |= ((((a >> shift) & 0xFF) / 2) + (((b >> shift) & 0xFF) / 2)) << shift;
    return mean;
}

// The cache owns the fonts while skinned objects hold plain pointers to them. Adding entries
// leaves those pointers valid.
std::map<std::string, std::unique_ptr<GuiFont>>& FontCache() {
    static std::map<std::string, std::unique_ptr<GuiFont>> cache;
    return cache;
}

} // namespace

void CssSkinnedObject::ApplySkin() {
    // The style is resolved once; later calls, such as those made by each container layout, end
    // here.
    if (resolvedStyle) return;
    component = dynamic_cast<Component*>(this);
    if (!component) return;
    std::vector<std::string> names;
    component->GetPath(names);
    // A component not yet attached under the root has no full path. It stays unresolved, and a
    // later call tries again.
    if (names.empty() || names.front() != "basecontainer") return;

    // For a button in a panel the path is the root skin class, basecontainer, panel, button, all
    // in the normal state. The state rules end up in separate lists of the resolved style.
    SkinPath path{{GetRootSkinClass(), kSkinStateNormal}};
    for (const std::string& name : names)
        path.push_back({name, kSkinStateNormal});
    const std::shared_ptr<SkinSheet>& sheet = CurrentSkinSheet();
    resolvedStyle = sheet->ResolveStyle(sheet, path);
    // Merged before the variables are replaced, so that declarations from the style class get
    // their variables filled in too.
    if (!component->GetStyleClass().empty())
        sheet->MergeStyleClass(*resolvedStyle, path, component->GetStyleClass());
    for (SkinDeclarationList& list : resolvedStyle->lists)
        ReplaceVariables(list, resolvedStyle->lists[kStyleNormal]);

    const SkinDeclarationList& normal = resolvedStyle->lists[kStyleNormal];
    // Runs in list order, so a later declaration of the same property overwrites an earlier one. A
    // property that is absent leaves its member as it was.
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

    // Faces are cleared before anything is applied, so a glyph without declarations ends up as a
    // reset face.
    for (CssFace* face : {&currentFace, &glyphFace, &checkedGlyphFace, &secondGlyphFace})
        face->Reset();
    currentFace.Apply(normal);
    const std::pair<CssFace*, SkinStyleList> glyphs[] = {{&glyphFace, kStyleGlyph},
                                                         {&secondGlyphFace, kStyleSecondGlyph},
                                                         {&checkedGlyphFace, kStyleCheckedGlyph}};
    for (const auto& [face, list] : glyphs)
        if (!resolvedStyle->lists[list].empty()) face->Apply(resolvedStyle->lists[list]);

    // A background colour that was set before the skin resolved is kept here; DrawSkin replaces it
    // with the face's own.
    if (backgroundColor == kSkinColorUnset)
        backgroundColor = currentFace.gradientStops.empty() ? currentFace.backgroundColor
                                                            : MeanOfFirstStops(currentFace.gradientStops);
    // Disabled text starts as the normal text colour, so a skin without a disabled colour still
    // gives a usable value. The last matching declaration wins, and its alpha is dropped.
    textColor = disabledTextColor = currentFace.textColor;
    for (const SkinDeclaration* declaration : resolvedStyle->lists[kStyleDisabled])
        if (declaration->property == kSkinColor && !declaration->values.empty() &&
            declaration->values[0].kind == kSkinValueColor)
            disabledTextColor = declaration->values[0].color & 0xFFFFFF;
    // Must follow the filling of currentFace, which supplies the font family and size.
    ApplyFont();
}

void CssSkinnedObject::ApplyFont() {
    if (currentFace.fontFamily.empty() && currentFace.fontSize == -1) {
        font = GetDefaultFont();
        return;
    }
    // A size of -1 means not set. A family without a size is loaded at 12.
    const double size = currentFace.fontSize == -1 ? 12 : currentFace.fontSize;
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, size, std::chars_format::fixed, 6).ptr;
    // Family and size form the key, as in "Sans;12.000000", so widgets asking for the same pair
    // share one font object.
    const std::string key = currentFace.fontFamily + ";" + std::string(digits, end);
    std::unique_ptr<GuiFont>& cached = FontCache()[key];
    if (!cached) {
        cached = MakeGuiFont();
        if (!cached) {
            // The lookup above has already inserted an empty entry. It is removed so that no null
            // font stays cached, and the reference to it must not be used after this.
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

// A value with all bits set stands for no colour of its own: the default font's colour is used, or
// the value itself when there is no default font.
uint32_t CssSkinnedObject::GetTextColor() const {
    if (textColor == 0xFFFFFFFF) {
        const GuiFont* defaultFont = GetDefaultFont();
        return defaultFont ? defaultFont->textColor : textColor;
    }
    return textColor;
}

// Gives an empty text for a component outside the root. Unlike in ApplySkin, the path starts at
// the component names, without the root skin class.
std::string GetSkinCssText(Component* component) {
    std::vector<std::string> names;
    component->GetPath(names);
    if (names.empty() || names.front() != "basecontainer") return "";
    SkinPath path;
    for (const std::string& name : names)
        path.push_back({name, kSkinStateNormal});
    return CurrentSkinSheet()->FormatRulesForPath(path);
}

namespace {
constexpr int32_t kKeyDisabled = 1, kKeyHovered = 2, kSkinKeyDown = 4, kKeyActive = 8;

// Packs the four flags into 0 to 15: enabled and idle is 0, disabled and hovered is 1 + 2 = 3. As
// no key is negative, a stateKey of -1 forces a rebuild.
int32_t StateKey(bool enabled, bool hovered, bool down, bool active) {
    return (enabled ? 0 : kKeyDisabled) | (hovered ? kKeyHovered : 0) | (down ? kSkinKeyDown : 0) |
           (active ? kKeyActive : 0);
}

uint32_t WithoutAlpha(uint32_t color) {
    return color & 0xFFFFFF;
}
} // namespace

void CssSkinnedObject::RebuildFace(int32_t key) {
    const auto& lists = resolvedStyle->lists;
    currentFace.Reset();
    currentFace.Apply(lists[kStyleNormal]);
    // Overrides go on after the normal rules but before the state rules, so a hover or disabled
    // rule can still replace them.
    if (normalBorderOverride != kSkinColorUnset)
        currentFace.borderColorLeft = currentFace.borderColorRight = currentFace.borderColorBottom =
            currentFace.borderColorTop = normalBorderOverride;
    if (normalBackgroundOverride != kSkinColorUnset) currentFace.backgroundColor = normalBackgroundOverride;
    // Disabled shuts out hover, so key 3 uses the disabled rules alone. Down and active are added
    // on top: key 6 applies hover, then down.
    if (key & kKeyDisabled)
        currentFace.Apply(lists[kStyleDisabled]);
    else if (key & kKeyHovered)
        currentFace.Apply(lists[kStyleHover]);
    if (key & kSkinKeyDown) currentFace.Apply(lists[kStyleDown]);
    if (key & kKeyActive) currentFace.Apply(lists[kStyleActive]);
}

void CssSkinnedObject::SetNormalFaceColors(uint32_t border, uint32_t background) {
    normalBorderOverride = border;
    normalBackgroundOverride = background;
    // The next update rebuilds the face with them.
    stateKey = -1;
}

void CssSkinnedObject::UpdateFace(bool enabled, bool hovered, bool down, bool active, int32_t item) {
    if (!resolvedStyle) return;
    const int32_t key = StateKey(enabled, hovered, down, active);
    if (item < 0) {
        if (key != stateKey) {
            // Copied before the rebuild resets the face, because the transitions need both the old
            // and the new look.
            const CssFace old(currentFace);
            transitions.clear();
            RebuildFace(key);
            stateKey = key;
            AddFaceTransitions(old, currentFace, transitions);
        }
        AdvanceTransitions(transitions, currentFace);
        return;
    }
    const size_t i = size_t(item);
    // Drawing item 4 first grows both lists to five entries. New items start at key 0, the normal
    // state, so one first drawn hovered fades in from normal.
    if (itemStateKeys.size() < i + 1) {
        itemStateKeys.resize(i + 1, 0);
        itemTransitions.resize(i + 1);
    }
    // The face still holds the state of whatever was drawn last, so it is rebuilt if this item was
    // in another state. With equal keys it is reused as it stands, which relies on DrawSkin having
    // written the final transition values.
    if (itemStateKeys[i] != stateKey) {
        RebuildFace(itemStateKeys[i]);
        stateKey = itemStateKeys[i];
    }
    std::unique_ptr<std::vector<SkinTransition>>& own = itemTransitions[i];
    if (key != itemStateKeys[i]) {
        // The face starts from what the item showed, mid-transition included.
        if (own) {
            for (const SkinTransition& t : *own) t.WriteInto(currentFace, t.Progress());
            std::erase_if(*own, [](const SkinTransition& t) { return t.Progress() >= 1.0f; });
        }
        const CssFace old(currentFace);
        if (own) own->clear();
        RebuildFace(key);
        itemStateKeys[i] = key;
        stateKey = key;
        if (!own) own = std::make_unique<std::vector<SkinTransition>>();
        AddFaceTransitions(old, currentFace, *own);
    }
    if (own) {
        AdvanceTransitions(*own, currentFace);
        // Items at rest keep just a null pointer instead of an empty list.
        if (own->empty()) own.reset();
    }
}

void CssSkinnedObject::DrawSkin(double x, double y, double width, double height, bool enabled, bool hovered,
                                bool down, bool active) {
    // Item -1 selects the face of the widget as a whole.
    DrawSkin(TRectF{float(x), float(y), float(width), float(height)}, enabled, hovered, down, active, -1);
}

void CssSkinnedObject::DrawSkin(const TRectF& rect, bool enabled, bool hovered, bool down, bool active,
                                int32_t item) {
    if (!resolvedStyle) return;
    // Has to come first, as the colours and opacity below are read from the updated face.
    UpdateFace(enabled, hovered, down, active, item);
    opacity = currentFace.opacity;
    textColor = currentFace.textColor;
    const uint32_t faceBackground = currentFace.gradientStops.empty()
                                        ? currentFace.backgroundColor
                                        : MeanOfFirstStops(currentFace.gradientStops);
    backgroundColor = faceBackground;
    // The font may be shared with other widgets, so its colours and opacity are set anew on each
    // draw; text drawn after another widget's DrawSkin would get that widget's values. The text
    // background comes from the face's text background if set, else from the face background, else
    // from the underlying colour. If none is set, the font keeps what it had.
    if (font) {
        const uint32_t under = underlyingColor;
        const bool underSet = under != kSkinColorUnset;
        if (currentFace.textBackgroundColor != kSkinColorUnset) {
            backgroundColor = currentFace.textBackgroundColor;
            font->backgroundColor = WithoutAlpha(underSet ? BlendColor(under, backgroundColor) : backgroundColor);
        } else if (faceBackground == kSkinColorUnset) {
            if (underSet) font->backgroundColor = WithoutAlpha(under);
        } else {
            font->backgroundColor = WithoutAlpha(underSet ? BlendColor(under, faceBackground) : faceBackground);
        }
        // Saved before the next line overwrites it, so that the font's earlier colour stays
        // available.
        font->savedTextColor = font->textColor;
        font->textColor = textColor;
        font->opacity = currentFace.opacity;
    }
    currentFace.Draw(rect);
    glyphFace.Draw(rect);
    // Completes the item's transitions in the shared face after drawing. The next item with the
    // same key skips the rebuild and would otherwise start from this item's half-faded colours.
    if (item >= 0 && size_t(item) < itemTransitions.size() && itemTransitions[size_t(item)])
        for (const SkinTransition& t : *itemTransitions[size_t(item)]) t.WriteInto(currentFace, 1.0f);
}

// Selects the checked glyph for 0 and the second glyph for other values. DrawSkin draws neither,
// so the widget calls this for the glyphs it wants on top.
void CssSkinnedObject::DrawGlyphFace(const TRectF& rect, int which) {
    if (!resolvedStyle) return;
    const SkinStyleList list = which == 0 ? kStyleCheckedGlyph : kStyleSecondGlyph;
    if (resolvedStyle->lists[list].empty()) return;
    (which == 0 ? checkedGlyphFace : secondGlyphFace).Draw(rect);
}

// Destroys the cached fonts, so objects whose font came from the cache must not use it afterwards.
void ReleaseSkinFonts() {
    FontCache().clear();
}
