// The text export and import dialogs: the format's effect on the controls and the output
// path, the overwrite check for the files the export writes, the RTF preset, and the import's
// original-language choices for CSV files.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/dialogs/DlgExportTexts.h"
#include "editor/dialogs/DlgImportTexts.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/StaticBox.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

class TextTransferDialogs : public EditorCommandTest {};

TEST_F(TextTransferDialogs, TheFormatSetsControlsAndTheOutputExtension) {
    DlgExportTexts dialog;
    EXPECT_FALSE(dialog.separatorBox->IsEnabled());
    dialog.SetOutputFile("out\\texts.po");
    dialog.formatBox->Select(1);
    EXPECT_EQ(dialog.GetOutputFile(), "out\\texts.csv");
    EXPECT_TRUE(dialog.separatorBox->IsEnabled());
    EXPECT_FALSE(dialog.filePerScene->IsEnabled());
    dialog.filePerScene->SetSelected(true);
    dialog.formatBox->Select(3);
    EXPECT_TRUE(dialog.filePerScene->IsEnabled());
    EXPECT_TRUE(dialog.characterBox->IsVisible());
    EXPECT_FALSE(dialog.translationLanguageBox->IsEnabled());
    dialog.formatBox->Select(2);
    EXPECT_FALSE(dialog.characterBox->IsVisible());
    EXPECT_TRUE(dialog.filePerScene->IsSelected()) << "a choice made before stays";
    dialog.SetOutputFile("noextension");
    dialog.formatBox->Select(0);
    EXPECT_EQ(dialog.GetOutputFile(), "noextension");
}

TEST_F(TextTransferDialogs, TheOverwriteQuestionLooksForTheFilesTheExportWrites) {
    const TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    struct Case {
        const char* existing;
        bool perCharacter, perScene;
        int32_t format;
        bool asks;
    };
    const Case cases[] = {
        {"texts.po", false, false, 0, true},
        {"texts_character_Hero.po", true, false, 0, true},
        {"texts_character_Hero.po", false, false, 0, false},
        {"texts_narrator.po", true, false, 0, true},
        {"texts_current_character.po", true, false, 0, true},
        {"character_Hero.po", true, false, 0, false},
        {"index.html", false, false, 2, true},
        {"Hall.rtf", false, true, 3, true},
        {"scene_Hall.po", false, true, 0, false},
    };
    for (const Case& c : cases) {
        TempFolder files;
        std::ofstream(files.Os(c.existing)) << "x";
        DlgExportTexts dialog;
        dialog.formatBox->Select(c.format);
        dialog.singleFile->SetSelected(!c.perCharacter && !c.perScene);
        dialog.filePerCharacter->SetSelected(c.perCharacter);
        dialog.filePerScene->SetSelected(c.perScene);
        wxString path = FromOsPath(files.Os("texts.po"));
        SetFileExtension(path, c.format == 2 ? u"html" : c.format == 3 ? u"rtf" : u"po");
        EXPECT_EQ(dialog.WouldOverwrite(path), c.asks) << c.existing << c.perCharacter << c.perScene;
    }
}

TEST_F(TextTransferDialogs, ThePresetChoosesRtfTheCharacterAndItsDialog) {
    const TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    const TQelObjRef talk = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
    DlgExportTexts dialog;
    dialog.Preset(hero, talk);
    EXPECT_EQ(dialog.GetFormat(), 3);
    EXPECT_TRUE(dialog.IsFilePerCharacter());
    EXPECT_FALSE(dialog.IsSingleFile());
    EXPECT_EQ(dialog.GetCharacter(), hero);
    EXPECT_EQ(dialog.GetDialog(), talk);
    dialog.characterBox->Select(0);
    EXPECT_EQ(dialog.dialogBox->GetCount(), 1) << "All alone";
}

TEST_F(TextTransferDialogs, OnlyACsvFileOffersTheOriginalLanguage) {
    DlgImportTexts dialog;
    EXPECT_FALSE(dialog.originalBox->IsEnabled());
    dialog.SetImportFile("texts.CSV");
    EXPECT_TRUE(dialog.originalText->IsEnabled());
    dialog.originalText->SetChecked(true);
    dialog.SetImportFile("texts.po");
    EXPECT_FALSE(dialog.originalText->IsEnabled());
    EXPECT_TRUE(dialog.originalText->IsChecked()) << "the mark is kept";
}

} // namespace
