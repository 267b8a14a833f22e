/*
 * Loads a skin's style sheet and derives from it two colour tables and the default font, then
 * makes the sheet current for the toolkit. The constructor registers the object in a process-wide
 * pointer; the root class lives outside it and outlasts any manager. LoadSkin reads the folder,
 * scale and root class, so these are set first. Pictures are loaded on first use instead and kept
 * by name, and DrawIcon draws from that store.
 */
#include "gui/core/SkinManager.h"

#include <memory>

#include "data/model/TQuelvarine.h"
#include "gui/core/GuiFont.h"
#include "gui/core/TextCache.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinProperty.h"
#include "gui/skin/SkinSheet.h"
#include "gui/skin/UiScale.h"
#include "platform/PathFunctions.h"
#include "platform/SystemFonts.h"
#include "platform/wxFile.h"

namespace {

SkinManager* gSkinManager = nullptr;

std::string& RootSkinClass() {
    static std::string rootClass = "skin0";
    return rootClass;
}

constexpr const char* kAtlasSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!$%&/()=?*+~#'";

// Custom properties store their value's colour under their name.
void FillColorTable(THashMap<wxString, uint32_t>& table, const std::vector<SkinDeclaration>& declarations,
                    bool withBackground) {
    for (const SkinDeclaration& declaration : declarations) {
        // The first value is the property's name and the second carries the colour, so a
        // declaration with fewer than two has nothing to store.
        if (declaration.property == kSkinCustom && declaration.values.size() >= 2)
            table.Set(Utf8ToWxString(declaration.values[0].text), declaration.values[1].color);
        if (withBackground && declaration.property == kSkinBackgroundColor && !declaration.values.empty())
            table.Set(u"background", declaration.values[0].color);
    }
}

} // namespace

SkinManager::SkinManager() {
    gSkinManager = this;
    // Resets the global scale to 1, so a host's SetScale has to come after construction.
    SetUiScale(1.0f);
}

SkinManager::~SkinManager() {
    // A manager constructed later has taken over the pointer, and destroying an older one must
    // leave that in place.
    if (gSkinManager == this) gSkinManager = nullptr;
}

SkinManager* GetSkinManager() {
    return gSkinManager;
}

const std::string& GetRootSkinClass() {
    return RootSkinClass();
}

void SetRootSkinClass(const std::string& rootClass) {
    RootSkinClass() = rootClass;
}

void SkinManager::SetScale(float scale) {
    SetUiScale(scale);
}

wxString SkinFontPath(const std::string& skinDirectory, const std::string& family) {
    // The name ".ttf" may stand anywhere in the family, and the match is case-sensitive; the
    // directory is prepended as it is, hence its closing separator.
    if (family.find(".ttf") != std::string::npos) return Utf8ToWxString(skinDirectory + family);
    return GetSystemFontPath(Utf8ToWxString(family.empty() ? "Arial" : family));
}

void LoadSkinFont(GuiFont& font, const wxString& path, float size) {
    // Loading again would otherwise add a second companion beside the old one.
    font.subFonts.clear();
    // The sample below measures the face's line height and ascent; a font that a skin loaded
    // before has them frozen, and would keep the bare size and no ascent: every text drawn
    // too high and every row too low after a skin reload.
    font.fixedLineHeight = false;
    font.loaded = font.Load(path, size);
    if (path.Contains(u"DINPro") && !TQuelvarine::IsPlayerDataMode()) {
        if (std::unique_ptr<GuiFont> medium = MakeGuiFont()) {
            wxString mediumPath = path;
            mediumPath.Replace(u"DINPro-Light", u"DINPro-Medium");
            medium->Load(mediumPath, size);
            font.subFonts.push_back(std::move(medium));
        }
    }
    font.backgroundAware = true;
    font.backgroundColor = 0xFFFFFF;
    // Called for its effect on the font, the returned width is not needed; it has to run before
    // the line height is fixed.
    font.GetTextWidth(kAtlasSample);
    font.fixedLineHeight = true;
}

