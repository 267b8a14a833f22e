// The text control: names, strings with "<br/>" line breaks and floats, and the folding of a
// typing run into one undo step.
#include "ControlTestGame.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/CommandStringBuilders.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Binds text controls to a string, a float or the object's name and types into them, then compares
// the stored value with the length of the undo queue. Keystrokes in one field fold into a single
// command as long as no other command comes between them.
class TextControl : public ControlTest {
protected:
    // Binds a control and sets its caret behind the last character, so that typed text is
    // appended.
    QelTextCtrl* Bound(const TQelObjRef& object, int32_t field) {
        QelTextCtrl* text = Place(new QelTextCtrl);
        text->SetObject(object, field);
        const uint64_t end = text->GetText().size();
        text->carets[0] = {end, end, end, 0};
        return text;
    }
    std::string Model() { return WxStringToUtf8(animation.GetString(kModel)); }
};

TEST_F(TextControl, LineBreaksAreShownAsNewlinesAndStoredAsBreakTags) {
    animation.SetString(kModel, wxString(u"one<br/>two"), 0);
    QelTextCtrl* text = Bound(animation, kModel);
    EXPECT_EQ(text->GetText(), "one\ntwo");
    TypeText(*text, "!");
    EXPECT_EQ(Model(), "one<br/>two!");
}

TEST_F(TextControl, AFloatIsShownWithTwoDecimalsAndTheTypedTextStays) {
    door.SetFloat(XmlId::ObjectScale, 2.5f, 0);
    QelTextCtrl* text = Bound(door, XmlId::ObjectScale);
    EXPECT_EQ(text->GetText(), "2.50");
    // The field gets 2.505 while the control keeps the typed digits; formatting them again with
    // two decimals would disturb the typing.
    TypeText(*text, "5");
    EXPECT_FLOAT_EQ(door.GetFloat(XmlId::ObjectScale), 2.505f);
    EXPECT_EQ(text->GetText(), "2.505");
    // SetText replaces the whole text, so the caret is put at its end again before the next key.
    text->SetText("abc");
    text->carets[0] = {3, 3, 3, 0};
    TypeText(*text, "d");
    EXPECT_EQ(door.GetFloat(XmlId::ObjectScale), 0.0f) << "a text without a number writes 0";
}

TEST_F(TextControl, ATypingRunIsOneUndoStep) {
    animation.SetString(kModel, wxString(u"m"), 0);
    QelTextCtrl* text = Bound(animation, kModel);
    TypeText(*text, "odels");
    EXPECT_EQ(Model(), "models");
    // Five keys leave one command that carries the final text, and its undo goes straight back to
    // "m".
    ASSERT_EQ(Queue().Count(), 1);
    EXPECT_EQ(History()[0], "setValue(VAnimationModelName,'models'," + Ref(animation) + ")");
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Model(), "m");
    ASSERT_TRUE(Queue().Redo());
    EXPECT_EQ(Model(), "models");
}

TEST_F(TextControl, AnEditOfAnotherFieldInBetweenKeepsTheRunsApart) {
    QelTextCtrl* text = Bound(animation, kModel);
    QelTextCtrl* other = Bound(animation, kModel);
    QelSpinCtrl* loops = Place(new QelSpinCtrl(0, 100, 0));
    loops->SetObject(animation, kLoops);
    TypeText(*text, "ab");
    // This control was bound while the field was still empty. It has since taken over "ab", so its
    // caret is moved to the end by hand.
    other->carets[0] = {2, 2, 2, 0};
    TypeText(*other, "c");
    EXPECT_EQ(Queue().Count(), 1) << "two controls on one field make one step";
    // The spinner's command ends the run: the queue then holds "abc", the loop count and the text
    // with "d", and one undo removes only the last.
    SendKey(*loops, kKeyUp);
    TypeText(*text, "d");
    EXPECT_EQ(Queue().Count(), 3);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Model(), "abc");
}

// Serves as a change callback that pushes a command of its own for another field.
void WriteLoopsToSeven(TQelObjRef object) {
    ExecSetValueInt(object, XmlId::AnimationNumberOfLoops, 7, 0, wxString());
}

TEST_F(TextControl, WritesWithACallbackOrOfTheNameNeverMerge) {
    QelTextCtrl* text = Bound(animation, kModel);
    text->SetChangeCallback(WriteLoopsToSeven);
    TypeText(*text, "ab");
    // Two keys with one callback command each make four entries, and folding the keys would tear
    // these pairs apart.
    EXPECT_EQ(Queue().Count(), 4);
    EXPECT_EQ(Marks(), (std::vector<int32_t>{1, 2, 1, 2}))
        << "each key and its callback are one closed group";
    // One undo takes back the "b" together with its callback. The loop count stays 7 because the
    // callback of the "a" had already set it.
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Model(), "a");
    EXPECT_EQ(animation.GetInt(kLoops), 7);

    Queue().Clear();
    // With -1 for the field the control edits the object's name, where each key keeps its own
    // setName command.
    QelTextCtrl* name = Bound(animation, -1);
    TypeText(*name, "xyz");
    EXPECT_EQ(animation.GetName().ToStdString(), "Swingxyz");
    EXPECT_EQ(History(), (std::vector<std::string>{"setName(" + Ref(animation) + ",'Swingx')",
                                                   "setName(" + Ref(animation) + ",'Swingxy')",
                                                   "setName(" + Ref(animation) + ",'Swingxyz')"}));
}

TEST_F(TextControl, AWriteThatPushedNothingMergesNothing) {
    QelSpinCtrl* loops = Place(new QelSpinCtrl(0, 100, 0));
    loops->SetObject(animation, kLoops);
    // Two presses are two separate steps on the same field. They are the entries that a mistaken
    // merge after the next write would fold together.
    SendKey(*loops, kKeyUp);
    SendKey(*loops, kKeyUp);
    ASSERT_EQ(Queue().Count(), 2);
    const int32_t stepped = animation.GetInt(kLoops);
    LogRecorder log(LOG_ERROR);
    QelTextCtrl* text = Bound(animation, kLoops);
    // A text control does not write integer fields: the key logs an error and pushes no command,
    // so both the queue and the stored value must stay as they were.
    TypeText(*text, "9");
    EXPECT_EQ(Queue().Count(), 2);
    EXPECT_EQ(animation.GetInt(kLoops), stepped);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back(), "QelTextCtrl doesn't support type 1 ('INT')");
}

} // namespace
