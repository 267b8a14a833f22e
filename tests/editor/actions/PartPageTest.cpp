// The action-part page: the command list with its group separators, the parameter rows each
// definition asks for (shown editors, labels, ranges, options, bindings), broken definitions
// that leave the rows as they were, no writes while a part is shown, and the rebuild after an
// undo changed the command behind the page; a sound part's path previews at its own volume and
// balance.
#include <algorithm>
#include <map>

#include "ActionTestGame.h"
#include "editor/actions/ActionPartDefinitions.h"
#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/SoundActionPartCommands.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelFaderCtrl.h"
#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "editor/objects/TextLanguages.h"
#include "gui/widgets/ScrollPane.h"
#include "tests/editor/controls/RecordingSoundPreview.h"
#include "tests/platform/LogRecorder.h"

namespace {

using namespace action_fixture;

// Shows parts of different commands on one page and compares three things: which rows are visible,
// which fields the controls are bound to, and whether anything was written to the undo queue.
class PartPage : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        page = new EditorActionPartProperties;
        Adopt(root, page);
        page->SetRect({0, 0, 800, 700});
    }
    // The rows whose label or some editor is shown.
    std::vector<int32_t> ShownRows() {
        // Row 0 holds the command and has no case in RowEditorShown, so it counts through its
        // label alone. The other rows count if either the label or an editor shows, which also
        // catches an editor left visible without its label.
        std::vector<int32_t> rows;
        for (int32_t row = 0; row < 12; ++row)
            if (page->GetRowLabel(row).IsVisible() || RowEditorShown(row)) rows.push_back(row);
        return rows;
    }
    bool RowEditorShown(int32_t row) {
        // An integer row need not have every kind of editor, so a null pointer counts as not
        // shown.
        const auto shown = [](Component* c) { return c && c->IsVisible(); };
        switch (row) {
        case 1: return shown(&page->GetPathCtrl());
        // The first link has two places: row 2 for the link control, combo box or blocks, and row
        // 4 for its text. The second link keeps its three editors together in row 3.
        case 2: return shown(&page->GetLinkCtrl(0)) || shown(&page->GetLinkCombo(0)) || shown(&page->GetBlockCtrl());
        case 3: return shown(&page->GetLinkCtrl(1)) || shown(&page->GetLinkCombo(1)) || shown(&page->GetLinkText(1));
        case 4: return shown(&page->GetLinkText(0));
        case 6: return shown(&page->GetPointField(0));
        case 5: case 7: case 8: {
            // The integer rows are not adjacent, as row 6 belongs to the point: rows 5, 7 and 8
            // stand for integers 0, 1 and 2.
            const auto& r = page->GetIntegerRow(row == 5 ? 0 : row == 7 ? 1 : 2);
            bool any = shown(r.numberA) || shown(r.numberB) || shown(r.check) || shown(r.combo) ||
                       shown(r.direction) || shown(r.fader) || shown(r.color);
            for (QelRadioButton* radio : r.radios)
                any = any || radio->IsVisible();
            return any;
        }
        case 9: return shown(&page->GetStringPane(9)) || shown(&page->GetStringCombo()) ||
                       shown(static_cast<Component*>(&page->GetStringLink())) || shown(&page->GetStringChoice());
        case 10: return shown(&page->GetStringPane(10));
        case 11: return shown(&page->GetStringPane(11));
        default: return false;
        }
    }
    // Field of every bound control but the command combo box.
    std::map<QelControl*, int32_t> Bindings() {
        // The command combo box is bound whatever the command is, so it is left out and the result
        // holds just what the definition asked for.
        std::map<QelControl*, int32_t> bound;
        for (QelControl* control : page->GetBoundControls())
            if (control != &page->GetCommandCombo()) bound[control] = control->GetField();
        return bound;
    }

    static std::pair<int32_t, int32_t> RangeOf(const QelSpinCtrl& spinner) {
        return {spinner.GetMinimum(), spinner.GetMaximum()};
    }

    EditorActionPartProperties* page = nullptr;
};