void SkinManager::LoadSkin() {
    auto sheet = std::make_shared<SkinSheet>();
    const wxString path = NormalizePath(Utf8ToWxString(skinDirectory + "/skin.css"));
    sheet->Parse(ReadFileToString(path.ToUtf8().c_str()));
    sheet->Prepare(skinDirectory, GetUiScale(), GetRootSkinClass());
    ResetAllTextCaches();
    // Colours set through SetScriptColor are dropped here as well, so a host has to set them again
    // after a reload.
    scriptColors.Clear();
    actionPartColors.Clear();
    FillColorTable(scriptColors, sheet->Resolve({{"script"}}), true);
    FillColorTable(actionPartColors, sheet->Resolve({{"actionparts"}}), false);

    std::string family;
    double size = 12;
    // The last declaration with a value wins. Without any, the size stays 12 and the empty family
    // makes SkinFontPath ask for Arial.
    for (const SkinDeclaration& declaration : sheet->Resolve({{"global"}})) {
        if (declaration.values.empty()) continue;
        if (declaration.property == kSkinFontFamily) family = declaration.values[0].text;
        if (declaration.property == kSkinFontSize) size = declaration.values[0].number;
    }
    if (GuiFont* font = GetDefaultFont())
        LoadSkinFont(*font, SkinFontPath(skinDirectory, family), float(size));
    // Comes last because the move empties the local pointer, and all lookups above still need the
    // sheet.
    SetCurrentSkinSheet(std::move(sheet));
}

uint32_t SkinManager::GetScriptColor(const wxString& name) const {
    // An absent name and a stored 0 look the same to the caller.
    const uint32_t* color = scriptColors.Find(name);
    return color ? *color : 0;
}

uint32_t SkinManager::GetActionPartColor(const wxString& name) const {
    const uint32_t* color = actionPartColors.Find(name);
    return color ? *color : 0;
}

uint32_t SkinManager::GetNamedColor(const std::string& text, uint32_t defaultColor) const {
    if (!text.empty() && text[0] == '#') {
        // Counts the '#': "#f00" and "#ff0000" pass, while "#ff00" has five characters and gives
        // the default. A malformed '#' text is never looked up as a name.
        if (text.size() == 4 || text.size() == 7) {
            const std::vector<SkinValue> values = ParseSkinValues(text);
            if (values.size() == 1 && values[0].kind == kSkinValueColor) return values[0].color & 0xFFFFFF;
        }
        return defaultColor;
    }
    // Searches the table directly rather than through GetActionPartColor, so a stored 0 is
    // returned as a colour and only a missing name gives the default.
    const uint32_t* color = actionPartColors.Find(Utf8ToWxString(text));
    return color ? *color : defaultColor;
}

std::shared_ptr<GuiPicture> SkinManager::GetPicture(const std::string& name) {
    auto found = icons.find(name);
    if (found != icons.end()) return found->second;
    GuiGraphics* graphics = GetGuiGraphics();
    // Returns before anything is stored, so a request made without graphics does not mark the
    // picture as failed.
    if (!graphics) return nullptr;
    return icons.emplace(name, graphics->LoadPicture(skinDirectory + name, GetUiScale())).first->second;
}

void SkinManager::DrawIcon(float x, float y, const std::string& name, uint32_t color) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    const float scale = GetUiScale();
    const std::shared_ptr<GuiPicture> loaded = GetPicture(name);
    if (!loaded) return;
    GuiPicture& picture = *loaded;
    const float width = float(picture.width), height = float(picture.height);
    // The source rectangle stays in the picture's own units and only the target is scaled: a 16 by
    // 16 icon at scale 1.5 covers 24 by 24.
    graphics->DrawPicture(picture, {x, y, width * scale, height * scale}, {0, 0, width, height}, color, 1.0f,
                          GuiRecolor(), false);
}
