// The editor's environment.
#include "editor/objects/EditorEnvironment.h"

#include <memory>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/EditorCursors.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/ImageLists.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/objects/ToolkitLabels.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"
#include "platform/TStandardPaths.h"
#include "platform/TStringTokenizer.h"

namespace {

constexpr const char16_t* kDefaultLanguageFile = u"language.2.english.xml";

// Owns the settings and the game. Other code gets plain pointers through SetEditorSettings and
// SetEditorGame, which must be cleared before these are released.
struct EnvironmentState {
    std::string baseFolder;
    std::unique_ptr<TIniFile> settings;
    std::unique_ptr<TQuelvarineGame> game;
};

// Never deleted, so it stays usable during the destruction of static objects.
EnvironmentState& Environment() {
    static EnvironmentState* state = new EnvironmentState;
    return *state;
}

// The template files, each only when the one before it loaded, then the valid-link rules;
// filters in them parse on the editor's game, so it and the field names come first.
void LoadTemplatesAndRules(const std::string& programFolder) {
    const wxString folder = Utf8ToWxString(programFolder + "xml/");
    if (LoadTemplateXML(StructuresDocument(), StructuresTemplates(), folder + u"structures.xml") &&
        LoadTemplateXML(ActionsDocument(), ActionsTemplates(), folder + u"actions.xml") &&
        LoadTemplateXML(ActionPartDocument(), ActionPartTemplates(), folder + Utf8ToWxString(kActionPartsFile)))
        SortActionParts(ActionPartDocument());
    // Stands outside the condition, so the rules are loaded even when a template file failed.
    LoadValidLinks(folder + Utf8ToWxString(kValidLinksFile));
}

} // namespace

std::vector<UsedActionPart>& UsedActionParts() {
    static std::vector<UsedActionPart>* parts = new std::vector<UsedActionPart>;
    return *parts;
}

const std::string& EditorBaseFolder() {
    return Environment().baseFolder;
}

wxString EditorXmlFilePath(const char* name) {
    return Utf8ToWxString(Environment().baseFolder + "xml/" + name);
}

wxString& CurrentTextLanguageName() {
    static wxString* name = new wxString;
    return *name;
}

// An existing "General/LanguageFile" wins. With neither key the default is returned and nothing is
// stored. With only the legacy key the result is written back, so the next run takes the first
// branch.
wxString ChooseLanguageFile(TIniFile& settings) {
    wxString file;
    if (settings.Read(u"General/LanguageFile", file)) return file;
    wxString legacy;
    if (!settings.Read(u"General/Language", legacy)) return kDefaultLanguageFile;
    legacy.MakeLower();
    static const struct {
        const char16_t* legacy;
        const char16_t* file;
    } kLegacyLanguages[] = {
        {u"deutsch", u"language.1.german.xml"},
        {u"english", u"language.2.english.xml"},
        {u"espa\u00c3\u00b1ol", u"language.3.spanish.xml"},
        {u"fran\u00c3\u00a7ais", u"language.4.french.xml"},
        {u"nederlands", u"language.5.dutch.xml"},
        {u"italiano", u"language.6.italian.xml"},
    };
    // Set before the search, so a legacy name that is not in the table ends as English, and that
    // choice is stored too.
    file = kDefaultLanguageFile;
    for (const auto& entry : kLegacyLanguages)
        if (legacy == entry.legacy) {
            file = entry.file;
            break;
        }
    settings.Write(u"General/LanguageFile", file);
    return file;
}

// A piece needs exactly one slash: "12/7,5,1/2/3,x/4" gives 12 with count 7 and 0 with count 4,
// while "5" and "1/2/3" are dropped. Order and duplicates are kept.
std::vector<UsedActionPart> ParseUsedActionParts(const wxString& text) {
    std::vector<UsedActionPart> parts;
    TStringTokenizer pieces(text, u',');
    while (pieces.HasMoreTokens()) {
        const wxString piece = pieces.GetNextToken();
        const size_t slash = piece.find(u'/');
        if (slash == wxString::npos || piece.find(u'/', slash + 1) != wxString::npos) continue;
        // Text that is no number counts as 0.
        int id = 0, count = 0;
        if (!wxString(piece.substr(0, slash)).ToInt(id, 10)) id = 0;
        if (!wxString(piece.substr(slash + 1)).ToInt(count, 10)) count = 0;
        parts.push_back({id, int64_t(count)});
    }
    return parts;
}

// The comma goes in front of every piece but the first, recognised by the text still being empty.
// An empty list gives an empty text.
wxString FormatUsedActionParts(const std::vector<UsedActionPart>& parts) {
    wxString text;
    for (const UsedActionPart& part : parts)
        text += wxString::Format(u"%s%d/%d", text.empty() ? u"" : u",", part.commandId, int32_t(part.count));
    return text;
}

// The order matters: the settings come before the language choice that reads them, and the game
// comes before the field names and templates that depend on it. A failed image list or language
// file is logged and start-up goes on.
bool InitQelEditor(const std::string& programFolder) {
    TStandardPaths::SetEditorMode(true);
    EnvironmentState& state = Environment();
    state.baseFolder = programFolder;
    state.settings = std::make_unique<TIniFile>(TStandardPaths().GetConfigDir() + u"qeleditor.ini");
    SetEditorSettings(state.settings.get());
    wxString used;
    state.settings->Read(u"General/UsedActionParts", used);
    UsedActionParts() = ParseUsedActionParts(used);
    state.game = std::make_unique<TQuelvarineGame>();
    // The game was only just created, so it must not count as changed by the user.
    state.game->SetModified(false);
    SetEditorGame(state.game.get());
    // The game registers the field names that the editor's name table is made from.
    RegisterEditorFieldNames();

    if (!LoadImageLists(Utf8ToWxString(programFolder + "xml/images.xml"), programFolder + "skins/0/png/"))
        QEL_LOG(LOG_ERROR, u"Failed to load 'xml/images.xml'");
    LoadEditorCursors(programFolder + "skins/0/png/");
    const wxString languageFile = ChooseLanguageFile(*state.settings);
    if (!LoadLanguage(Utf8ToWxString(programFolder + "xml/") + languageFile))
        QEL_LOG(LOG_ERROR, u"Failed to load 'xml/%s'", languageFile);
    SetToolkitLabels();
    LoadTemplatesAndRules(programFolder);
    return true;
}

// Releases what InitQelEditor set up, with the game last. The settings are written first, while
// the store and the used-parts list still hold their values; without a store, writing is skipped.
void ExitQelEditor() {
    EnvironmentState& state = Environment();
    if (state.settings) {
        // Empty means that no text control set a language in this run; the stored value is then
        // left as it is.
        if (!CurrentTextLanguageName().empty())
            state.settings->Write(u"General/TextLanguage", CurrentTextLanguageName());
        state.settings->Write(u"General/UsedActionParts", FormatUsedActionParts(UsedActionParts()));
        state.settings->Save();
    }
    // The shared pointer is cleared before the store is destroyed, so that nobody can reach a dead
    // object through it. The game below is released in the same order.
    SetEditorSettings(nullptr);
    state.settings.reset();
    // Pending notifications and the structures, whose filters were parsed on the editor's game,
    // are dealt with while that game still exists.
    FlushLinkNotifications();
    ClearStructures();
    ClearValidLinkRules();
    FreeImageLists();
    FreeEditorCursors();
    SetEditorGame(nullptr);
    state.game.reset();
}
