// Completion and call signatures of the Orvex service, driven by characters and keys pushed
// into a script editor: member, enumeration, case and name lists, the selection that follows
// the typed word, override skeletons, the signature bubble and when list and bubble close.
#include <gtest/gtest.h>

#include "OrvexServiceTestSupport.h"
#include "gui/core/KeyCodes.h"

namespace {

using OrvexCompletionStrings = std::vector<std::string>;

// Sends the whole stroke, press and release, where the Lua tests send the halves separately.
void OrvexCompletionPressTab(ScriptEditor& editor) {
    SendKey(editor, kKeyTab, {}, kEventKeyDown);
    SendKey(editor, kKeyTab, {}, kEventKeyUp);
}

// The '@' is the spot for a test's statement, inside a method with an Item and a Color parameter.
// Use has three overloads to be folded, and xa, XYa and xyb differ in case to test the matching.
const char* const kItemScript = "class Item {\n"
                                "  int count;\n"
                                "  void Use() {}\n"
                                "  void Use(int a) {}\n"
                                "  void Use(string s) {}\n"
                                "  int zeta() { return 1; }\n"
                                "  Item(int n) {}\n"
                                "}\n"
                                "enum Color { Red, Green }\n"
                                "class Main {\n"
                                "  int xa() { return 1; }\n"
                                "  int XYa() { return 2; }\n"
                                "  int xyb(int a, string b) { return a; }\n"
                                "  void Run(Item item, Color c) {\n"
                                "    @;\n"
                                "  }\n"
                                "}\n";

class OrvexCompletionTest : public OrvexServiceTest {
protected:
    // The item script with the statement at '@' and the caret put where its '|' was.
    void Statement(const std::string& statement) {
        if (orvex == nullptr) AttachOrvex();
        std::string text = kItemScript;
        text.replace(text.find('@'), 1, statement);
        // The script itself contains no '|', so the first one found belongs to the statement. A
        // statement without one makes erase throw.
        const size_t caret = text.find('|');
        text.erase(caret, 1);
        editor->ResetText(text);
        PutCaret(caret);
    }
    // The caret's line.
    std::string Line() const {
        const std::string& text = editor->GetText();
        // The search starts one byte before the caret, so that a caret standing on a line's
        // closing newline still finds its own line. Without a newline before it, npos + 1 gives 0,
        // the start of the text.
        const size_t start = text.rfind('\n', editor->carets[0].position - 1) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
};

// The three Use methods share one row that shows their number, and the constructor isn't listed.
// Members that Item doesn't declare itself, such as Assign and ToString, appear as well.
TEST_F(OrvexCompletionTest, APointListsTheClassMembersSortedWithOverloadsFolded) {
    Statement("item|");
    Type(".");
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    EXPECT_EQ(Listed(), (OrvexCompletionStrings{"Assign|void|4", "count|int|5", "Eq|bool|4", "Neq|bool|4",
                                                "Refcount|int|5", "ToString|string|4", "Use|3 overloads|4",
                                                "zeta|int|4"}));
    EXPECT_EQ(Chosen(), "Assign");
    // The typed name moves the selection; Tab puts the member in its place.
    Type("U");
    EXPECT_EQ(Chosen(), "Use");
    OrvexCompletionPressTab(*editor);
    // Just the typed "U" is replaced; the semicolon behind the caret stays.
    EXPECT_EQ(Line(), "    item.Use;");
    EXPECT_FALSE(orvex->GetPopup().IsShown());
}

TEST_F(OrvexCompletionTest, EnumerationValuesAfterAnEnumerationAndAfterACase) {
    Statement("c|");
    Type(".");
    const OrvexCompletionStrings rows = Listed();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Green|enum|1"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Red|enum|1"), rows.end());

