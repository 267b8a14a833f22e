// The spoken language text control: its modes and layouts, the second language with the voice
// path following its entry, edits as textUpdate, the inline running preview with its buttons
// and speech, and the preview dialog.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ControlTestGame.h"
#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/GameTableIds.h"
#include "data/game/TTextRef.h"
#include "editor/controls/DlgTextPreview.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TextLanguages.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/WidgetCallbacks.h"
#include "text/TSText.h"

namespace {

// A sound file from the system, not from the project; the speech test asserts that it exists
// before using it.
constexpr const char* kSpeechWav = "/usr/share/sounds/alsa/Front_Center.wav";
// Set during static initialisation, so SDL finds the dummy driver before any test opens audio and
// no sound device is needed. The result is kept for the speech test to assert.
const bool spokenTextDummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;

// Gives the tests two languages and a door whose name has an entry in both, then drives
// QelLangTextCtrlEx through its modes. The languages are ordered English, German while the text
// entries are ordered German, English, so code that takes a language index for an entry index is
// caught. Tests pick a language, edit or play, and compare the shown text, the voice path, the
// commands and the number of active text objects.
class SpokenText : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The two chosen languages live outside the fixture and would carry over from one test to
        // the next, so they are reset here and in TearDown.
        CurrentTextLanguage().Reset();
        SecondTextLanguage().Reset();
        for (const char* name : {"English", "Deutsch"}) {
            const TQelObjRef language =
                game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
            language.SetName(TUtf8String(name));
        }
        // The tests rely on the order of creation: languages[0] is English and languages[1] is
        // German.
        game.GetObjects(TableId::Languages, languages, true);
    }
    void TearDown() override {
        // The speech test's sound system is local to that test, so its pointer must not stay
        // registered for the next one.
        SetEditableAnimationSound(nullptr);
        CurrentTextLanguage().Reset();
        SecondTextLanguage().Reset();
        SetCurrentLanguage(TQelObjRef());
        ControlTest::TearDown();
    }
    // The door's name: German first, then English with its voice file.
    TQelObjRef NameText(const char* english, const char* german, const char* voice = "en.wav") {
        // An entry consists of the text, its voice file and the id of its language.
        const TQelObjRef text = game.CreateObject(TableId::Texts, door, XmlId::ObjectName, false);
        text.SetTextList(XmlId::TextTextLanguages,
                         {{TUtf8String(german), TUtf8String("de.wav"), languages[1].GetId().id},
                          {TUtf8String(english), TUtf8String(voice), languages[0].GetId().id}},
                         0);
        return text;
    }
    // The mode is set before the object is bound, so the first read already uses the right
    // language.
    QelLangTextCtrlEx* Control(int32_t layout, int32_t mode) {
        QelLangTextCtrlEx* control = Place(new QelLangTextCtrlEx(layout));
        control->SetRect({0, 0, 400, 300});
        control->SetMode(mode);
        control->SetObject(door, XmlId::ObjectName);
        return control;
    }
    // Counts the text objects the previews have running, which shows whether a preview was
    // replaced or cleaned up.
    int32_t ActiveTexts() const { return game.GetObjectCount(TableId::ActiveTexts); }

    std::vector<TQelObjRef> languages;
};

