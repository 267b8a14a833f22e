// The code-style menu: fonts and colour themes of the style folder in any case under disabled
// headers, nothing for a folder that cannot be listed, and a chosen font or theme stored in
// the settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/objects/EditorSettings.h"
#include "editor/workspaces/CodeStyleMenu.h"
#include "gui/core/SkinManager.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/widgets/ScriptEditor.h"
#include "platform/TIniFile.h"

namespace {

std::vector<std::string> Labels(const Menu& menu) {
    std::vector<std::string> labels;
    for (const Menu::Item& item : menu.GetItems())
        labels.push_back(item.entry->GetLabel());
    return labels;
}

TEST(CodeStyleMenu, ListsTheFontsAndStoresTheChoice) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qel-code-style-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"Mono.TTF", "notes.txt", "Plain.ttf"})
        std::ofstream(folder / name) << "x";
    std::filesystem::copy_file(QEL_TEST_DATA "/gui/themes/foreground-only.tmTheme", folder / "Night.tmTheme");
    const std::string prefix = folder.string() + "/";

    std::unique_ptr<Menu> menu(CreateCodeStyleMenu(prefix));
    std::vector<std::string> labels = Labels(*menu);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0], "Fonts");
    std::sort(labels.begin() + 1, labels.begin() + 3);
    EXPECT_EQ(labels, (std::vector<std::string>{"Fonts", "Mono.TTF", "Plain.ttf", "Colors", "Night.tmTheme"}));

    const wxString settingsPath = Utf8ToWxString((folder / "qeleditor.ini").string());
    TIniFile settings(settingsPath);
    SetEditorSettings(&settings);
    ChooseCodeFont(prefix, "Mono.TTF");
    SetEditorSettings(nullptr);
    wxString stored;
    EXPECT_TRUE(TIniFile(settingsPath).Read(u"Settings/Font", stored));
    EXPECT_EQ(stored.ToUtf8(), "Mono.TTF");
    EXPECT_EQ(CodeFontPath(), prefix + "Mono.TTF");

    // A chosen theme colours the editor anew and is what the next start loads.
    SkinManager skins;
    skins.SetScriptColor(u"foreground", 0x123456);
    SetEditorSettings(&settings);
    ScriptEditor editor;
    editor.SetText("local a = 1");
    ChooseColorTheme(prefix, "Night.tmTheme", &editor);
    SetEditorSettings(nullptr);
    EXPECT_EQ(skins.GetScriptColor(u"foreground"), skins.GetNamedColor("#102030", 0));
    EXPECT_EQ(editor.GetText(), "local a = 1");
    EXPECT_TRUE(TIniFile(settingsPath).Read(u"Settings/Colors", stored));
    EXPECT_EQ(stored.ToUtf8(), "Night.tmTheme");

    EXPECT_TRUE(Labels(*std::unique_ptr<Menu>(CreateCodeStyleMenu(prefix + "missing/"))).empty());
    std::filesystem::remove_all(folder);
}

} // namespace
