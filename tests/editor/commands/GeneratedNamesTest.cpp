// Generated names: action labels and action-part descriptions from their templates (with
// placeholders, Lua segments and link ranges), and dialog-part numbers, all stored through
// undoable setName commands with their group marks and labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/TTextRef.h"
#include "editor/objects/ActionNaming.h"
#include "editor/objects/DialogPartNumbering.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "lua/ScriptRunners.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Fills the editor's global template documents and language texts with a few entries, then checks
// the names built from them. Action and part tests set a template with SetLanguageText, change the
// data it draws on and call the builder or the apply function, which stores the name through the
// command queue. Dialog tests need no templates: a part's name comes from its place in the tree
// and its text. The documents, language texts and Lua state lie outside the fixture, so what a
// test puts there has to be cleared or checked for leftovers.
constexpr int32_t kSayPart = 7;

class GeneratedNamesTest : public EditorCommandTest {
protected:
    // The base SetUp has to run first, because the action, Bob and the part are created in its
    // game and hall. The test then works on one action that links to Bob as its command and owns
    // one part.
    void SetUp() override {
        EditorCommandTest::SetUp();
        auto actions = std::make_unique<TXMLElement>();
        actions->name = "Actions";
        TXMLElement& structure = actions->AddChild("GameActions", nullptr);
        structure.SetString("filter", "\\eGame\\VGameActions\\eActions");
        TXMLElement& label = structure.AddChild("labels", nullptr).AddChild("LabelUse", nullptr);
        // The value pairs this label with the execution type 0 that the action gets below. The
        // label's name then leads to its template, so the tests set the language text
        // LabelUse_Name.
        label.SetInt("value", 0);
        ActionsDocument().push_back(std::move(actions));

        auto parts = std::make_unique<TXMLElement>();
        parts->name = "ActionParts";
        TXMLElement& say = parts->AddChild("PartSay", nullptr);
        // A part finds its entry by comparing this id with its ActionPartCommand value, and the
        // entry's name gives the text key PartSay_Name. A part whose command matches no entry gets
        // an empty text.
        say.SetInt("id", kSayPart);
        say.AddChild("link1", nullptr);
        say.AddChild("link2", nullptr);
        ActionPartDocument().push_back(std::move(parts));
        SetLanguageText("EmptyLink", "<none>");

        action = NewAction();
        action.SetInt(XmlId::ActionExecutionType, 0, 0);
        bob = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        bob.SetName(TUtf8String("Bob"));
        action.StoreLink(XmlId::ActionCommand, bob, false, false);
        part = NewPart(action);
    }
    void TearDown() override {
        // Both documents are filled with push_back, so without these calls the next test would
        // find the entries of this one still in front of its own.
        ActionsDocument().clear();
        ActionPartDocument().clear();
        ClearLanguageTexts();
        EditorCommandTest::TearDown();
    }
    TQelObjRef NewAction() {
        return game.CreateObject(TableId::Actions, game.GetGameObject(), XmlId::GameActions, false);
    }
    TQelObjRef NewPart(const TQelObjRef& owner) {
        TQelObjRef made = game.CreateObject(TableId::ActionParts, owner, XmlId::ActionActionParts, false);
        made.SetInt(XmlId::ActionPartCommand, kSayPart, 0);
        return made;
    }
    TQelObjRef NewText(const std::string& text) {
        // An object owns the text of its name.
        const TQelObjRef holder = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        TQelObjRef made = holder.GetLink(XmlId::ObjectName);
        TTextRef(made).GetOrAddLanguageEntry(GetCurrentLanguage()).text = TUtf8String(text.c_str());
        return made;
    }
    // Passing false for use1 builds the text as if the part's first link had no name to show. The
    // two vectors are optional, and a test that calls this twice clears them in between.
    std::string PartText(std::vector<TextColorRange>* ranges = nullptr,
                         std::vector<TQelObjRef>* objects = nullptr, bool use1 = true) {
        return BuildActionPartText(part, use1, true, ranges, objects, nullptr).ToUtf8();
    }

    TQelObjRef action, bob, part;
};

