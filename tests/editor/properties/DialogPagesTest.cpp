// The dialog part, dialog, dialog area and comment set pages: the ids in the text labels, the
// alternative text shown by its box, and the renames after typed texts: one undo step per run
// of edits of one text, broken by any other command, closed when a rename fails, with names
// cut at 80 and 40 units without splitting a surrogate pair.
#include "PageHarness.h"
#include "data/game/TTextRef.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/TextLanguages.h"
#include "editor/properties/EditorCommentSet.h"
#include "editor/properties/EditorCommentSetEntry.h"
#include "editor/properties/EditorDialogArea.h"
#include "editor/properties/EditorDialogPartProperties.h"
#include "editor/properties/EditorDialogProperties.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"
#include "editor/objects/ValidLinkRules.h"
#include "platform/PathFunctions.h"

namespace {

// Gives the harness's hero a dialog with two parts and a comment set with one entry, all with
// texts in one language. The objects are made directly in the game and not by commands, so the
// undo queue holds only what a test does itself.
class DialogPages : public PageHarness {
protected:
    void SetUp() override {
        PageHarness::SetUp();
        ASSERT_TRUE(LoadValidLinks(FromOsPath(std::string(QEL_SOURCE_DIR) + "/xml/validlinks.xml")));
        const TQelObjRef english =
            game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
        english.SetName(TUtf8String("English"));
        // Must come before the first SetText, which files each text under the id of the current
        // language.
        SetCurrentTextLanguage(english);
        look = game.CreateObject(TableId::Buttons, commands, XmlId::InterfaceButtons, false);
        look.SetName(TUtf8String("Look"));
        dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
        dialog.SetName(TUtf8String("Greeting"));
        first = MakePart("1. Hello", "Hello");
        // The second part of the dialog, which is why the names expected in the tests begin with
        // "2. ".
        part = MakePart("2. Who are you", "Who are you");
        remarks = game.CreateObject(TableId::CommentSets, hero, XmlId::CharacterCommentSets, false);
        remarks.SetName(TUtf8String("Remarks"));
        entry = game.CreateObject(TableId::CommentSetEntries, remarks, XmlId::CommentSetEntries, false);
        entry.SetName(TUtf8String("Nice"));
        SetText(game.CreateObject(TableId::Texts, entry, XmlId::CommentSetEntryText, false), "Nice");
    }
    // The current language and the link rules are shared state outside the fixture. They are
    // dropped here, before the harness takes its own things down, so that the next test starts
    // without them.
    void TearDown() override {
        CurrentTextLanguage().Reset();
        ClearValidLinkRules();
        PageHarness::TearDown();
    }
    // A part keeps its line in a Texts object of its own, linked through DialogPartText. No answer
    // or alternative text is made here; the spoken-text test relies on that.
    TQelObjRef MakePart(const char* name, const char* text) {
        TQelObjRef made = game.CreateObject(TableId::DialogParts, dialog, XmlId::DialogDialogParts, false);
        made.SetName(TUtf8String(name));
        SetText(game.CreateObject(TableId::Texts, made, XmlId::DialogPartText, false), text);
        return made;
    }
    // The text of the language the controls edit.
    static void SetText(const TQelObjRef& textObject, const std::string& text) {
        // The list holds one entry, for the current language, with an empty voice file.
        textObject.SetTextList(XmlId::TextTextLanguages,
                               {{TUtf8String(text.c_str()), TUtf8String(""), CurrentTextLanguage().GetId().id}}, 0);
    }
    // Types at the end of the control's text, as one edit per character.
    static void TypeAtEnd(QelLangTextBase& control, const std::string& typed) {
        // Loads the stored text into the box first; otherwise the caret would be placed by the
        // length of an older text.
        control.ReadValue();
        TextBox& box = *control.GetTextBox();
        const uint64_t end = box.GetText().size();
        // One caret with all its positions at the end of the text, so the typed characters are
        // appended and replace nothing.
        box.carets.assign(1, TextBox::Caret{end, end, end, 0});
        TypeText(box, typed);
        // Delivers the waiting link notifications, so that the pages have caught up before a test
        // looks at them.
        FlushLinkNotifications();
    }
    // Follows the link to the Texts object and reads the text through TTextRef, so it shows what
    // is stored and not what a control displays.
    static std::string Text(const TQelObjRef& owner, int32_t field) {
        return WxStringToUtf8(TTextRef(owner.GetLink(field)).GetText());
    }
    static std::string Name(const TQelObjRef& object) { return object.GetName().ToStdString(); }

