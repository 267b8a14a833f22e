/*
 * Builds a menu from the font and theme files of one folder and carries out what the user picks.
 * Each entry captures the folder and file name by value, so it stays usable after the building
 * call has returned. A pick loads the file and then stores the bare name in the editor settings
 * when there are any. Paths come from plain concatenation, so the folder must end in a separator.
 */
#include "editor/workspaces/CodeStyleMenu.h"

#include "editor/objects/EditorSettings.h"
#include "editor/objects/FolderListing.h"
#include "gui/core/GuiFont.h"
#include "gui/core/ImportTmTheme.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"

Menu* CreateCodeStyleMenu(const std::string& folder, ScriptEditor* editor) {
    auto* menu = new Menu("", "", 0);
    const auto fonts = ListFolderFilesNoCase(Utf8ToWxString(folder), u"*.ttf");
    // Leaves before any header is added, so a failed listing gives a menu with no rows at all.
    if (!fonts) return menu;
    menu->SetItemState(menu->AddItem("Fonts", ""), false);
    for (const wxString& font : *fonts) {
        const std::string name = font.ToUtf8();
        menu->GetItemCallbacks(menu->AddItem(name, "")).push_back([folder, name] {
            ChooseCodeFont(folder, name);
        });
    }
    menu->SetItemState(menu->AddItem("Colors", ""), false);
    if (const auto themes = ListFolderFilesNoCase(Utf8ToWxString(folder), u"*.tmTheme"))
        for (const wxString& theme : *themes) {
            const std::string name = theme.ToUtf8();
            // The editor is captured as a raw pointer, so it must outlive this entry or be null.
            menu->GetItemCallbacks(menu->AddItem(name, "")).push_back([folder, name, editor] {
                ChooseColorTheme(folder, name, editor);
            });
        }
    return menu;
}

void ChooseColorTheme(const std::string& folder, const std::string& name, ScriptEditor* editor) {
    ImportTmTheme(folder + name);
    // Handing the editor its own text back makes it run its colouring over unchanged content.
    if (editor) editor->ResetText(editor->GetText());
    if (TIniFile* settings = GetEditorSettings()) {
        settings->Write(u"Settings/Colors", Utf8ToWxString(name));
        settings->Save();
    }
}

void ChooseCodeFont(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    // The start-up size setting is not used here: a chosen font always comes at 15.
    if (GuiFont* font = GetCodeFont(); font && !font->Load(Utf8ToWxString(path), 15.0f * GetUiScale()))
        QEL_LOG(LOG_ERROR, u"Could not load the code font %s", Utf8ToWxString(path));
    if (TIniFile* settings = GetEditorSettings()) {
        settings->Write(u"Settings/Font", Utf8ToWxString(name));
        settings->Save();
    }
    CodeFontPath() = path;
}
