// SkinManager: what a loaded skin provides beside its sheet: the skin folder, the UI scale,
// the script and action-part colour tables and the toolkit's default font. One per process,
// created by the host, which sets the folder and scale and calls LoadSkin.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/THashMap.h"
#include "platform/wxString.h"

class GuiFont;
class GuiPicture;

class SkinManager {
public:
    // Becomes the process-wide skin manager.
    SkinManager();
    ~SkinManager();
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    // The skin folder, UTF-8, ending with a path separator.
    void SetSkinDirectory(const std::string& directory) { skinDirectory = directory; }
    const std::string& GetSkinDirectory() const { return skinDirectory; }
    void SetScale(float scale);
    void SetSkinNumber(int32_t number) { skinNumber = number; }
    int32_t GetSkinNumber() const { return skinNumber; }

    // Reads the folder's "skin.css" into a new sheet and rebuilds the tables and the default
    // font. Widgets resolved from the previous sheet keep it alive.
    void LoadSkin();

    // 0 when absent.
    uint32_t GetScriptColor(const wxString& name) const;
    void SetScriptColor(const wxString& name, uint32_t color) { scriptColors.Set(name, color); }
    uint32_t GetActionPartColor(const wxString& name) const;
    // "#rgb" or "#rrggbb" without alpha (0x00BBGGRR), else an action-part colour, else the
    // default.
    uint32_t GetNamedColor(const std::string& text, uint32_t defaultColor) const;
    uint32_t GetTextBoxColor() const { return textBoxColor; }

    // An icon of the skin folder at its size times the UI scale, tinted by the colour
    // (0x00BBGGRR; 0xFFFFFF as it is). An icon that fails to load is not tried again.
    void DrawIcon(float x, float y, const std::string& name, uint32_t color);
    // A picture of the skin folder, loaded once and kept by name; null when it cannot be
    // loaded (not tried again).
    std::shared_ptr<GuiPicture> GetPicture(const std::string& name);

private:
    std::string skinDirectory;
    int32_t skinNumber = 0;
    THashMap<wxString, uint32_t> scriptColors{64};
    THashMap<wxString, uint32_t> actionPartColors{64};
    uint32_t textBoxColor = 0xFFFFFF;
    // Survive skin reloads; a null entry is an icon that failed.
    std::map<std::string, std::shared_ptr<GuiPicture>> icons;
};

// Null while no skin manager exists.
SkinManager* GetSkinManager();

// The class put in front of every widget path; "skin0" until a host sets another.
const std::string& GetRootSkinClass();
void SetRootSkinClass(const std::string& rootClass);

// The font file of a skin's font family: a ".ttf" file in the skin folder, else the system
// font of the family ("Arial" when empty).
wxString SkinFontPath(const std::string& skinDirectory, const std::string& family);
// A font loaded for the skin: background-aware on white, a "DINPro-Medium" companion for a
// "DINPro" face outside the player, glyphs of the common characters measured into its atlas,
// fixed line height.
void LoadSkinFont(GuiFont& font, const wxString& path, float size);