    TQelObjRef look, dialog, first, part, remarks, entry;
};

// Two typed characters are two text edits and would be two renames. The whole run has to come back
// with a single undo, text and name together.
TEST_F(DialogPages, ARunOfTextEditsWithoutNextDialogIsOneUndoStep) {
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    Select(part);
    const int32_t before = Queue().Count();
    const std::vector<std::string> step = ExpectOneUndoStep([&] { TypeAtEnd(*page->GetText(), "?!"); });
    EXPECT_EQ(Name(part), "2. Who are you?!");
    // The step ends with one rename that already holds both characters.
    EXPECT_EQ(step.back(), "setName(" + Ref(part) + ",'2. Who are you?!')");
    // Mark 1 stands on the command that opens a group and mark 2 on the one that closes it.
    EXPECT_EQ(Marks().front(), 1);
    EXPECT_EQ(Marks().back(), 2);
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Text(part, XmlId::DialogPartText), "Who are you");
    EXPECT_EQ(Name(part), "2. Who are you");
    // The current index is that of the last command still in effect, so with the step undone it is
    // one less than the earlier count, or -1 for an empty queue.
    EXPECT_EQ(Queue().GetCurrentIndex(), before - 1);
}

// The part's next dialog starts with the same name as the part and has to follow it through each
// rename.
TEST_F(DialogPages, WithANextDialogBothAreRenamedInOneStep) {
    const TQelObjRef next = game.CreateObject(TableId::Dialogs, part, XmlId::DialogPartNextDialog, false);
    next.SetName(TUtf8String("2. Who are you"));
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    Select(part);
    ExpectOneUndoStep([&] { TypeAtEnd(*page->GetText(), "?x"); });
    EXPECT_EQ(Name(part), "2. Who are you?x");
    EXPECT_EQ(Name(next), "2. Who are you?x");
    // Each text edit stays (a textUpdate is an edit, not a value); the renames are one pair.
    const std::vector<std::string> history = History();
    // Two text edits and two renames. The pair of renames made after the first character does not
    // remain beside the later pair.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[2], "setName(" + Ref(part) + ",'2. Who are you?x')");
    EXPECT_EQ(history[3], "setName(" + Ref(next) + ",'2. Who are you?x')");
    // The first text edit opens the group, the last rename closes it, and the commands between
    // them carry 0, so one undo takes back all four.
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 0, 0, 2}));
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Text(part, XmlId::DialogPartText), "Who are you");
    EXPECT_EQ(Name(part), "2. Who are you");
    EXPECT_EQ(Name(next), "2. Who are you");
}

TEST_F(DialogPages, SetValueTextWritesFoldIntoOneCommand) {
    // The language text control writes a whole value where it has no edit to describe.
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    Select(part);
    const TQelObjRef text = part.GetLink(XmlId::DialogPartText);
    // Does by hand what the control does: write the whole value, then report the change so that
    // the part is renamed. A failed ASSERT_TRUE leaves only this lambda, so the rename is skipped
    // but the test goes on.
    auto write = [&](const char* shown) {
        ASSERT_TRUE(ExecuteCommandString(wxString(u"setValue(VTextTextLanguages,{text='") + Utf8ToWxString(shown) +
                                             u"',sound='',language=" + Utf8ToWxString(std::to_string(CurrentTextLanguage().GetId().id)) + u"},'" + wxString(GetObjectIdText(text)) +
                                             u"',{flags=1,index=0})",
                                         nullptr, 1, wxString()));
        EditorDialogPartProperties::OnTextChanged(part);
    };
    ExpectOneUndoStep([&] {
        write("Why");
        write("Why not");
    });
    // Unlike text edits, a second setValue on the same text takes the place of the first, so
    // neither "Why" nor its rename remains in the queue.
    EXPECT_EQ(Queue().Count(), 2) << "one setValue and one setName";
    EXPECT_EQ(Name(part), "2. Why not");
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Text(part, XmlId::DialogPartText), "Who are you");
    EXPECT_EQ(Name(part), "2. Who are you");
    (void)page;
}