TEST_F(PartPage, CommandListHasOneSeparatorBeforeEachGroup) {
    // An entry's client data is its command id stored as a pointer value, and separators carry
    // 999999999 instead.
    const QelComboBox& combo = page->GetCommandCombo();
    std::vector<std::string> separators;
    for (int32_t i = 0; i < combo.GetCount(); ++i)
        if (reinterpret_cast<intptr_t>(combo.GetClientData(i)) == 999999999) separators.push_back(combo.GetItem(i).text);
    // The last separator shows the bare key "Groupcustom", because no text is installed for that
    // group.
    EXPECT_EQ(separators, (std::vector<std::string>{"----- Flow -----", "----- Texts -----", "----- Groupcustom -----"}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(combo.GetClientData(0)), 999999999);
    EXPECT_EQ(combo.GetItem(1).text, "Nothing");
    // Command 0 is stored as a null pointer, which must still be read as a valid command and not
    // as a separator or as missing data.
    EXPECT_EQ(reinterpret_cast<intptr_t>(combo.GetClientData(1)), 0);
}

TEST_F(PartPage, RowsFollowTheDefinitionOfEachCommand) {
    struct Case {
        int32_t command;
        std::vector<int32_t> rows;
        std::map<std::string, int32_t> fields; // control name -> field
    };
    // Turns control pointers into names so that a failure is readable. A control that is not
    // expected becomes "other", which no case lists, so an extra binding fails the comparison.
    const auto name = [&](QelControl* control) -> std::string {
        if (control == &page->GetPathCtrl()) return "path";
        if (control == &page->GetBlockCtrl()) return "blocks";
        for (int32_t l = 0; l < 2; ++l) {
            if (control == &page->GetLinkCtrl(l)) return "link" + std::to_string(l);
            if (control == &page->GetLinkCombo(l)) return "linkCombo" + std::to_string(l);
            if (control == &page->GetLinkText(l)) return "linkText" + std::to_string(l);
        }
        for (int32_t i = 0; i < 3; ++i) {
            const auto& r = page->GetIntegerRow(i);
            const std::string n = "int" + std::to_string(i + 1);
            if (control == r.numberA) return n + "A";
            if (control == r.numberB) return n + "B";
            if (control == r.check) return n + "Check";
            if (control == r.combo) return n + "Combo";
            for (size_t k = 0; k < r.radios.size(); ++k)
                if (control == r.radios[k]) return n + "Radio" + std::to_string(k);
        }
        if (control == &page->GetPointField(0)) return "x";
        if (control == &page->GetPointField(1)) return "y";
        if (control == &page->GetStringWrapped()) return "wrapped";
        return "other";
    };
    // Visible rows and bound fields are listed separately since they can differ in number: the
    // radio part shows one integer row but binds five buttons to the same field, and the point row
    // binds two.
    const Case cases[] = {
        {kPause, {0, 5}, {{"int1A", XmlId::ActionPartInt}}},
        {kChoice, {0, 5, 7}, {{"int1A", XmlId::ActionPartInt}, {"int2Combo", XmlId::ActionPartAltInt}}},
        {kRadios,
         {0, 5},
         {{"int1Radio0", XmlId::ActionPartInt}, {"int1Radio1", XmlId::ActionPartInt}, {"int1Radio2", XmlId::ActionPartInt},
          {"int1Radio3", XmlId::ActionPartInt}, {"int1Radio4", XmlId::ActionPartInt}}},
        {kThirdInt, {0, 5, 8}, {{"int1Check", XmlId::ActionPartInt}, {"int3B", XmlId::ActionPartAltInt2}}},
        {kPoint, {0, 2, 6}, {{"link0", XmlId::ActionPartLink}, {"x", XmlId::ActionPartInt}, {"y", XmlId::ActionPartAltInt}}},
        {kSay, {0, 3, 4}, {{"linkText0", XmlId::ActionPartLink}, {"link1", XmlId::ActionPartAltLink}}},
        {kTextLink, {0, 2, 10}, {{"linkCombo0", XmlId::ActionPartLink}, {"wrapped", XmlId::ActionPartString}}},
        {kOddPath, {0, 1}, {{"path", XmlId::ActionPartPath}}},
        {kBlocks, {0, 2}, {{"blocks", XmlId::ActionPartLink}}},
    };
    for (const Case& c : cases) {
        // The page is reused from case to case, so rows and bindings left over from the previous
        // command would show up as differences.
        page->SetObject(NewPart(c.command));
        EXPECT_EQ(ShownRows(), c.rows) << c.command;
        std::map<std::string, int32_t> fields;
        for (const auto& [control, field] : Bindings())
            fields[name(control)] = field;
        EXPECT_EQ(fields, c.fields) << c.command;
    }
}

TEST_F(PartPage, IntegerRowsTakeRangesOptionsAndLabelsFromTheDefinition) {
    page->SetObject(NewPart(kChoice));
    const auto& first = page->GetIntegerRow(0);
    // The range comes from the definition's min and max, here -5 and 50, not from the defaults of
    // 0 and 100.
    EXPECT_EQ(RangeOf(*first.numberA), std::make_pair(-5, 50));
    const auto& second = page->GetIntegerRow(1);
    ASSERT_EQ(second.combo->GetCount(), 3);
    EXPECT_EQ(second.combo->GetItem(2).text, "Third");
    // Choosing the third option writes its position.
    TQelObjRef part = page->GetObject();
    second.combo->Select(2);
    // Delivers the notifications of the write before the part and the queue are checked.
    FlushLinkNotifications();
    EXPECT_EQ(part.GetInt(XmlId::ActionPartAltInt), 2);
    EXPECT_EQ(Marks().back(), 2); // the name closes the control's group

    page->SetObject(NewPart(kRadios));
    const auto& radios = page->GetIntegerRow(0).radios;
    // The definition has seven options, but the row has five buttons, so the last two are not
    // offered.
    ASSERT_EQ(radios.size(), 5u);
    for (size_t i = 0; i < radios.size(); ++i)
        EXPECT_EQ(radios[i]->radioValue, int32_t(i));
    // No language text exists for this key, so the button shows the key itself.
    EXPECT_EQ(radios[4]->GetLabel(), "R5");

    page->SetObject(NewPart(kThirdInt));
    // A check box carries the definition's label itself; showing the row label as well would print
    // it twice.
    EXPECT_FALSE(page->GetRowLabel(5).IsVisible());
    EXPECT_EQ(page->GetIntegerRow(0).check->GetLabel(), "integer1Label");
    EXPECT_EQ(RangeOf(*page->GetIntegerRow(2).numberB), std::make_pair(0, 100)); // its range is never set
}

// A part whose first link is edited as blocks gets its own block container, made under the part
// when the link is empty, and shows it on the block control's canvas.
TEST_F(PartPage, ABlocksLinkRowShowsThePartsOwnBlockContainer) {
    TQelObjRef part = NewPart(kBlocks);
    // The link is empty at this point, and showing the part is what creates the container.
    page->SetObject(part);
    const TQelObjRef made = part.GetLink(XmlId::ActionPartLink);
    ASSERT_TRUE(made.IsSet());
    EXPECT_EQ(made.GetId().table, TableId::BlockContainers);
    EXPECT_EQ(page->GetBlockCtrl().Canvas().Graph().container, made);
    // Passing through an empty object makes the next call a real change of object, so the link is
    // evaluated again. This time it is set, and the container made before has to be reused.
    page->SetObject(TQelObjRef());
    page->SetObject(part);
    EXPECT_EQ(part.GetLink(XmlId::ActionPartLink), made); // not made again
}

TEST_F(PartPage, TextLinkLabelsShowTheLinkedId) {
    TQelObjRef part = NewPart(kSay);
    page->SetObject(part);
    // An empty link shows as -1, so the label keeps its two lines even when no text is linked.
    EXPECT_EQ(page->GetRowLabel(4).GetText(), "link1Label\nID:-1");
    // Creating the text with the link field attaches it to the part directly. The page still shows
    // the old state until the part is set again.
    const TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
    page->SetObject(TQelObjRef());
    page->SetObject(part);
    EXPECT_EQ(page->GetRowLabel(4).GetText(), "link1Label\nID:" + std::to_string(text.GetId().id));
}

// The text a part speaks is edited with its voice file: the link-text row holds a spoken-text
// control in the current language with the preview dialog's button, its voice path bound to the
// text's entry.
TEST_F(PartPage, ASpokenTextRowEditsTheTextsVoiceFile) {
    const TQelObjRef language = game.CreateObject(TableId::Languages, game.GetGameObject(), XmlId::GameLanguages, false);
    // The current language is global state and decides which entry of the text the row edits; it
    // is set before the part is shown and reset at the end so that other tests do not see it.
    SetCurrentTextLanguage(language);
    TQelObjRef part = NewPart(kSay);
    const TQelObjRef text = game.CreateObject(TableId::Texts, part, XmlId::ActionPartLink, false);
    // The entry names its language by id. It has to be the id of the current language, or the row
    // would find neither "Hello" nor the voice path.
    text.SetTextList(XmlId::TextTextLanguages,
                     {{TUtf8String("Hello"), TUtf8String("voices\\hello.wav"), language.GetId().id}}, 0);
    page->SetObject(part);
    QelLangTextCtrlEx& spoken = page->GetLinkText(0);
    ASSERT_TRUE(spoken.IsVisible());
    EXPECT_NE(spoken.GetFlagBitmap(), nullptr);
    EXPECT_TRUE(spoken.GetDialogButton()->IsVisible());
    EXPECT_FALSE(spoken.GetPreviewBox()->IsVisible());
    EXPECT_EQ(spoken.GetTextBox()->GetText(), "Hello");
    // The voice path is bound to the linked text, not to the part, since the file belongs to the
    // text's entry.
    EXPECT_EQ(spoken.GetVoicePath()->GetObject(), text);
    EXPECT_EQ(spoken.GetVoicePath()->GetPath(), u"voices\\hello.wav");
    EXPECT_FALSE(page->GetLinkText(1).UsesSecondLanguage());
    CurrentTextLanguage().Reset();
}

TEST_F(PartPage, ABrokenDefinitionLeavesThePreviousRows) {
    // A valid part comes first so that there are rows to keep; on a fresh page, kept rows could
    // not be told from rows that were never built.
    page->SetObject(NewPart(kChoice));
    const std::vector<int32_t> before = ShownRows();
    LogRecorder log(LOG_ERROR);
    page->SetObject(NewPart(kNoString));
    EXPECT_EQ(ShownRows(), before);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"String tag for action part 44 in actionParts.xml is invalid"});
    // A second recorder starts with no lines, so the message for the unknown command is compared
    // without the one about the broken definition.
    LogRecorder unknown(LOG_ERROR);
    // No definition has this id. The page fails at the lookup, earlier than with the missing child
    // above, and must keep the same rows.
    page->SetObject(NewPart(555));
    EXPECT_EQ(unknown.Lines(), std::vector<std::string>{"Could not find 'ActionPart' element with id 555."});
    EXPECT_EQ(ShownRows(), before);
}