// Two sources of braces are kept apart here. Segments written in a template run, and so do
// segments that a running segment returns, while braces that arrive with an object's name are
// turned into underscores before they can be taken for code.
TEST_F(GeneratedNamesTest, ActionLabelsRunTheirLuaSegmentsButNeverTheNamesPutIntoThem) {
    struct Case {
        const char* commandName;
        const char* label;
        const char* expected;
        const char* logged;
    };
    // A segment that returns nothing adds no text and logs an error; one without its closing brace
    // stays as written. In the last row string.char(123) and string.char(125) are the two braces,
    // so the segment yields "{return 1}", which is scanned again and becomes "1". A name such as
    // "A%command" goes in once per placeholder and its own %command is left alone.
    const Case cases[] = {
        {"Bob", "%command {return 'x'}", "Bob x", nullptr},
        {"Bob", "%command {x = 1}", "Bob ", "Invalid lua code {x = 1} for action label"},
        {"Bob", "%command {return 'x'", "Bob {return 'x'", nullptr},
        {"Bob", "%type:{return command:getName() .. '!'}", "0:Bob!", nullptr},
        {"{injected = 1 return 'y'}", "%command", "_injected = 1 return 'y'_", nullptr},
        {"A%command", "%command%command", "A%commandA%command", nullptr},
        {"Bob", "{return string.char(123) .. 'return 1' .. string.char(125)}", "1", nullptr},
    };
    for (const Case& c : cases) {
        // The recorder lives for one pass of the loop, so an error logged for one label can't
        // satisfy or spoil the check of the next.
        LogRecorder log(LOG_ERROR);
        bob.SetName(TUtf8String(c.commandName));
        SetLanguageText("LabelUse_Name", c.label);
        EXPECT_EQ(BuildActionName(action, nullptr).ToUtf8(), c.expected) << c.label;
        const std::vector<std::string> lines = log.Lines();
        if (c.logged)
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << c.label;
        else
            EXPECT_TRUE(lines.empty()) << c.label << ": " << (lines.empty() ? "" : lines.front());
    }
    // The name "{injected = 1 return 'y'}" would have set this global had it run as Lua, even if
    // the resulting text had looked right.
    EXPECT_EQ(Eval("injected"), "nil");
    EXPECT_EQ(Eval("command"), "nil"); // the globals are restored
}

TEST_F(GeneratedNamesTest, ApplyingANameIsOneUndoableSetName) {
    SetLanguageText("LabelUse_Name", "use %command");
    SetLanguageText("CmdActionModified%s", "Action %s modified");
    action.SetName(TUtf8String("old"));
    // The label is made from the name the action had before the change, hence "Action old
    // modified" although the action is already called "use Bob" when the command is read back.
    ApplyActionName(action, TCommand::kGroupLast, nullptr);
    EXPECT_EQ(action.GetName().ToStdString(), "use Bob");
    TCommand* command = Queue().GetCommand(Queue().GetCurrentIndex());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetDescription().ToUtf8(), "Action old modified");
    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(action.GetName().ToStdString(), "old");
}

// Placeholders inside a segment are filled in before the segment runs, so "%int1 {return %int1 *
// 2}" with 21 runs "return 21 * 2" and gives "21 42". Text that came from the data is not searched
// for placeholders again.
TEST_F(GeneratedNamesTest, PartPlaceholdersFillInButInsertedDataIsNotScannedAgain) {
    const std::string long76(76, 's');
    const std::string long121(121, 't');
    struct Case {
        const char* description;
        std::string linkName;
        std::string stringValue;
        int32_t number;
        std::string expected;
    };
    // A string value is cut after 75 characters and gets three dots, so 76 characters are the
    // shortest that show the cut. The link can be used in two ways: %link1 inserts its name, and
    // link1 is the object itself inside a segment, which is why the last row reads "Lamp Lamp".
    const Case cases[] = {
        {"%int1 {return %int1 * 2}", "L", "", 21, "21 42"},
        {"[%string]", "L", long76, 0, "[" + long76.substr(0, 75) + "...]"},
        {"%string", "L", "a%string", 0, "a%string"},
        {"%link1/%string", "x%link1{return 1}", "%link1", 0, "x%link1_return 1_/%link1"},
        {"%string {return '%int1'}", "L", "{return 2}", 5, "_return 2_ 5"},
        {"100%", "L", "", 0, "100%"},
        {"%link1 {return link1:getName()}", "Lamp", "", 0, "Lamp Lamp"},
    };
    // One linked object serves all rows and is renamed for each, so the link needs storing only
    // once.
    const TQelObjRef linked = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    part.StoreLink(XmlId::ActionPartLink, linked, false, false);
    for (const Case& c : cases) {
        SetLanguageText("PartSay_Name", c.description);
        linked.SetName(TUtf8String(c.linkName.c_str()));
        part.SetString(XmlId::ActionPartString, TUtf8String(c.stringValue.c_str()), 0);
        part.SetInt(XmlId::ActionPartInt, c.number, 0);
        EXPECT_EQ(PartText(), c.expected) << c.description;
    }

    SetLanguageText("PartSay_Name", "%text");
    // The same link field now leads to a text object, whose entry in the current language fills
    // %text. Its limit is 120 characters, unlike the 75 of a string value.
    part.StoreLink(XmlId::ActionPartLink, NewText(long121), false, false);
    EXPECT_EQ(PartText(), long121.substr(0, 120) + "...");
    part.StoreEmptyLink(XmlId::ActionPartLink, false);
    EXPECT_EQ(PartText(), "<empty>");
}