    // Here the space after case opens the list, not a point.
    Statement("switch (c) { case| }");
    Type(" ");
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    // Stops at the wanted row, or when the list has closed, so that the keys don't go on to move
    // the caret.
    while (Chosen() != "Green" && orvex->GetPopup().IsShown())
        SendKey(*editor, kKeyDown);
    OrvexCompletionPressTab(*editor);
    // The value is inserted with its enumeration in front, as a case label has no point before it
    // to supply one.
    EXPECT_EQ(Line(), "    switch (c) { case Color.Green };");
    // A later member list has no prefix left over.
    Statement("c|");
    // Nothing is typed after the point, so the accepted row goes in as it stands and would show a
    // leftover "Color.".
    Type(".");
    SendKey(*editor, kKeyDown);
    OrvexCompletionPressTab(*editor);
    EXPECT_EQ(Line().find("Color"), std::string::npos) << Line();
}

// The list isn't narrowed to names with x: parameters, classes and keywords stay in it and typing
// just moves the selection. Ignoring case, "xy" would also fit XYa, which sorts ahead of xyb, so
// choosing xyb shows that case counts.
TEST_F(OrvexCompletionTest, TheListFollowsTheTypedNameCaseSensitively) {
    Statement("|");
    Type("x");
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    const OrvexCompletionStrings rows = Listed();
    for (const char* row : {"xa|int|4", "XYa|int|4", "xyb|int|4", "item|Item|3", "c|Color|3", "Item|class|0",
                            "Color|enum|1", "int|class|0", "var|keyword|1", "outlet|keyword|1"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
    EXPECT_EQ(Chosen(), "xa");
    Type("y");
    EXPECT_EQ(Chosen(), "xyb");
    // '(' is no letter or digit: the list closes.
    Type("(");
    EXPECT_FALSE(orvex->GetPopup().IsShown());
}

// The editor's owner watches its keys through the event filter (a code pane's Ctrl+F): the list
// takes what it handles and hands the owner the rest, also after it has closed.
TEST_F(OrvexCompletionTest, TheOwnersEventFilterKeepsSeeingTheKeysTheListDoesNotTake) {
    std::vector<uint32_t> seen;
    // Set before Statement attaches the service, so the service finds a filter already in place
    // and has to keep it working.
    editor->eventFilter = [&](Event* event) {
        if (event->type == kEventKeyDown) seen.push_back(event->key);
        return true;
    };
    Statement("|");
    Type("x");
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    // Forgets what typing the x may have recorded, so that the next check sees the Down key alone.
    seen.clear();
    SendKey(*editor, kKeyDown, {}, kEventKeyDown);
    EXPECT_TRUE(seen.empty()); // the list moved its selection
    SendKey(*editor, kKeyEscape, {}, kEventKeyDown);
    EXPECT_FALSE(orvex->GetPopup().IsShown());
    // Whether Escape itself reached the owner is left open; what counts is the key sent after the
    // list has closed.
    seen.clear();
    SendKey(*editor, kKeyF1 + 2, {}, kEventKeyDown);
    EXPECT_EQ(seen, std::vector<uint32_t>{uint32_t(kKeyF1 + 2)});
}

TEST_F(OrvexCompletionTest, TheListClosesWhenTheCaretLeavesTheWordOrANonLetterIsTyped) {
    Statement("|");
    Type("xa");
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    // The word is two letters long: two steps left reach its start, where the list stays, and the
    // third leaves the word.
    SendKey(*editor, kKeyLeft);
    SendKey(*editor, kKeyLeft);
    EXPECT_TRUE(orvex->GetPopup().IsShown());
    SendKey(*editor, kKeyLeft);
    EXPECT_FALSE(orvex->GetPopup().IsShown());

    Statement("|");
    Type("x");
    ASSERT_TRUE(orvex->GetPopup().IsShown());
    Type("_");
    EXPECT_FALSE(orvex->GetPopup().IsShown());
    // A digit doesn't open a closed list.
    Type("1");
    EXPECT_FALSE(orvex->GetPopup().IsShown());
}

// Run is virtual and gets a skeleton row; Plain isn't and gets none.
TEST_F(OrvexCompletionTest, AnOverrideSkeletonIsInsertedWithTheCaretInItsBody) {
    LoadOrvex("class Base { virtual void Run(int value) {} void Plain() {} }\n"
              "class Derived : Base {\n"
              "    \n"
              "  void Go() {}\n"
              "}\n");
    // Finds the line of four blanks, the first spot where four blanks meet a line end, and puts
    // the caret behind them.
    const size_t line = editor->GetText().find("    \n");
    PutCaret(line + 4);
    Type("R");
    const OrvexCompletionStrings rows = Listed();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Run (Create Override)||3"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Plain (Create Override)||3"), rows.end());
    while (Chosen() != "Run (Create Override)" && orvex->GetPopup().IsShown())
        SendKey(*editor, kKeyDown);
    OrvexCompletionPressTab(*editor);
    const std::string inserted = "    override void Run(int value)\n    {\n      \n    }";
    EXPECT_EQ(editor->GetText().substr(line, inserted.size()), inserted);
    // The body's blank line is indented by six, two more than the method, and the caret goes to
    // its end, ready for typing.
    EXPECT_EQ(editor->carets[0].position, line + inserted.find("      \n") + 6);
}