TEST_F(PartPage, AnEmptyPartHidesTheRowsAndDisablesTheChooser) {
    page->SetObject(NewPart(kChoice));
    // With no object the parameter rows of the previous part have to go, and just the command row
    // is left. That differs from a broken definition, which keeps them.
    page->SetObject(TQelObjRef());
    EXPECT_EQ(ShownRows(), std::vector<int32_t>{0});
    EXPECT_FALSE(page->GetChooserIcon().IsEnabled());
}

TEST_F(PartPage, ShowingAPartWritesNothing) {
    // The blocks command is not in this list, because showing such a part with an empty link
    // creates its container.
    for (int32_t command : {kPause, kChoice, kRadios, kThirdInt, kPoint, kSay, kTextLink, kOddPath}) {
        TQelObjRef part = NewPart(command);
        // The value 3 is neither 0 nor 1, so a check box that wrote its own state back while being
        // filled would change it and appear in the queue.
        part.SetInt(XmlId::ActionPartInt, 3, 0);
        page->SetObject(part);
        // Writes could also come from delayed notifications, so these run before the queue is
        // counted.
        FlushLinkNotifications();
    }
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(PartPage, ChoosingASeparatorBringsBackTheCurrentCommand) {
    TQelObjRef part = NewPart(kPause);
    page->SetObject(part);
    QelComboBox& combo = page->GetCommandCombo();
    const int32_t shown = combo.GetSelection();
    // Entry 0 is the separator of the first group. Selecting it has to restore the earlier
    // selection without storing 999999999 as a command.
    combo.Select(0);
    EXPECT_EQ(combo.GetSelection(), shown);
    EXPECT_EQ(Queue().Count(), 0);
}

TEST_F(PartPage, UndoingACommandChangeRebuildsTheRows) {
    TQelObjRef part = NewPart(kPause);
    page->SetObject(part);
    QelComboBox& combo = page->GetCommandCombo();
    // The entry is looked up by its command id and not by position, so the test does not depend on
    // the order of definitions and separators.
    combo.Select(combo.FindClientData(reinterpret_cast<void*>(intptr_t(kChoice))));
    FlushLinkNotifications();
    EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), kChoice);
    EXPECT_EQ(ShownRows(), (std::vector<int32_t>{0, 5, 7}));
    // The undo changes the stored command without going through the combo box, so the page has to
    // notice it from the notification and rebuild: rows 0, 5, 7 go back to 0, 5.
    ASSERT_TRUE(EditorUndo());
    FlushLinkNotifications();
    EXPECT_EQ(part.GetInt(XmlId::ActionPartCommand), kPause);
    EXPECT_EQ(ShownRows(), (std::vector<int32_t>{0, 5}));
    ASSERT_TRUE(EditorRedo());
    FlushLinkNotifications();
    EXPECT_EQ(ShownRows(), (std::vector<int32_t>{0, 5, 7}));
}