// Each case types "1", runs a command, types "2" and undoes once. Only the "2" and its rename may
// go; the command in between has to stay in effect.
TEST_F(DialogPages, AnyOtherCommandBetweenTextEditsStopsTheFold) {
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    Select(part);
    const struct {
        const char* name;
        std::function<void()> between;
    } cases[] = {
        {"another field of the part", [&] { ASSERT_TRUE(Run("setValue(VDialogPartRemove,true," + Ref(part) + ")")); }},
        {"the answer, then a rename by hand",
         [&] {
             TypeAtEnd(*page->GetAnswer(), "a");
             ASSERT_TRUE(Run("setName(" + Ref(part) + ",'mine')"));
         }},
        {"the same part renamed by hand", [&] { ASSERT_TRUE(Run("setName(" + Ref(part) + ",'mine')")); }},
    };
    // The cases share one part, and the undo takes back only the "2", so the text grows from case
    // to case: "Who are you1", then "Who are you11", then "Who are you111".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This also renames the part from its text again, so the rename to 'mine' in the last case
        // is a real change even though the case before it left that name behind.
        TypeAtEnd(*page->GetText(), "1");
        const std::string firstText = Text(part, XmlId::DialogPartText);
        const std::string firstName = Name(part);
        c.between();
        FlushLinkNotifications();
        // Taken after the command in between: this is the state that one undo must bring back.
        const std::string afterBetween = Snapshot();
        const std::string nameBetween = Name(part);
        ExpectOneUndoStep([&] { TypeAtEnd(*page->GetText(), "2"); });
        ASSERT_TRUE(Queue().Undo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), afterBetween) << "the undo stops at the command in between";
        EXPECT_EQ(Text(part, XmlId::DialogPartText), firstText);
        // After a rename by hand this is 'mine', so the undo has to restore the name that was
        // there and not one worked out from the text.
        EXPECT_EQ(Name(part), nameBetween);
        (void)firstName;
    }
}

TEST_F(DialogPages, AFailedRenameClosesTheGroup) {
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    Select(part);
    ASSERT_TRUE(Run("setValue(VDialogPartRemove,true," + Ref(part) + ")"));
    // The index of the setValue just run. The undo below must stop exactly here.
    const int32_t unrelated = Queue().GetCurrentIndex();
    // The rename of an object that is not there fails; the text edit stays its own step.
    PageLog log(LOG_ERROR);
    const std::string text = Text(part, XmlId::DialogPartText);
    // An empty reference stands for the part, so the rename that follows the text edit has nothing
    // to work on.
    TQelObjRef ghost;
    ASSERT_TRUE(ExecuteCommandString(wxString(u"textUpdate(VTextTextLanguages,'") +
                                         wxString(GetObjectIdText(part.GetLink(XmlId::DialogPartText))) +
                                         u"','!',false,0,1,{flags=1,index=0})",
                                     nullptr, 1, wxString()));
    EditorDialogPartProperties::OnTextChanged(ghost);
    // A group left open could take in the next command, which would then be undone together with
    // this text edit.
    EXPECT_EQ(Queue().GetOpenGroup(), nullptr) << "the text edit's group is closed";
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Text(part, XmlId::DialogPartText), text);
    EXPECT_EQ(Queue().GetCurrentIndex(), unrelated) << "the undo stopped before the unrelated command";
    EXPECT_TRUE(part.GetBool(XmlId::DialogPartRemove));
    (void)page;
}

