// Check boxes, radio buttons, combo boxes and spin controls over their fields.
#include "ControlTestGame.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelComboBoxPoint.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"

namespace {

using SimpleControls = ControlTest;

// Toggles a box the way the keyboard does, by sending the release of the space key; the box reacts
// to the key-up event, so no key-down is needed.
void SimpleControlsToggle(Component& box) {
    SendKey(box, kKeySpace, {}, kEventKeyUp);
}

TEST_F(SimpleControls, AnIntegerCheckBoxShowsFiveTickedAndWritesZeroAndOne) {
    animation.SetInt(kLoops, 5, 0);
    QelCheckBox* box = Place(new QelCheckBox("Loops"));
    // Selects the integer form: the 5 shows as ticked, and toggling writes 0 and then 1, so the 5
    // does not come back. The second box keeps the default mode and writes true instead.
    box->boolMode = false;
    box->SetObject(animation, kLoops);
    EXPECT_TRUE(box->IsChecked());
    SimpleControlsToggle(*box);
    EXPECT_EQ(animation.GetInt(kLoops), 0);
    SimpleControlsToggle(*box);
    EXPECT_EQ(animation.GetInt(kLoops), 1);
    EXPECT_EQ(History().back(), "setValue(VAnimationNumberOfLoops,1," + Ref(animation) + ")");

    QelCheckBox* flag = Place(new QelCheckBox("Random"));
    flag->SetObject(animation, XmlId::AnimationLoopRandom);
    SimpleControlsToggle(*flag);
    EXPECT_EQ(History().back(), "setValue(VAnimationLoopRandom,true," + Ref(animation) + ")");
}

TEST_F(SimpleControls, RadioButtonsOfOneFieldFollowTheField) {
    QelRadioButton* buttons[3];
    for (int32_t i = 0; i < 3; ++i) {
        buttons[i] = Place(new QelRadioButton("option"));
        // Gives the buttons the values 1 to 3 for the same field. The helper returns the button it
        // changed, or null for a widget that is no radio button, as the check box below shows.
        ASSERT_EQ(SetRadioButtonValue(buttons[i], i + 1), buttons[i]);
        buttons[i]->SetObject(animation, kLoops);
    }
    QelCheckBox* box = Place(new QelCheckBox("not a radio"));
    EXPECT_EQ(SetRadioButtonValue(box, 4), nullptr);
    EXPECT_EQ(box->radioValue, -1);

    // A click on the third button writes its value 3. The other two are deselected through the
    // field's change notification, hence the flush before they are checked.
    Send(*buttons[2], kEventLeftUp);
    EXPECT_EQ(animation.GetInt(kLoops), 3);
    FlushLinkNotifications();
    EXPECT_FALSE(buttons[0]->IsSelected());
    EXPECT_FALSE(buttons[1]->IsSelected());
    EXPECT_TRUE(buttons[2]->IsSelected());
    EXPECT_EQ(Queue().Count(), 1) << "deselected buttons write nothing";
}

TEST_F(SimpleControls, AComboBoxSkipsSeparatorsAndOutOfRangeValues) {
    QelComboBox* combo = Place(new QelComboBox);
    // In this mode an entry's client data is the value that is read and written: the stored 10
    // selects entry 0, and choosing entry 2 writes 20.
    combo->clientDataMode = true;
    for (intptr_t data : {intptr_t(10), kComboSeparator, intptr_t(20)})
        combo->Append(std::to_string(data), reinterpret_cast<void*>(data));
    animation.SetInt(kLoops, 10, 0);
    combo->SetObject(animation, kLoops);
    EXPECT_EQ(combo->GetSelection(), 0);
    // Entry 1 is the separator: choosing it keeps the old selection and pushes no command.
    combo->Select(1);
    EXPECT_EQ(combo->GetSelection(), 0);
    EXPECT_EQ(Queue().Count(), 0);
    combo->Select(2);
    EXPECT_EQ(animation.GetInt(kLoops), 20);

    // Without client data the entry's index is the value, so 7 matches neither of the two entries
    // and nothing is selected.
    QelComboBox* byIndex = Place(new QelComboBox);
    byIndex->AppendStrings({"a", "b"});
    animation.SetInt(kLoops, 7, 0);
    byIndex->SetObject(animation, kLoops);
    EXPECT_EQ(byIndex->GetSelection(), -1) << "no entry has index 7";
    // The queue already holds the first combo's write, so the check compares with this count and
    // not with zero.
    const int32_t before = Queue().Count();
    byIndex->WriteValue();
    EXPECT_EQ(Queue().Count(), before) << "nothing written without a selection";
}

TEST_F(SimpleControls, AComboBoxMatchesTextsAndWritesPathsNatively) {
    QelComboBox* combo = Place(new QelComboBox);
    combo->AppendStrings({"a.glb", "b.glb"});
    animation.SetString(kModel, wxString(u"b.glb"), 0);
    combo->SetObject(animation, kModel);
    EXPECT_EQ(combo->GetSelection(), 1);
    // A text that matches no entry leaves the previous selection in place, unlike the index form,
    // which ends up with -1.
    animation.SetString(kModel, wxString(u"none"), 0);
    combo->ReadValue();
    EXPECT_EQ(combo->GetSelection(), 1);
    combo->Select(0);
    EXPECT_EQ(WxStringToUtf8(animation.GetString(kModel)), "a.glb");
}

TEST_F(SimpleControls, APointComboShowsItsFallbackForOtherPoints) {
    QelComboBoxPoint* combo = Place(new QelComboBoxPoint);
    combo->AppendStrings({"game size", "640x480", "800x600"});
    // Each point names its entry's index; the flag marks the fallback entry. The stored 321,201
    // equals neither size, so entry 0 is shown.
    combo->AddPoint({0, {0, 0}, true});
    combo->AddPoint({1, {640, 480}, false});
    combo->AddPoint({2, {800, 600}, false});
    animation.SetPoint(XmlId::AnimationPosition, wxPoint(321, 201), 0);
    combo->SetObject(animation, XmlId::AnimationPosition);
    EXPECT_EQ(combo->GetSelection(), 0);
    combo->Select(2);
    EXPECT_EQ(History(), (std::vector<std::string>{"setValue(VAnimationPosition,{x=800,y=600}," +
                                                   Ref(animation) + ")"}));
    combo->Select(0);
    EXPECT_EQ(Queue().Count(), 1) << "the fallback writes nothing";
}

TEST_F(SimpleControls, AFloatSpinnerShowsStoredHundredthsExactly) {
    // Digits beyond the shown decimals are cut off towards zero: 123.9 units become 123, and
    // -123.9 become -123.
    EXPECT_EQ(FloatToSpinnerUnits(1.239f, 2), 123);
    EXPECT_EQ(FloatToSpinnerUnits(-1.239f, 2), -123);
    // Cutting off must not lose a unit to float rounding. 0.59f lies slightly below 0.59, so an
    // exact product with 100 would be cut to 58. The loop sends the hundredths from 0 to 100
    // through both conversions and counts those that change.
    int32_t drifted = 0;
    for (int32_t units = 0; units <= 10000; ++units)
        if (FloatToSpinnerUnits(SpinnerUnitsToFloat(units, 2), 2) != units) ++drifted;
    EXPECT_EQ(drifted, 0);

    door.SetFloat(XmlId::ObjectScale, 0.59f, 0);
    QelSpinCtrl* spin = Place(new QelSpinCtrl(0, 10000, 0));
    spin->SetDecimals(2);
    spin->SetObject(door, XmlId::ObjectScale);
    EXPECT_EQ(spin->GetValue(), 59);
    // One step adds a unit of 0.01, from 59 to 60; the command prints the nearest float to 0.6 in
    // full.
    SendKey(*spin, kKeyUp);
    EXPECT_EQ(History().back(), "setValue(VObjectScale,0.600000024," + Ref(door) + ")");
}

// Each keystroke stores the number typed so far (the caret starts before the 5); the run is one
// undo step, as in a text field, and an edit of another field in between keeps two runs apart.
TEST_F(SimpleControls, ANumberTypedIntoASpinnerIsOneUndoStep) {
    animation.SetInt(kLoops, 5, 0);
    QelSpinCtrl* spin = Place(new QelSpinCtrl(0, 100000, 0));
    spin->SetObject(animation, kLoops);
    spin->SetFocus();
    std::vector<int32_t> stored;
    // Typing goes in front of the 5: "2" gives 25, and "3" then gives 235.
    for (const char key : std::string("23")) {
        TypeText(*spin, std::string(1, key));
        stored.push_back(animation.GetInt(kLoops));
    }
    EXPECT_EQ(stored, (std::vector<int32_t>{25, 235}));
    EXPECT_EQ(Queue().Count(), 1);
    // Enter commits what the keystrokes wrote: no second step that changes nothing.
    SendKey(*spin, kKeyReturn);
    EXPECT_EQ(Queue().Count(), 1);
    // One undo skips the intermediate 25 and returns to the value from before the run.
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(animation.GetInt(kLoops), 5);
    ASSERT_TRUE(Queue().Redo());
    EXPECT_EQ(animation.GetInt(kLoops), 235);

    // The step in the scale field puts its own command between the two runs, so the next digit
    // opens a third step and undoing it gives back 235.
    QelSpinCtrl* scale = Place(new QelSpinCtrl(0, 10000, 0));
    scale->SetObject(door, XmlId::ObjectScale);
    SendKey(*scale, kKeyUp);
    spin->SetFocus();
    TypeText(*spin, "1");
    // Where the digit lands depends on the caret after refocusing, so only a change is expected.
    EXPECT_NE(animation.GetInt(kLoops), 235);
    EXPECT_EQ(Queue().Count(), 3);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(animation.GetInt(kLoops), 235);
}

TEST_F(SimpleControls, AFocusedSpinnerKeepsItsTextUntilItLosesTheFocus) {
    QelSpinCtrl* spin = Place(new QelSpinCtrl(0, 100, 0));
    spin->SetObject(animation, kLoops);
    const int32_t shown = spin->GetValue();
    spin->SetFocus();
    ASSERT_TRUE(spin->HasFocus());
    // The field changes behind the focused control. Reading it must not replace what the user is
    // typing; the new value appears once the focus is gone.
    animation.SetInt(kLoops, 42, 0);
    spin->ReadValue();
    EXPECT_EQ(spin->GetValue(), shown);
    Send(parent, kEventFocusLost);
    EXPECT_EQ(spin->GetValue(), 42);
    EXPECT_EQ(spin->GetText(), "42");

    // A stored value below the range (a game's unset -1) stays when the field is passed through.
    animation.SetInt(kLoops, -1, 0);
    // The stored -1 lies outside 20 to 500. Gaining and losing the focus without typing neither
    // clamps the shown text nor writes the field.
    QelSpinCtrl* ranged = Place(new QelSpinCtrl(20, 500, 120));
    ranged->SetObject(animation, kLoops);
    const size_t written = History().size();
    ranged->SetFocus();
    Send(parent, kEventFocusLost);
    EXPECT_EQ(animation.GetInt(kLoops), -1);
    EXPECT_EQ(ranged->GetText(), "-1");
    EXPECT_EQ(History().size(), written);
}

} // namespace