// The function returns the very segment that called it, so each replacement makes the same work
// again. Without a limit neither builder would return, and the test would hang instead of failing.
TEST_F(GeneratedNamesTest, ASegmentThatKeepsCallingItselfStopsAtTheBudget) {
    // Each value brings the segment back; the scan gives up after the budget, leaving text.
    ASSERT_TRUE(RunLuaString("function again() return '{return again()}' end"));
    SetLanguageText("PartSay_Name", "{return again()}");
    EXPECT_EQ(PartText(), "{return again()}");
    SetLanguageText("LabelUse_Name", "{return again()}");
    EXPECT_EQ(BuildActionName(action, nullptr).ToUtf8(), "{return again()}");
}

TEST_F(GeneratedNamesTest, LinkRangesAreByteOffsetsAndCarryTheirObjects) {
    SetLanguageText("PartSay_Name", "Gä %link1 – %link2 %path");
    const TQelObjRef linked = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    linked.SetName(TUtf8String("Äpfel"));
    part.StoreLink(XmlId::ActionPartLink, linked, false, false);
    // Only the file name of the path goes into the text; the folder is dropped.
    part.SetPath(XmlId::ActionPartPath, u"sounds\\knock.ogg", 0);
    std::vector<TextColorRange> ranges;
    std::vector<TQelObjRef> objects;
    const std::string text = PartText(&ranges, &objects);
    ASSERT_EQ(text, "Gä Äpfel – <none> knock.ogg");
    ASSERT_EQ(ranges.size(), 3u);
    // Ranges and objects run in parallel, one object for each range. A placeholder with nothing to
    // link to still adds an unset object, so that the indices stay matched.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(text.substr(ranges[0].start, ranges[0].end - ranges[0].start), "Äpfel");
    EXPECT_EQ(text.substr(ranges[1].start, ranges[1].end - ranges[1].start), "<none>");
    EXPECT_EQ(text.substr(ranges[2].start, ranges[2].end - ranges[2].start), "knock.ogg");
    EXPECT_EQ(objects[0], linked);
    EXPECT_FALSE(objects[1].IsSet());

    // Without the link's name the range still stands for the linked object.
    ranges.clear();
    objects.clear();
    EXPECT_EQ(PartText(&ranges, &objects, false), "Gä <none> – <none> knock.ogg");
    EXPECT_EQ(objects[0], linked);
}

// Two parts give two setName commands, marked as the first and last of a group. The group's own
// label sits on the first command, while the last keeps the label of its single rename, here with
// the new name "say 2".
TEST_F(GeneratedNamesTest, GeneratingPartNamesMakesOneGroup) {
    SetLanguageText("PartSay_Name", "say %int1");
    SetLanguageText("CmdActionPartNamesGenerated", "Part names generated");
    SetLanguageText("CmdActionPartModified%s", "Part %s");
    const TQelObjRef second = NewPart(action);
    second.SetInt(XmlId::ActionPartInt, 2, 0);
    const int32_t before = Queue().GetCurrentIndex();
    GenerateActionPartNames();
    ASSERT_EQ(Queue().GetCurrentIndex(), before + 2);
    TCommand* first = Queue().GetCommand(before + 1);
    TCommand* last = Queue().GetCommand(before + 2);
    EXPECT_EQ(first->GetGroupMark(), TCommand::kGroupFirst);
    EXPECT_EQ(first->GetDescription().ToUtf8(), "Part names generated");
    EXPECT_EQ(last->GetGroupMark(), TCommand::kGroupLast);
    EXPECT_EQ(last->GetDescription().ToUtf8(), "Part say 2");
    // This part never had its number set, so the placeholder reads 0.
    EXPECT_EQ(part.GetName().ToStdString(), "say 0");

    // No entry has the id 0, so there is no template to fill in.
    part.SetInt(XmlId::ActionPartCommand, 0, 0);
    EXPECT_EQ(PartText(), "");
}

// Sets up a character with one empty dialog. The tests hang parts and follow-up dialogs below it
// and read the numbers back from the parts' names.
class DialogNumbersTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        dialog = game.CreateObject(TableId::Dialogs, hero, XmlId::CharacterDialogs, false);
    }
    // The name is only a marker that renumbering should replace, so a part that was passed over
    // can be told by its old name. The text is what appears after the number.
    TQelObjRef AddPart(const TQelObjRef& owner, const std::string& text, const char* name) {
        TQelObjRef made = game.CreateObject(TableId::DialogParts, owner, XmlId::DialogDialogParts, false);
        made.SetName(TUtf8String(name));
        // A new part owns an empty text.
        TTextRef(made.GetLink(XmlId::DialogPartText)).GetOrAddLanguageEntry(GetCurrentLanguage()).text =
            TUtf8String(text.c_str());
        return made;
    }
    // The new dialog is owned by the part and fills its next-dialog link, so the numbers of its
    // parts begin with the number of that part.
    TQelObjRef FollowUp(const TQelObjRef& part) {
        return game.CreateObject(TableId::Dialogs, part, XmlId::DialogPartNextDialog, false);
    }
    static std::string Name(const TQelObjRef& object) { return object.GetName().ToStdString(); }

    TQelObjRef hero, dialog;
};