TEST_F(SpokenText, EachModeShowsItsButtonsAndEditsItsLanguage) {
    NameText("Door", "Tor");
    // Modes 1 and 3 have the preview row in place of the dialog button, and modes 2 and 3 use the
    // second language. The values 7 and -1 behave like mode 0.
    const struct {
        int32_t mode;
        bool second, dialogButton, previewRow;
        const char* shown;
    } cases[] = {{0, false, true, false, "Door"}, {1, false, false, true, "Door"}, {2, true, true, false, "Door"},
                 {3, true, false, true, "Door"},  {7, false, true, false, "Door"}, {-1, false, true, false, "Door"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QelLangTextCtrlEx* control = Control(0, c.mode);
        EXPECT_EQ(control->UsesSecondLanguage(), c.second);
        EXPECT_EQ(control->GetDialogButton()->IsVisible(), c.dialogButton);
        // The casts give the different widget types a common pointer type, which the braced list
        // needs.
        for (Component* widget : {static_cast<Component*>(control->GetPreviewBox()),
                                  static_cast<Component*>(control->GetPreviewLabel()),
                                  static_cast<Component*>(control->GetPlayButton()),
                                  static_cast<Component*>(control->GetStopButton()),
                                  static_cast<Component*>(control->GetSkipButton())})
            EXPECT_EQ(widget->IsVisible(), c.previewRow);
        EXPECT_EQ(control->GetTextBox()->GetText(), c.shown) << "the first language is chosen for both";
    }
    // Layout 1 is built without a flag and without preview widgets, so their getters return null.
    // Code that handles both layouts has to test for that, whatever the mode.
    QelLangTextCtrlEx* compact = Control(1, 3);
    EXPECT_EQ(compact->GetFlagBitmap(), nullptr);
    EXPECT_EQ(compact->GetPreviewBox(), nullptr);
    EXPECT_EQ(compact->GetPlayButton(), nullptr);
    EXPECT_FALSE(compact->GetDialogButton()->IsVisible());
}

TEST_F(SpokenText, TheSecondLanguageIsPickedAloneAndTheVoicePathFollowsItsEntry) {
    const TQelObjRef text = NameText("Door", "Tor");
    QelLangTextCtrlEx* first = Control(0, 1);
    QelLangTextCtrlEx* second = Control(1, 3);
    EXPECT_EQ(first->GetVoicePath()->GetPath(), u"en.wav");
    // In mode 3 a choice changes only the second language, so the first control keeps showing
    // English.
    second->SelectLanguage(1);
    EXPECT_EQ(SecondTextLanguage(), languages[1]);
    EXPECT_EQ(CurrentTextLanguage(), languages[0]) << "the current language stays";
    EXPECT_EQ(second->GetTextBox()->GetText(), "Tor");
    EXPECT_EQ(second->GetVoicePath()->GetPath(), u"de.wav");
    EXPECT_EQ(first->GetTextBox()->GetText(), "Door");

    TextBox& box = *second->GetTextBox();
    // Puts the caret behind "Tor", so the typed letter makes "Tore".
    box.carets.assign(1, TextBox::Caret{3, 3, 3, 0});
    TypeText(box, "e");
    // The index in the command is that of the text entry: German is entry 0 here, although it is
    // language 1.
    EXPECT_EQ(History().back(), "textUpdate(VTextTextLanguages," + Ref(text) + ",'e',false,3,1,{flags=1,index=0})");
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    EXPECT_EQ(entries[0].text.ToStdString(), "Tore");
    EXPECT_EQ(entries[1].text.ToStdString(), "Door");
    // Undo restores the text and puts the caret back at 3, where the letter was inserted.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(box.GetText(), "Tor");
    EXPECT_EQ(box.carets[0].position, 3u);

    LogFileCapture log;
    // With two languages the valid indexes are 0 and 1, so the count itself is the first one out
    // of range. It is logged and the earlier choice stays.
    const int32_t count = int32_t(languages.size());
    second->SelectLanguage(count);
    EXPECT_TRUE(log.Contains("Language-index out of range: " + std::to_string(count)));
    EXPECT_EQ(SecondTextLanguage(), languages[1]);
}

TEST_F(SpokenText, WithoutObjectOrLanguageNothingIsReadOrWritten) {
    NameText("Door", "Tor");
    // Only the languages go; the name still has its two entries, but with no language in use no
    // entry index can be found and it stays -1.
    for (TQelObjRef& language : languages)
        language.DeleteObject();
    QelLangTextCtrlEx* control = Control(1, 0);
    ASSERT_EQ(game.GetObjectCount(TableId::Languages), 0);
    EXPECT_TRUE(control->UsedLanguage().IsEmpty());
    EXPECT_EQ(control->GetEntryIndex(), -1);
    // Drawing brings the enabled state up to date, so it comes before each check of the text box.
    control->Draw();
    EXPECT_FALSE(control->GetTextBox()->IsEnabled()) << "no language to edit";
    control->SetObject(TQelObjRef(), XmlId::ObjectName);
    control->Draw();
    EXPECT_FALSE(control->GetTextBox()->IsEnabled());
    EXPECT_EQ(control->GetVoicePath()->GetPath(), u"");
    EXPECT_TRUE(control->GetVoicePath()->GetObject().IsEmpty());
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(SpokenText, ATextsObjectBoundWithoutFieldIsEditedDirectly) {
    const TQelObjRef text = NameText("Door", "Tor");
    QelLangTextCtrlEx* control = Place(new QelLangTextCtrlEx(0));
    // The text object itself is bound, with -1 for the field, instead of an owner and its name
    // field. The English entry is shown as usual, and the edit addresses it as index 1.
    control->SetObject(text, -1);
    EXPECT_EQ(control->GetTextBox()->GetText(), "Door");
    TextBox& box = *control->GetTextBox();
    box.carets.assign(1, TextBox::Caret{0, 0, 0, 0});
    TypeText(box, "A");
    EXPECT_EQ(History().back(), "textUpdate(VTextTextLanguages," + Ref(text) + ",'A',false,0,1,{flags=1,index=1})");
}

TEST_F(SpokenText, TheInlinePreviewRunsPartByPartAndItsButtonsFollowIt) {
    // The paragraph tag splits the name into two parts, which the preview shows one after the
    // other.
    NameText("Hello<p>World", "Hallo");
    QelLangTextCtrlEx* control = Control(0, 1);
    // The button states and the preview text follow the running text only when the control is
    // drawn, so a Draw stands between the clicks and the checks.
    control->Draw();
    EXPECT_TRUE(control->GetPlayButton()->IsEnabled());
    EXPECT_FALSE(control->GetStopButton()->IsEnabled());
    RunClickCallbacks(control->GetPlayButton()->clickCallbacks);
    ASSERT_NE(control->GetPreview(), nullptr);
    EXPECT_EQ(ActiveTexts(), 1);
    control->Draw();
    EXPECT_EQ(control->GetPreviewBox()->GetText(), "Hello");
    EXPECT_FALSE(control->GetPlayButton()->IsEnabled());
    EXPECT_TRUE(control->GetStopButton()->IsEnabled());
    EXPECT_TRUE(control->GetSkipButton()->IsEnabled());
    // Skipping ends the "Hello" part and moves on to "World".
    RunClickCallbacks(control->GetSkipButton()->clickCallbacks);
    control->Draw();
    EXPECT_EQ(control->GetPreviewBox()->GetText(), "World");
    RunClickCallbacks(control->GetStopButton()->clickCallbacks);
    control->Draw();
    EXPECT_EQ(control->GetPreviewBox()->GetText(), "");
    EXPECT_TRUE(control->GetPlayButton()->IsEnabled());
    EXPECT_FALSE(control->GetSkipButton()->IsEnabled());
    ASSERT_NE(control->GetPreview(), nullptr) << "a stopped preview stays held";

    // Playing again replaces the running text and its active text object.
    const TQelObjRef old = *control->GetPreview();
    // The count stays at 1 while the id changes, which shows that the old object was deleted and a
    // new one created.
    RunClickCallbacks(control->GetPlayButton()->clickCallbacks);
    EXPECT_EQ(ActiveTexts(), 1);
    EXPECT_NE(control->GetPreview()->GetId(), old.GetId());
    control->Draw();
    EXPECT_EQ(control->GetPreviewBox()->GetText(), "Hello");
    delete control;
    EXPECT_EQ(ActiveTexts(), 0) << "the control's end deletes its preview";
}

TEST_F(SpokenText, ThePreviewSpeaksTheUsedLanguageThroughTheEditorsSound) {
    ASSERT_TRUE(spokenTextDummyDriver);
    ASSERT_TRUE(std::filesystem::exists(kSpeechWav)) << "alsa-utils provides the sound";
    // Declared before the controls and registered with the editor, because the preview speaks
    // through this object and stops its sound there.
    auto sound = std::make_unique<soundengine::TSoundFFMPEG>();
    SetEditableAnimationSound(sound.get());
    NameText("Door", "Tor", kSpeechWav);
    QelLangTextCtrlEx* control = Control(0, 1);
    control->PlayPreview();
    ASSERT_NE(control->GetPreview(), nullptr);
    // The speech path comes back with backslashes, although the voice file was given with forward
    // slashes.
    EXPECT_EQ(control->GetPreview()->GetSpeechPath(), u"\\usr\\share\\sounds\\alsa\\Front_Center.wav");
    const int32_t id = control->GetPreview()->GetSpeechSoundId();
    ASSERT_GE(id, 0);
    EXPECT_TRUE(sound->IsPlaying(id));
    RunClickCallbacks(control->GetStopButton()->clickCallbacks);
    // The stop is only checked after an update of the sound system, which is where it takes effect
    // for the query below.
    sound->Update();
    EXPECT_FALSE(sound->IsPlaying(id));

    // The second language speaks its own entry and becomes the engine's language for it.
    QelLangTextCtrlEx* second = Control(0, 3);
    // Only the path and the shown text are compared for German; whether "de.wav" plays is not
    // asked.
    second->SelectLanguage(1);
    second->PlayPreview();
    EXPECT_EQ(second->GetPreview()->GetSpeechPath(), u"de.wav");
    second->Draw();
    EXPECT_EQ(second->GetPreviewBox()->GetText(), "Tor");
    // The controls end before the sound system they spoke through.
    delete second;
    delete control;
}

TEST_F(SpokenText, TheDialogButtonOpensThePreviewInTheCurrentLanguage) {
    NameText("Door", "Tor");
    // The dialog opens as the top layer of a root container, so the control is placed in one of
    // its own.
    BaseContainer root;
    root.SetRect({0, 0, 800, 600});
    auto* control = new QelLangTextCtrlEx(0);
    Adopt(root, control);
    control->SetMode(2);
    // Mode 2 edits the second language, so this picks German for it and leaves the current
    // language English. That is why the dialog, which uses the current language, shows "Door"
    // while the control shows "Tor".
    control->SelectLanguage(1);
    control->SetObject(door, XmlId::ObjectName);
    ASSERT_EQ(control->GetTextBox()->GetText(), "Tor");
    RunClickCallbacks(control->GetDialogButton()->clickCallbacks);
    auto* dialog = dynamic_cast<DlgTextPreview*>(root.GetTopLayer());
    ASSERT_NE(dialog, nullptr);
    // The dialog holds a control of its own, bound to the same object and field. It has the
    // preview row and no dialog button, so it cannot open a further dialog.
    QelLangTextCtrlEx* shown = dialog->GetTextControl();
    EXPECT_FALSE(shown->UsesSecondLanguage());
    EXPECT_EQ(shown->GetObject(), door);
    EXPECT_EQ(shown->GetField(), XmlId::ObjectName);
    EXPECT_FALSE(shown->GetDialogButton()->IsVisible());
    EXPECT_TRUE(shown->GetPreviewBox()->IsVisible());
    EXPECT_TRUE(shown->GetPlayButton()->IsVisible());
    ASSERT_NE(shown->GetPreview(), nullptr) << "the preview starts at once";
    shown->Draw();
    EXPECT_EQ(shown->GetPreviewBox()->GetText(), "Door");
    EXPECT_EQ(shown->GetTextBox()->GetText(), "Door");
    // Closes the dialog before the root and the control beneath it go out of scope.
    dialog->Close(1);
}

} // namespace