// A text that fits the limit is used whole; a longer one is cut so that it fits together with its
// three dots: 77 + 3 = 80 units for a part, 37 + 3 = 40 for an entry. The part's "2. " is not
// counted.
TEST_F(DialogPages, NamesAreCutAtCodePointBoundaries) {
    EditorDialogPartProperties* partPage = Open(new EditorDialogPartProperties);
    auto* entryPage = Open(new EditorCommentSetEntry);
    const std::string clef = "\xF0\x9D\x84\x9E"; // one code point, two UTF-16 units
    // In the pair cases the clef takes units 77 and 78, or 37 and 38 for the entry. With the typed
    // letter the text has 81 or 41 units, and a cut after unit 77 or 37 would split the clef, so
    // it is left out whole and 76 or 36 letters remain.
    const struct {
        const char* name;
        bool dialogPart;
        std::string stored; // one character is typed after it
        std::string expectedText;
    } cases[] = {
        {"part of 80", true, std::string(79, 'a'), std::string(80, 'a')},
        {"part of 81", true, std::string(80, 'a'), std::string(77, 'a') + "..."},
        {"part, a pair across unit 77", true, std::string(76, 'a') + clef + "bb", std::string(76, 'a') + "..."},
        {"entry of 40", false, std::string(39, 'e'), std::string(40, 'e')},
        {"entry of 41", false, std::string(40, 'e'), std::string(37, 'e') + "..."},
        {"entry, a pair across unit 37", false, std::string(36, 'e') + clef + "ee", std::string(36, 'e') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TQelObjRef object = c.dialogPart ? part : entry;
        const int32_t field = c.dialogPart ? XmlId::DialogPartText : XmlId::CommentSetEntryText;
        // Written straight into the object, past the page, which is why the object is set on the
        // page again before typing.
        SetText(object.GetLink(field), c.stored);
        if (c.dialogPart) {
            partPage->SetObject(part);
            // Repeats the last stored character, so 79 letters become 80 and just fit, while 80
            // become 81 and are cut.
            TypeAtEnd(*partPage->GetText(), std::string(1, c.stored.back()));
            EXPECT_EQ(Name(part), "2. " + c.expectedText);
        } else {
            entryPage->SetObject(entry);
            TypeAtEnd(*entryPage->GetText(), std::string(1, c.stored.back()));
            EXPECT_EQ(Name(entry), c.expectedText);
        }
        // The last command is the rename. It is Lua source with the name inside a string, so the
        // cut name must still leave it readable.
        EXPECT_EQ(LuaParseError(History().back()), "");
    }
}

// The rename is run as a command string, so these characters have to be escaped on the way in and
// reach the name unchanged.
TEST_F(DialogPages, TextsWithLineFeedsAndQuotesStillRename) {
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    Select(part);
    // As an imported text holds them: a line feed, a tab, a quote and a backslash.
    SetText(part.GetLink(XmlId::DialogPartText), "Line one\n\tit's C:\\x");
    const std::vector<std::string> step = ExpectOneUndoStep([&] { TypeAtEnd(*page->GetText(), "!"); });
    // One text edit and one rename. If the rename command could not be read, the step would hold
    // the text edit alone.
    ASSERT_EQ(step.size(), 2u) << "the rename ran";
    EXPECT_EQ(Name(part), "2. " + Text(part, XmlId::DialogPartText));
    // Looks for the characters themselves, because the comparison above would also pass if text
    // and name had both lost them.
    EXPECT_NE(Name(part).find("\tit's C:\\x!"), std::string::npos);
}

TEST_F(DialogPages, LabelsNameTheTextIdsAndTheAlternativeTextFollowsItsBox) {
    EditorDialogPartProperties* page = Open(new EditorDialogPartProperties);
    // With no part selected there is no text object, and the label shows -1 as its id.
    EXPECT_EQ(page->GetTextLabel()->GetText(), "DialogPartText (ID:-1)");
    Select(part);
    const std::string textId = std::to_string(part.GetLink(XmlId::DialogPartText).GetId().id);
    EXPECT_EQ(page->GetTextLabel()->GetText(), "DialogPartText (ID:" + textId + ")");
    EXPECT_FALSE(page->GetAltText()->IsVisible());
    // Releasing the space key switches the check box, as a person would from the keyboard.
    ExpectOneUndoStep([&] { SendKey(*page->GetUseAltText(), kKeySpace, {}, kEventKeyUp); });
    EXPECT_TRUE(part.GetBool(XmlId::DialogPartUseAltText));
    EXPECT_TRUE(page->GetAltText()->IsVisible());
    // Set directly and not by a command, so the undo below still finds the check box as its last
    // step. The page has to be given the part again to show the new operator, where 2 stands for
    // "<=".
    part.SetInt(XmlId::DialogPartValueOperator, 2, 0);
    page->SetObject(part);
    EXPECT_EQ(page->GetOperator()->GetSelectedItem().text, "<=");
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    // The box is hidden again by the undo alone, without the page being given the part anew.
    EXPECT_FALSE(page->GetAltText()->IsVisible());
}

// An entry is named after its text with no number in front, so "Nice" becomes "Nice one". The
// second half puts a write to another field of the same entry between two edits.
TEST_F(DialogPages, CommentSetEntryTextsFoldOnlyForTheSameField) {
    auto* page = Open(new EditorCommentSet);
    page->SetObject(remarks);
    FlushLinkNotifications();
    page->GetEntryPage()->SetObject(entry);
    QelLangTextCtrlEx& text = *page->GetEntryPage()->GetText();
    ExpectOneUndoStep([&] { TypeAtEnd(text, " one"); });
    EXPECT_EQ(Name(entry), "Nice one");
    ASSERT_TRUE(Queue().Undo());
    FlushLinkNotifications();
    EXPECT_EQ(Name(entry), "Nice");
    EXPECT_EQ(Text(entry, XmlId::CommentSetEntryText), "Nice");
    // The four typed characters were the only step in the queue, so nothing is left to undo.
    EXPECT_EQ(Queue().GetCurrentIndex(), -1);

    TypeAtEnd(text, "!");
    // Gives the entry a command, which leaves its text alone but ends the run of text edits, so
    // the "?" below starts a step of its own.
    ASSERT_TRUE(Run("setValue(VCommentSetEntryCommand," + Ref(look) + "," + Ref(entry) + ")"));
    TypeAtEnd(text, "?");
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Text(entry, XmlId::CommentSetEntryText), "Nice!") << "another field's write stops the fold";
}

