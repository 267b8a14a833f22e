// The text export and import dialogs: the format's effect on the controls and the output
// path, the overwrite check for the files the export writes, the RTF preset, and the import's
// original-language choices for CSV files; the speech import's preview and option coupling.
#include <gtest/gtest.h>

#include <fstream>

#include "data/game/TTextRef.h"
#include "editor/dialogs/DlgExportTexts.h"
#include "editor/dialogs/DlgImportSpeechFiles.h"
#include "editor/dialogs/DlgImportTexts.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/StaticBox.h"
#include "gui/widgets/TextBox.h"
#include "platform/Event.h"
#include "platform/PathFunctions.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Works the text export, text import and speech import dialogs through their controls, then reads
// back paths, enabled states, example texts and options. Languages, characters and texts are
// created before the dialog that shows them. Most tests take one dialog through a chain of
// changes, so an expectation often depends on the steps above it. The overwrite test is the one
// that puts files on disk, with a new folder and a new dialog for each case.
class TextTransferDialogs : public EditorCommandTest {};

// The index in the format box stands for the file type: 0 is PO, 1 CSV, 2 HTML and 3 RTF. The test
// goes through 0, 1, 3, 2 and back to 0 on one dialog.
TEST_F(TextTransferDialogs, TheFormatSetsControlsAndTheOutputExtension) {
    DlgExportTexts dialog;
    EXPECT_FALSE(dialog.separatorBox->IsEnabled());
    dialog.SetOutputFile("out\\texts.po");
    EXPECT_EQ(dialog.GetOutputFile(), "out/texts.po") << "shown with the system's separators";
    dialog.formatBox->Select(1);
    EXPECT_EQ(dialog.GetOutputFile(), "out/texts.csv");
    EXPECT_TRUE(dialog.separatorBox->IsEnabled());
    EXPECT_FALSE(dialog.filePerScene->IsEnabled());
    // The mark is set while CSV has the button disabled. It must then survive the changes to 3 and
    // 2, which is checked further down.
    dialog.filePerScene->SetSelected(true);
    dialog.formatBox->Select(3);
    EXPECT_TRUE(dialog.filePerScene->IsEnabled());
    EXPECT_TRUE(dialog.characterBox->IsVisible());
    EXPECT_FALSE(dialog.translationLanguageBox->IsEnabled());
    dialog.formatBox->Select(2);
    EXPECT_FALSE(dialog.characterBox->IsVisible());
    EXPECT_TRUE(dialog.filePerScene->IsSelected()) << "a choice made before stays";
    // A format change swaps an extension that is there but adds none, so this name comes back
    // unchanged after format 0 is selected.
    dialog.SetOutputFile("noextension");
    dialog.formatBox->Select(0);
    EXPECT_EQ(dialog.GetOutputFile(), "noextension");
    // The last export's CSV file offered to the PO format shown: its name follows the format.
    dialog.SetOutputFile("out/texts.csv");
    EXPECT_EQ(dialog.GetOutputFile(), "out/texts.po");
}

TEST_F(TextTransferDialogs, TheLastTranslationLanguageIsChosenAgainByName) {
    // German is neither the first nor the last of the three, so a choice that merely falls on an
    // end of the list does not pass.
    for (const char* name : {"English", "German", "French"}) {
        const TQelObjRef language =
            game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        language.SetName(TUtf8String(name));
    }
    DlgExportTexts dialog;
    // The starting index is remembered rather than written as a number, because an unknown name
    // has to leave whatever was chosen before.
    const int32_t first = dialog.GetTranslationLanguage();
    dialog.SelectTranslationLanguage("Klingon");
    EXPECT_EQ(dialog.GetTranslationLanguage(), first) << "a name the game lacks";
    dialog.SelectTranslationLanguage("German");
    // The index is used for GetItem on the next line, so a negative one has to stop the test here.
    // The comparison is by name, which holds wherever the language stands in the list.
    ASSERT_GE(dialog.GetTranslationLanguage(), 0);
    EXPECT_EQ(dialog.translationLanguageBox->GetItem(dialog.GetTranslationLanguage()).text, "German");
}