TEST_F(PartPage, OnlyTheSoundCommandsPreviewAtTheirOwnIntegers) {
    const struct {
        int32_t command;
        // The two answers are separate because a sound command may lack a balance, as 166 does.
        bool sound, balance;
    } cases[] = {{24, true, true},    {59, true, true},    {72, true, true},   {166, true, false},
                 {0, false, false},   {23, false, false},  {25, false, false}, {73, false, false},
                 {165, false, false}, {167, false, false}, {1024, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsSoundActionPartCommand(c.command), c.sound) << c.command;
        EXPECT_EQ(SoundActionPartHasBalance(c.command), c.balance) << c.command;
    }
}

TEST_F(PartPage, ASoundPartPreviewsItsPathAtItsVolumeAndBalance) {
    // A sound fade's second integer is its duration: it plays centred.
    constexpr int32_t kFade = 166;
    // The definition is added to the installed document for this test alone; TearDown clears the
    // document, so it does not reach the next test.
    TXMLElement& fade = AddDefinition(*FindActionPartsElement(), "PartFade", kFade, "Text");
    fade.GetChild("path")->SetBool("use", true);
    fade.GetChild("path")->SetInt("filter", 1);
    fade.GetChild("integers")->SetInt("use", 3);
    // The odd path keeps the sound file type of the part before, but has no preview fields.
    const struct {
        int32_t command;
        bool play;
        const char* played;
    } cases[] = {{kSound, true, "play sounds\\door.ogg -6 40"},
                 {kOddPath, true, "play sounds\\door.ogg 0 0"},
                 {kFade, true, "play sounds\\door.ogg -6 0"},
                 {kSound, true, "play sounds\\door.ogg -6 40"},
                 {kPause, false, nullptr}};
    RecordingSoundPreview player;
    for (const auto& c : cases) {
        // Every part gets the same path and integers, -6 and 40, so differences in the played line
        // come from the command alone: "-6 40" for a sound, "-6 0" for the fade and "0 0" for the
        // odd path.
        TQelObjRef part = NewPart(c.command);
        part.SetPath(XmlId::ActionPartPath, u"sounds\\door.ogg", 0);
        part.SetInt(XmlId::ActionPartInt, -6, 0);
        part.SetInt(XmlId::ActionPartAltInt, 40, 0);
        page->SetObject(part);
        QelPathCtrl& path = page->GetPathCtrl();
        // The play button can count as visible while its path row is hidden, so both are tested,
        // as for the pause part, which has no path row.
        EXPECT_EQ(path.IsVisible() && path.GetPlayButton()->IsVisible(), c.play) << c.command;
        if (!c.play) continue;
        // Each case starts with an empty record, so it sees its own play and stop and nothing from
        // the case before.
        player.calls.clear();
        Send(*path.GetPlayButton(), kEventLeftUp);
        EXPECT_TRUE(path.CanStopPreview()) << c.command;
        Send(*path.GetStopButton(), kEventLeftUp);
        // The player has already moved nextId on when the sound started, so the running sound is
        // the one numbered just below it, and the stop must name that sound.
        EXPECT_EQ(player.calls, (std::vector<std::string>{c.played, "stop " + std::to_string(player.nextId - 1)}))
            << c.command;
    }
    EXPECT_EQ(Queue().Count(), 0) << "a preview writes nothing";
}

} // namespace
