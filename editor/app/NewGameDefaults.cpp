#include "editor/app/NewGameDefaults.h"

#include <filesystem>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "editor/dialogs/BuildRuleTable.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/SystemFonts.h"

namespace {

constexpr int32_t kQuiet = 2;

void StoreDefaultBuildRules(const TQelObjRef& gameObject) {
    TStringList rules;
    for (const std::string& rule : DefaultBuildRules())
        rules.emplace_back(rule.c_str());
    gameObject.SetStringList(XmlId::GameBuildRules, rules, kQuiet);
}

// The project refers to its font inside its own folder, so that the build packs it.
bool CopyIntoFontsFolder(const std::string& fontFile, const std::string& projectFile, std::string& name) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(projectFile).parent_path() / "fonts";
    name = fs::path(fontFile).filename().string();
    std::error_code error;
    fs::create_directories(folder, error);
    fs::copy_file(fontFile, folder / name, fs::copy_options::overwrite_existing, error);
    if (!error) return true;
    QEL_LOG(LOG_ERROR, u"Could not copy %s: %s", ToShownPath(FromOsPath(fontFile)), Utf8ToWxString(error.message()));
    return false;
}

void MakeStandardFont(TQuelvarine& game, const std::string& projectFile) {
    const wxString system = GetSystemFontPath(u"Arial");
    std::string name;
    if (system.empty() || !CopyIntoFontsFolder(ToOsPath(system), projectFile, name)) return;
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef font = game.CreateObject(TableId::Fonts, gameObject, XmlId::GameFontLinks, false);
    if (font.IsEmpty()) return;
    font.SetName(TUtf8String(GetLanguageText("#NewGameFontName").c_str()));
    font.SetBool(XmlId::FontTrueTypeFont, true, kQuiet);
    font.SetPath(XmlId::FontTrueTypeFontPath, u"fonts\\" + Utf8ToWxString(name), kQuiet);
    // The face spaces its own letters; a new font's spacing is meant for letters cut from a
    // picture and would draw these over each other.
    font.SetInt(XmlId::FontLetterSpacing, 0, kQuiet);
    // The game's own lines: what objects say and the action text.
    gameObject.StoreLink(XmlId::GameObjectFont, font, false, false);
    gameObject.StoreLink(XmlId::GameActionTextFont, font, false, false);
}

} // namespace

void GiveNewGameDefaults(TQuelvarine& game, const std::string& projectFile) {
    StoreDefaultBuildRules(game.GetGameObject());
    MakeStandardFont(game, projectFile);
}