TEST_F(TextTransferDialogs, TheOverwriteQuestionLooksForTheFilesTheExportWrites) {
    const TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    hero.SetName(TUtf8String("Hero"));
    // One case: the file that lies in the folder, the options chosen, and whether the export has
    // to ask.
    struct Case {
        const char* existing;
        bool perCharacter, perScene;
        int32_t format;
        bool asks;
    };
    // Files of a split export carry the chosen base name in front: texts.po becomes
    // texts_character_Hero.po for PO, while texts.rtf becomes texts_Hero.rtf for RTF. The same
    // names without "texts_" do not count, nor does a character's file when a single file is
    // exported. HTML is looked for as index.html, whatever the base name.
    const Case cases[] = {
        {"texts.po", false, false, 0, true},
        {"texts_character_Hero.po", true, false, 0, true},
        {"texts_character_Hero.po", false, false, 0, false},
        {"texts_narrator.po", true, false, 0, true},
        {"texts_current_character.po", true, false, 0, true},
        {"character_Hero.po", true, false, 0, false},
        {"index.html", false, false, 2, true},
        {"texts_Hall.rtf", false, true, 3, true},
        {"texts_Hero.rtf", true, false, 3, true},
        {"Hall.rtf", false, true, 3, false},
        {"scene_Hall.po", false, true, 0, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the file of one case from answering the question of the
        // next.
        TempFolder files;
        // The unnamed stream is destroyed at the end of this statement, so the file is written and
        // closed before the dialog looks for it.
        std::ofstream(files.Os(c.existing)) << "x";
        DlgExportTexts dialog;
        dialog.formatBox->Select(c.format);
        // Single file is the case where neither split is on. All three buttons are set, so no case
        // depends on the dialog's defaults.
        dialog.singleFile->SetSelected(!c.perCharacter && !c.perScene);
        dialog.filePerCharacter->SetSelected(c.perCharacter);
        dialog.filePerScene->SetSelected(c.perScene);
        wxString path = FromOsPath(files.Os("texts.po"));
        // The path is handed to WouldOverwrite directly, so its extension is matched to the format
        // here: html for 2, rtf for 3, and po otherwise.
        SetFileExtension(path, c.format == 2 ? u"html" : c.format == 3 ? u"rtf" : u"po");
        EXPECT_EQ(dialog.WouldOverwrite(path), c.asks) << c.existing << c.perCharacter << c.perScene;
    }
}

TEST_F(TextTransferDialogs, ThePresetChoosesRtfTheCharacterAndItsDialog) {
    const TQelObjRef hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
    // The dialog object is created under the hero, so it can be chosen only while the hero is the
    // chosen character.
    const TQelObjRef talk = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
    DlgExportTexts dialog;
    dialog.Preset(hero, talk);
    EXPECT_EQ(dialog.GetFormat(), 3);
    EXPECT_TRUE(dialog.IsFilePerCharacter());
    EXPECT_FALSE(dialog.IsSingleFile());
    EXPECT_EQ(dialog.GetCharacter(), hero);
    EXPECT_EQ(dialog.GetDialog(), talk);
    // Entry 0 stands for no particular character. The hero's dialogs leave the second box with it,
    // which takes the count down to 1.
    dialog.characterBox->Select(0);
    EXPECT_EQ(dialog.dialogBox->GetCount(), 1) << "All alone";
}

TEST_F(TextTransferDialogs, OnlyACsvFileOffersTheOriginalLanguage) {
    DlgImportTexts dialog;
    EXPECT_FALSE(dialog.originalBox->IsEnabled());
    // The upper-case extension shows that the CSV check ignores case.
    dialog.SetImportFile("in\\texts.CSV");
    EXPECT_EQ(dialog.fileBox->GetText(), "in/texts.CSV") << "shown with the system's separators";
    EXPECT_TRUE(dialog.originalText->IsEnabled());
    // Marked while enabled, then disabled by the PO file. The mark stays, so on its own it does
    // not tell whether the option is in effect.
    dialog.originalText->SetChecked(true);
    dialog.SetImportFile("texts.po");
    EXPECT_FALSE(dialog.originalText->IsEnabled());
    EXPECT_TRUE(dialog.originalText->IsChecked()) << "the mark is kept";
}

// A click on a radio button: selected, then its callbacks.
void Choose(RadioButton* radio) {
    radio->SetSelected(true);
    // The callbacks come after SetSelected, so one that reads the button's state finds it already
    // on.
    for (const auto& callback : radio->callbacks)
        callback(true);
}

TEST_F(TextTransferDialogs, AFolderDroppedOnTheSpeechImportShowsAsTheSystemWritesIt) {
    DlgImportSpeechFiles dialog;
    // The string has a name so that the buffer behind c_str() stays alive until HandleEvent has
    // returned.
    const wxString dropped = u"/home/author/recordings";
    Event drop(kEventDrop);
    drop.text = dropped.c_str();
    dialog.sourceBox->HandleEvent(&drop);
    EXPECT_EQ(dialog.sourceBox->GetText(), "/home/author/recordings");
}

TEST_F(TextTransferDialogs, TheSpeechImportPreviewFollowsTheOptionsAndTheReferenceLanguage) {
    const TQelObjRef german = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    german.SetName(TUtf8String("Deutsch"));
    const TQelObjRef english = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    english.SetName(TUtf8String("English"));
    // Without a spoken text of a scene's action, the first text is the example.
    game.CreateObject(TableId::Texts, game.GetGameObject(), XmlId::GameTexts, false);
    std::vector<TQelObjRef> texts;
    game.GetObjects(TableId::Texts, texts, false);
    // Only the German entry gets a sound file. German therefore gives a real path as the example,
    // and English, used at the end, has none.
    TTextRef(texts.front()).GetOrAddLanguageEntry(german.GetId().id).sound = TUtf8String("speech/deutsch/door.ogg");
    DlgImportSpeechFiles dialog;
    // The game has a language of its own before these two.
    const auto at = [&](const char* name) {
        for (int32_t i = 0; i < dialog.targetLanguageBox->GetCount(); ++i)
            if (dialog.targetLanguageBox->GetItem(i).text == name) return i;
        return -1;
    };
    // Builds the expected caption by putting the name in place of the first %s. The language text
    // must contain one: otherwise find gives npos and replace throws.
    const auto caption = [](const char* key, const std::string& name) {
        std::string text = GetLanguageText(key);
        return text.replace(text.find("%s"), 2, name);
    };
    ASSERT_EQ(dialog.targetLanguageBox->GetCount(), 3);
    // Both combos show one shared reference language, so a choice in this one has to appear in the
    // other. That holds although this combo is still disabled, as checked below.
    dialog.fileNameLanguageBox->Select(at("Deutsch"));
    EXPECT_EQ(dialog.directoryLanguageBox->GetSelection(), at("Deutsch"));
    EXPECT_TRUE(dialog.idAtEnd->IsSelected());
    EXPECT_TRUE(dialog.keepFileName->IsSelected());
    EXPECT_TRUE(dialog.keepDirectory->IsSelected());
    EXPECT_FALSE(dialog.fileNameLanguageBox->IsEnabled());
    EXPECT_FALSE(dialog.targetBrowse->IsEnabled());
    EXPECT_EQ(dialog.existingExample->GetText(), "speech/deutsch/door.ogg") << "paths as the system writes them";
    // The example file is called "comment" and has the id 117. With the id at the end this gives
    // comment_117.mp3; at the beginning, further down, it is 117_comment.mp3.
    EXPECT_EQ(dialog.createdExample->GetText(), "comment_117.mp3");
    dialog.targetLanguageBox->Select(at("English"));
    EXPECT_EQ(dialog.createdCaption->GetText(), caption("ImportSpeechCreatedFile%s", "English"));

    Choose(dialog.idAtBeginning);
    EXPECT_FALSE(dialog.idAtEnd->IsSelected());
    EXPECT_EQ(dialog.importedExample->GetText(), "117_comment.mp3");
    // The reference's whole name, and its folder with one name replaced.
    Choose(dialog.useFileNameOf);
    Choose(dialog.useDirectoryOf);
    EXPECT_TRUE(dialog.fileNameLanguageBox->IsEnabled());
    EXPECT_FALSE(dialog.keepDirectory->IsSelected());
    dialog.replaceDirectoryBox->SetText("deutsch");
    dialog.replaceWithBox->SetText("english");
    // The preview is refreshed by hand after the two SetText calls. The reference path
    // speech/deutsch/door.ogg then has its folder name deutsch replaced by english and keeps
    // door.ogg, which gives speech/english/door.ogg.
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.createdExample->GetText(), "speech/english/door.ogg");
    // These options are a snapshot for German as the reference; after the change to English below,
    // GetOptions is called again.
    SpeechImportOptions options = dialog.GetOptions();
    EXPECT_EQ(options.referenceLanguage, german.GetId().id);
    EXPECT_EQ(options.targetLanguage, english.GetId().id);
    EXPECT_TRUE(options.idAtBeginning && options.useFileNameOf);
    EXPECT_EQ(options.directory, SpeechImportOptions::UseDirectoryOf);

    // Either reference combo chooses for both; English has no file, so the example is made up.
    dialog.directoryLanguageBox->Select(at("English"));
    EXPECT_EQ(dialog.fileNameLanguageBox->GetSelection(), at("English"));
    EXPECT_EQ(dialog.GetOptions().referenceLanguage, english.GetId().id);
    // The made-up path uses the language's name as its folder, with the capital letter it was
    // given above, unlike the stored German path.
    EXPECT_EQ(dialog.existingExample->GetText(), "speech/English/comment_door.mp3");
    EXPECT_EQ(dialog.existingCaption->GetText(), caption("ImportSpeechExistingFile%s", "English"));
}

} // namespace