// Every text a character speaks is edited in a spoken-text control: the dialog part's line,
// answer and alternative text with the language flag and the preview dialog's button, the
// comment set entry's text with its inline preview row. Each control's voice file is the sound
// of its own text object's entry.
TEST_F(DialogPages, SpokenTextsAreEditedWithTheirVoiceFiles) {
    const int32_t language = CurrentTextLanguage().GetId().id;
    // Stores a line together with its voice file. The alternative text has no Texts object yet, so
    // one is made first; the fixture made only those of the lines.
    const auto speak = [&](const TQelObjRef& owner, int32_t field, const char* line, const char* voice) {
        TQelObjRef text = owner.GetLink(field);
        if (text.IsEmpty()) text = game.CreateObject(TableId::Texts, owner, field, false);
        text.SetTextList(XmlId::TextTextLanguages, {{TUtf8String(line), TUtf8String(voice), language}}, 0);
    };
    // All three are stored before the pages open, so the controls find the voices on their first
    // read.
    speak(part, XmlId::DialogPartText, "Who are you", "voices\\who.wav");
    speak(part, XmlId::DialogPartAltText, "And you are", "voices\\and.wav");
    speak(entry, XmlId::CommentSetEntryText, "Nice", "voices\\nice.wav");
    auto* partPage = Open(new EditorDialogPartProperties);
    Select(part);
    // The answer was given no voice, so its path must come out empty and not carry over that of a
    // neighbouring control.
    const struct {
        QelLangTextCtrlEx* control;
        int32_t field;
        const char* voice;
    } rows[] = {{partPage->GetText(), XmlId::DialogPartText, "voices\\who.wav"},
                {partPage->GetAnswer(), XmlId::DialogPartAnswerText, ""},
                {partPage->GetAltText(), XmlId::DialogPartAltText, "voices\\and.wav"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        ASSERT_NE(row.control->GetFlagBitmap(), nullptr) << "the full layout";
        EXPECT_FALSE(row.control->UsesSecondLanguage());
        // The dialog part's controls open the preview through a button and hide the inline row;
        // the comment set entry below has it the other way round.
        EXPECT_TRUE(row.control->GetDialogButton()->IsVisible());
        EXPECT_FALSE(row.control->GetPreviewBox()->IsVisible());
        EXPECT_EQ(row.control->GetObject(), part);
        EXPECT_EQ(row.control->GetField(), row.field);
        // A part without answer text gets its Texts object when the page reads it.
        const TQelObjRef text = part.GetLink(row.field);
        ASSERT_FALSE(text.IsEmpty());
        // The control itself is bound to the part and a field, but its voice path is bound to the
        // Texts object behind that field, where the sound is stored beside the text.
        EXPECT_EQ(row.control->GetVoicePath()->GetObject(), text);
        EXPECT_EQ(row.control->GetVoicePath()->GetValueKind(), QelPathCtrl::kTextList);
        EXPECT_EQ(row.control->GetVoicePath()->GetFileKind(), QelPathCtrl::kSound);
        EXPECT_EQ(row.control->GetVoicePath()->GetPath(), Utf8ToWxString(row.voice));
    }

    auto* setPage = Open(new EditorCommentSet);
    setPage->SetObject(remarks);
    FlushLinkNotifications();
    // The entry page sits inside the comment set page and is given its entry by hand here, in
    // place of a choice in the list.
    setPage->GetEntryPage()->SetObject(entry);
    QelLangTextCtrlEx& comment = *setPage->GetEntryPage()->GetText();
    EXPECT_FALSE(comment.GetDialogButton()->IsVisible());
    EXPECT_TRUE(comment.GetPreviewBox()->IsVisible());
    EXPECT_TRUE(comment.GetPlayButton()->IsVisible());
    // As with the parts, the voice belongs to the entry's Texts object and not to the entry.
    EXPECT_EQ(comment.GetVoicePath()->GetObject(), entry.GetLink(XmlId::CommentSetEntryText));
    EXPECT_EQ(comment.GetVoicePath()->GetPath(), u"voices\\nice.wav");
}

TEST_F(DialogPages, DialogAndDialogAreaPages) {
    auto* dialogPage = Open(new EditorDialogProperties);
    Select(dialog);
    // Choosing the hero by its place in the list must give exactly one command, which writes the
    // hero's id into the dialog's character field.
    EXPECT_EQ(ExpectOneUndoStep([&] { dialogPage->GetCharacter()->Select(dialogPage->GetCharacter()->FindEntry(hero)); }),
              std::vector<std::string>{"setValue(VDialogCharacter,'" + WxStringToUtf8(GetObjectIdText(hero)) + "'," +
                                       Ref(dialog) + ")"});
    auto* area = Open(new EditorDialogArea);
    // The space around dialogs is a setting of the character, so this page edits the hero and not
    // a dialog.
    area->SetObject(hero);
    EXPECT_EQ(area->GetVerticalSpace()->GetMinimum(), 0);
    EXPECT_EQ(area->GetVerticalSpace()->GetMaximum(), 100);
    // Worked out before the key is pressed, from the stored value: the up key has to raise it by
    // one, which needs a starting value below the maximum of 100.
    const std::string raised = std::to_string(hero.GetInt(XmlId::CharacterDialogVerticalSpace) + 1);
    EXPECT_EQ(ExpectOneUndoStep([&] { SendKey(*area->GetVerticalSpace(), kKeyUp); }),
              std::vector<std::string>{"setValue(VCharacterDialogVerticalSpace," + raised + "," + Ref(hero) + ")"});
}

} // namespace