TEST_F(DialogNumbersTest, RenumberingSkipsTheExcludedPartAndDescends) {
    const std::string text80(80, 'e'), text81(81, 'f');
    const TQelObjRef a = AddPart(dialog, "Hello", "A");
    const TQelObjRef b = AddPart(dialog, "", "B");
    const TQelObjRef c = AddPart(dialog, text80, "C");
    const TQelObjRef d = AddPart(dialog, text81, "D");
    const TQelObjRef e = AddPart(dialog, "", "E");
    const TQelObjRef next = FollowUp(d);
    const TQelObjRef inner1 = AddPart(next, "", "x");
    const TQelObjRef inner2 = AddPart(next, "Bye", "y");

    // Leaving out b lets c take number 2 and d number 3, as if b were already gone, and the parts
    // below d follow with 3.1 and 3.2. A text of 80 characters is kept whole; one of 81 becomes 77
    // characters and three dots, which is 80 again. An empty text leaves the bare number without a
    // space after it.
    RenumberDialogParts(dialog, b.GetId());
    EXPECT_EQ(Name(a), "1. Hello");
    EXPECT_EQ(Name(b), "B");
    EXPECT_EQ(Name(c), "2. " + text80);
    EXPECT_EQ(Name(d), "3. " + text81.substr(0, 77) + "...");
    EXPECT_EQ(Name(e), "4.");
    EXPECT_EQ(Name(inner1), "3.1.");
    EXPECT_EQ(Name(inner2), "3.2. Bye");
    EXPECT_EQ(GetDialogPartNumber(inner2).ToUtf8(), "4.2."); // b counts again outside a renumbering
    // A follow-up dialog has the number of the part it belongs to, and the top dialog has none.
    EXPECT_EQ(GetDialogPartNumber(next).ToUtf8(), "4.");
    EXPECT_EQ(GetDialogPartNumber(dialog).ToUtf8(), "");
}

TEST_F(DialogNumbersTest, ANextDialogCycleEndsWithOneWarning) {
    const TQelObjRef a = AddPart(dialog, "", "A");
    const TQelObjRef next = FollowUp(a);
    const TQelObjRef inner = AddPart(next, "", "B");
    // This link closes the loop: dialog, a, next, inner and back to dialog. The walk has to notice
    // that it is already inside this dialog, or it would go down forever.
    inner.StoreLink(XmlId::DialogPartNextDialog, dialog, false, false);
    LogRecorder log(LOG_WARNING);
    RenumberDialogParts(dialog, TObjectId());
    EXPECT_EQ(Name(a), "1.");
    EXPECT_EQ(Name(inner), "1.1.");
    EXPECT_EQ(log.Lines().size(), 1u);
}

// With one part there is nothing to group, so the command has neither mark nor label. With two,
// the marks tie them together and the group's label sits on the last command, not on the first as
// with the action-part names.
TEST_F(DialogNumbersTest, GeneratingLayerNamesGroupsTwoOrMoreCommands) {
    SetLanguageText("CmdDialogLayerNamesGenerated", "Numbered");
    const TQelObjRef a = AddPart(dialog, "", "A");
    int32_t before = Queue().GetCurrentIndex();
    GenerateDialogLayerNames();
    ASSERT_EQ(Queue().GetCurrentIndex(), before + 1);
    EXPECT_EQ(Queue().GetCommand(before + 1)->GetGroupMark(), TCommand::kNoMark);
    EXPECT_TRUE(Queue().GetCommand(before + 1)->GetDescription().IsEmpty());

    const TQelObjRef b = AddPart(dialog, "", "B");
    before = Queue().GetCurrentIndex();
    GenerateDialogLayerNames();
    ASSERT_EQ(Queue().GetCurrentIndex(), before + 2);
    EXPECT_EQ(Queue().GetCommand(before + 1)->GetGroupMark(), TCommand::kGroupFirst);
    EXPECT_EQ(Queue().GetCommand(before + 2)->GetGroupMark(), TCommand::kGroupLast);
    EXPECT_EQ(Queue().GetCommand(before + 2)->GetDescription().ToUtf8(), "Numbered");
    EXPECT_EQ(Name(b), "2.");
    // This fixture has no TearDown of its own that clears the language texts, so the test removes
    // its label before later tests can see it.
    ClearLanguageTexts();
}

} // namespace
