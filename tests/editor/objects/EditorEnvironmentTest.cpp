// The editor's environment: the language file chosen from the settings (a legacy language
// name is translated once and stored), the used action parts read and written, and the
// settings file untouched until exit, which writes the two keys back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "platform/TIniFile.h"
#include "platform/TStandardPaths.h"
#include "tests/platform/TempFolder.h"

namespace {

TEST(EditorEnvironment, TheLanguageFileComesFromTheSettingsOrTheLegacyName) {
    struct Case {
        const char* settings;
        const char16_t* file;
        bool stored;
    } cases[] = {
        {"", u"language.2.english.xml", false},
        {"[General]\nLanguageFile=language.1.german.xml\nLanguage=italiano\n", u"language.1.german.xml",
         false},
        {"[General]\nLanguage=Deutsch\n", u"language.1.german.xml", true},
        {"[General]\nLanguage=NEDERLANDS\n", u"language.5.dutch.xml", true},
        {"[General]\nLanguage=klingon\n", u"language.2.english.xml", true},
    };
    for (const Case& c : cases) {
        TIniFile settings(c.settings, std::strlen(c.settings));
        EXPECT_EQ(ChooseLanguageFile(settings), c.file) << c.settings;
        wxString stored;
        EXPECT_EQ(settings.Read(u"General/LanguageFile", stored),
                  c.stored || std::strstr(c.settings, "LanguageFile"))
            << c.settings;
        if (c.stored) { EXPECT_EQ(stored, c.file) << c.settings; }
    }
}

TEST(EditorEnvironment, UsedActionPartsReadAndWritten) {
    const std::vector<UsedActionPart> parts = ParseUsedActionParts(u"12/7,3/2,bad,4/5/6,x/9,,8/");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].commandId, 12);
    EXPECT_EQ(parts[0].count, 7);
    EXPECT_EQ(parts[1].commandId, 3);
    EXPECT_EQ(parts[2].commandId, 0); // "x" is no number
    EXPECT_EQ(parts[2].count, 9);
    EXPECT_EQ(parts[3].commandId, 8);
    EXPECT_EQ(parts[3].count, 0);
    EXPECT_EQ(FormatUsedActionParts({{12, 7}, {3, 2}}), u"12/7,3/2");
    EXPECT_EQ(FormatUsedActionParts({}), u"");
}

TEST(EditorEnvironment, WithoutASettingsFileEnglishAndDefaultsAndNothingWrittenUntilExit) {
    TempFolder folder;
    // The settings live in the user's folders; these point into the test's own.
    setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
    setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
    ASSERT_TRUE(InitQelEditor(std::string(QEL_SOURCE_DIR) + "/"));
    const std::string ini = TStandardPaths().GetConfigDir().ToUtf8() + "qeleditor.ini";
    EXPECT_NE(GetEditorGame(), nullptr);
    EXPECT_NE(GetEditorSettings(), nullptr);
    EXPECT_EQ(GetLanguageText("#ButtonYes"), "Yes");
    // The template files and the valid-link rules, which name fields, are read.
    EXPECT_FALSE(ActionPartDocument().empty());
    EXPECT_FALSE(GetValidLinkRules(-1, XmlId::GameSceneLinks).empty());
    EXPECT_FALSE(std::filesystem::exists(ini)) << ini;
    UsedActionParts() = {{12, 7}, {3, 2}};
    CurrentTextLanguageName() = u"Deutsch";
    ExitQelEditor();
    EXPECT_EQ(GetEditorGame(), nullptr);
    EXPECT_EQ(GetEditorSettings(), nullptr);
    TIniFile written(Utf8ToWxString(ini));
    wxString used, language;
    EXPECT_TRUE(written.Read(u"General/UsedActionParts", used));
    EXPECT_EQ(used, u"12/7,3/2");
    EXPECT_TRUE(written.Read(u"General/TextLanguage", language));
    EXPECT_EQ(language, u"Deutsch");
    CurrentTextLanguageName().clear();
    UsedActionParts().clear();
}

TEST(EditorEnvironment, TheContainerPasswordComesFromTheOpenedSettings) {
    TempFolder folder;
    // The settings live in the user's folders; these point into the test's own.
    setenv("XDG_CONFIG_HOME", folder.Os("config").c_str(), 1);
    setenv("XDG_DATA_HOME", folder.Os("data").c_str(), 1);
    TStandardPaths::SetEditorMode(true);
    const std::string ini = TStandardPaths().GetConfigDir().ToUtf8() + "qeleditor.ini";
    const wxString builtIn = GetContainerPassword();
    std::ofstream(ini) << "[Export]\nContainerPassword=from-settings\n";
    ASSERT_TRUE(InitQelEditor(std::string(QEL_SOURCE_DIR) + "/"));
    EXPECT_EQ(GetContainerPassword(), u"from-settings");
    ExitQelEditor();
    EXPECT_EQ(GetContainerPassword(), builtIn);
}

} // namespace