// The label and the text differ from an override: the skeleton for an interface method has no
// override keyword.
TEST_F(OrvexCompletionTest, AnInterfaceOffersImplementationSkeletons) {
    LoadOrvex("interface IShow { void Show(int times); }\n"
              "class Shown : IShow {\n"
              "  \n"
              "}\n");
    const size_t line = editor->GetText().find("  \n");
    PutCaret(line + 2);
    Type("S");
    while (Chosen() != "Show (Create Implementation)" && orvex->GetPopup().IsShown())
        SendKey(*editor, kKeyDown);
    // The loop also ends when the list closes, so the row is checked before Tab is sent.
    ASSERT_EQ(Chosen(), "Show (Create Implementation)");
    OrvexCompletionPressTab(*editor);
    const std::string inserted = "  void Show(int times)\n  {\n    \n  }";
    EXPECT_EQ(editor->GetText().substr(line, inserted.size()), inserted);
}

// The closing parenthesis is already in each statement, so the caret stays inside the call.
// Overloads take one line each, here the last declared first, and a constructor reads as a call of
// new that returns its class.
TEST_F(OrvexCompletionTest, AnOpeningParenthesisOrACommaShowsTheCallsSignatures) {
    const struct {
        const char* statement;
        const char* typed;
        const char* bubble;
    } cases[] = {
        {"xyb|)", "(", "int Main.xyb(int a, string b)"},
        {"xyb(1|)", ",", "int Main.xyb(int a, string b)"},
        {"item.Use|)", "(", "void Item.Use(string s)\nvoid Item.Use(int a)\nvoid Item.Use()"},
        {"var made = new Item|)", "(", "Item new Item(int n)"},
    };
    for (const auto& c : cases) {
        Statement(c.statement);
        Type(c.typed);
        EXPECT_TRUE(orvex->IsBubbleShown()) << c.statement;
        EXPECT_EQ(orvex->GetSignatureText(), c.bubble) << c.statement;
        // Inside the parentheses the bubble stays; past them it closes.
        SendKey(*editor, kKeyRight);
        EXPECT_TRUE(orvex->IsBubbleShown()) << c.statement;
        SendKey(*editor, kKeyEnd);
        EXPECT_FALSE(orvex->IsBubbleShown()) << c.statement;
    }
    // A bubble and a list still open go with the root.
    Statement("xyb|)");
    Type("(");
    Type("xy");
    EXPECT_TRUE(orvex->IsBubbleShown());
    EXPECT_TRUE(orvex->GetPopup().IsShown());
}

// Empty text offers neither a list for a point nor a bubble for a parenthesis.
TEST_F(OrvexCompletionTest, NothingIsOfferedWhereTheTreeHasNoNode) {
    LoadOrvex("");
    Type(".");
    EXPECT_FALSE(orvex->GetPopup().IsShown());
    Type("(");
    EXPECT_FALSE(orvex->IsBubbleShown());
    // A comment is no expression: its point lists nothing.
    LoadOrvex("// note");
    PutCaret(editor->GetText().size());
    Type(".");
    EXPECT_FALSE(orvex->GetPopup().IsShown());
}

} // namespace
