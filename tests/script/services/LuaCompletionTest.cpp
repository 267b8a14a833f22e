// Completion and typing aids of the Lua service, driven by keys and characters pushed into a
// script editor: the popup's key protocol, name and member completion, acceptance, Enter.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "LuaServiceTestSupport.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ScrollPane.h"
#include "lua/LuaState.h"
#include "script/services/AutocompleteData.h"
#include "tests/lua/LuaTestGame.h"

namespace {

using LuaCompletionStrings = std::vector<std::string>;

bool Contains(const LuaCompletionStrings& rows, const std::string& text) {
    return std::find(rows.begin(), rows.end(), text) != rows.end();
}

// Sends one half of a Tab stroke, so that a test can look at the text between press and release.
void LuaCompletionPressTab(ScriptEditor& editor, uint32_t type) {
    SendKey(editor, kKeyTab, {}, type);
}

// Three sources meet in one list here: names from the index, globals of the open Lua state
// (package and pairs are in no index name) and the keywords.
TEST_F(LuaServiceTest, ALetterOffersGlobalsAndKeywordsSortedRegardlessOfCase) {
    FakeProjectIndex index;
    index.names = {"print", "Project", "project", "zed"};
    Attach(&index);
    OpenLuaState();
    Load("");
    Type("p");
    ASSERT_TRUE(service->GetPopup().IsShown());
    const LuaCompletionStrings rows = Rows();
    // print is both an index name and a Lua global, yet it gets one row. Project and project
    // differ in case and keep a row each.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "print"), 1);
    EXPECT_TRUE(Contains(rows, "Project") && Contains(rows, "project") && Contains(rows, "zed") &&
                Contains(rows, "pairs"));
    EXPECT_TRUE(Contains(rows, "function") && Contains(rows, "goto"));
    EXPECT_FALSE(Contains(rows, "nil"));
    // The order is checked on an upper-case copy, because plain byte order would want Project
    // ahead of print.
    LuaCompletionStrings upper = rows;
    for (std::string& row : upper)
        for (char& c : row)
            c = char(std::toupper(uint8_t(c)));
    EXPECT_TRUE(std::is_sorted(upper.begin(), upper.end()));
    // The selection goes to the first row that begins with the typed text: PACKAGE sorts ahead of
    // PAIRS and PRINT. With "pr" it is print, since PRINT sorts ahead of PROJECT.
    EXPECT_EQ(Selected(), "package");
    Type("r");
    EXPECT_EQ(Selected(), "print");
    // Tab pressed is swallowed; released, it replaces "pr" by the entry.
    LuaCompletionPressTab(*editor, kEventKeyDown);
    EXPECT_EQ(editor->GetText(), "pr");
    LuaCompletionPressTab(*editor, kEventKeyUp);
    EXPECT_EQ(editor->GetText(), "print");
    EXPECT_EQ(editor->carets[0].position, 5u);
    EXPECT_FALSE(service->GetPopup().IsShown());
    CloseLuaState();
}

// One long session in which each step starts from the text and popup state the previous one left,
// so the steps can't be reordered freely.
TEST_F(LuaServiceTest, ThePopupKeyProtocol) {
    Load("x");
    PutCaret(1);
    // Hidden: Tab reaches the text box.
    LuaCompletionPressTab(*editor, kEventKeyDown);
    EXPECT_NE(editor->GetText(), "x");

    Load("");
    Type("w");
    ASSERT_TRUE(service->GetPopup().IsShown());
    // With no index and no Lua state attached, the neighbours here are keywords: until comes just
    // before while.
    EXPECT_EQ(Selected(), "while");
    // Up and Down move the selection, never the caret.
    SendKey(*editor, kKeyUp);
    EXPECT_EQ(Selected(), "until");
    SendKey(*editor, kKeyDown);
    EXPECT_EQ(Selected(), "while");
    EXPECT_EQ(editor->carets[0].position, 1u);
    EXPECT_EQ(editor->GetText(), "w");
    // '$' is typed and closes the popup; digits and '_' open nothing.
    Type("$");
    EXPECT_EQ(editor->GetText(), "w$");
    EXPECT_FALSE(service->GetPopup().IsShown());
    // The characters go in one at a time, and a letter right after '_' opens the list again, so
    // '_' ends a word for completion although Lua allows it in names.
    Type(" 1_");
    EXPECT_FALSE(service->GetPopup().IsShown());
    Type("a");
    EXPECT_TRUE(service->GetPopup().IsShown());
    Type("_");
    EXPECT_FALSE(service->GetPopup().IsShown());
    // Escape closes.
    Type(" b");
    ASSERT_TRUE(service->GetPopup().IsShown());
    SendKey(*editor, kKeyEscape);
    EXPECT_FALSE(service->GetPopup().IsShown());
    // A text loaded in place of the typed one (another script) closes the popup, also where
    // the caret falls inside the new text's first token.
    Load("");
    Type("pri");
    ASSERT_TRUE(service->GetPopup().IsShown());
    EXPECT_TRUE(root.HasLayer(service->GetPopup().GetPane()));
    Load("-- another script's comment\nx = 1");
    EXPECT_FALSE(service->GetPopup().IsShown());
    EXPECT_FALSE(root.HasLayer(service->GetPopup().GetPane()));
    // This is the text the typing above had built up, nine bytes long, so the caret stands at its
    // end.
    Load("w$ 1_a_ b");
    PutCaret(9);
    // A service that goes while its popup is open takes the popup off the root.
    Type(" c");
    ASSERT_TRUE(service->GetPopup().IsShown());
    // The pane's address is taken before the reset, because the editor owns the service and the
    // popup can't be asked once it is gone. From the reset on, the fixture's service pointer
    // dangles and must not be used.
    const Component* pane = service->GetPopup().GetPane();
    EXPECT_TRUE(root.HasLayer(pane));
    editor->languageService.reset();
    EXPECT_FALSE(root.HasLayer(pane));
}

// Each case shows a popup with one made-up entry, so the result depends just on the text before
// the caret. An entry that is no Lua name takes the bracket form, which also swallows the point:
// "t.ab" with a-b loses ".ab" and gains ["a-b"]. Quotes inside the entry are escaped. The typed
// word reaches back to '_' or a space, so "ab_" is kept whole.
TEST_F(LuaServiceTest, AcceptanceKeepsWhatIsNotPartOfTheWord) {
    const struct {
        const char* text;
        const char* entry;
        const char* result;
    } cases[] = {
        {"ab_", "print", "ab_print"},  {"x ", "print", "x print"},
        {"t.", "a b", "t[\"a b\"]"},   {"t.", "say \"hi\"", "t[\"say \\\"hi\\\"\"]"},
        {"t.ab", "a-b", "t[\"a-b\"]"}, {"", "x*y", "[\"x*y\"]"},
        {"pri", "print", "print"},
    };
    for (const auto& c : cases) {
        Load(c.text);
        PutCaret(editor->GetText().size());
        service->GetPopup().Show({{c.entry, "field", kCompletionLocal, {}}});
        // The release alone accepts; no press has to come before it.
        LuaCompletionPressTab(*editor, kEventKeyUp);
        EXPECT_EQ(editor->GetText(), c.result) << c.text;
        EXPECT_EQ(editor->carets[0].position, editor->GetText().size()) << c.text;
    }
}

TEST_F(LuaServiceTest, TheEditorsEditListenersSeeTheAcceptedEdit) {
    Load("x = pri");
    PutCaret(7);
    LuaCompletionStrings changes;
    // Writes each change as sign, position and text, so that one comparison covers both content
    // and order.
    editor->editListeners.push_back([&](const TextChange& change) {
        changes.push_back((change.removed ? "-" : "+") + std::to_string(change.position) + " " + change.text);
    });
    service->GetPopup().Show({{"print", "global", kCompletionClass, {}}});
    LuaCompletionPressTab(*editor, kEventKeyUp);
    EXPECT_EQ(editor->GetText(), "x = print");
    // Acceptance is a removal followed by an insertion, both at byte 4, where the word after "x =
    // " starts.
    EXPECT_EQ(changes, (LuaCompletionStrings{"-4 pri", "+4 print"}));
    // Any colour but "none" shows that the new token was analysed and coloured after the edit; it
    // is unknown because neither index nor Lua state is attached.
    EXPECT_EQ(ColorAt("print"), "unknown");
}

TEST_F(LuaServiceTest, AClickInsertsTheRowAndGivesTheFocusBack) {
    Load("");
    Type("r");
    ASSERT_TRUE(service->GetPopup().IsShown());
    const LuaCompletionStrings rows = Rows();
    const auto until = std::find(rows.begin(), rows.end(), "until");
    ASSERT_NE(until, rows.end());
    // A click makes the row the only selection.
    service->GetPopup().GetListBox()->ClearSelection();
    // Rows() follows the order of the entries, so the offset in it is also the list box's row. The
    // typed "r" is replaced although until doesn't begin with it.
    service->GetPopup().GetListBox()->ToggleSelection(until - rows.begin(), true);
    EXPECT_EQ(editor->GetText(), "until");
    EXPECT_TRUE(editor->HasFocus());
    EXPECT_FALSE(service->GetPopup().IsShown());
}

// The index knows fromIndex and x as children of t, the script assigns x and y, and the shared x
// is listed once.
TEST_F(LuaServiceTest, MembersFromTheScriptAndTheIndex) {
    FakeProjectIndex index;
    index.children["t"] = {"fromIndex", "x"};
    Attach(&index);
    Load("t = {} t.x = 1 t.y = 2\n");
    PutCaret(editor->GetText().size());
    Type("t.");
    ASSERT_TRUE(service->GetPopup().IsShown());
    EXPECT_EQ(Rows(), (LuaCompletionStrings{"fromIndex", "x", "y"}));
    EXPECT_EQ(service->GetPopup().GetEntries()[1].detail, "field");
    Type("y");
    EXPECT_EQ(Selected(), "y");
    // A space after a name runs member completion too; nothing found keeps the popup closed.
    Type(" unknownName ");
    EXPECT_FALSE(service->GetPopup().IsShown());
}

// In these cases two tabs turn into four spaces, so a tab counts as two columns. A brace that
// starts its line adds two columns, while one that ends an assignment adds none.
TEST_F(LuaServiceTest, EnterIndentsLikeThePreviousLine) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"\t\tx = 1", "\t\tx = 1\n    "},
        {"  {", "  {\n    "},
        {"  t = {", "  t = {\n  "},
        {"x", "x\n"},
    };
    for (const auto& c : cases) {
        Load(c.text);
        PutCaret(editor->GetText().size());
        TypeUnit(*editor, 13);
        EXPECT_EQ(editor->GetText(), c.result) << c.text;
        EXPECT_EQ(editor->carets[0].position, editor->GetText().size());
    }
    // With no line before it, Enter must not invent an indent.
    Load("");
    TypeUnit(*editor, 13);
    EXPECT_EQ(editor->GetText().find(' '), std::string::npos);
}

TEST(AutocompleteIcons, FollowTheUiScale) {
    // The scale is set for the whole process, so the test puts 1.0 back at its end for the tests
    // that follow.
    SetUiScale(1.0f);
    EXPECT_EQ(AutocompleteData(nullptr).IconOf(kCompletionLocal), "autocompl/local.png");
    SetUiScale(1.25f);
    EXPECT_EQ(AutocompleteData(nullptr).IconOf(kCompletionVariable), "autocompl/var.svg");
    SetUiScale(1.0f);
}

// Needs the game of one fixture and the editor of another. Both derive from testing::Test, so the
// editor fixture is held as a member instead of being a second base.
class LuaGameCompletion : public LuaGameTest {
protected:
    void SetUp() override {
        LuaGameTest::SetUp();
        editing = std::make_unique<Editing>();
        // The game must be set up before this, as the service receives its address.
        editing->Attach(nullptr, &game);
    }
    void TearDown() override {
        // The service goes first, while the game it was given still stands.
        editing.reset();
        LuaGameTest::TearDown();
    }
    // Lifts the protected members of LuaServiceTest to public, so that the outer fixture can use
    // them. LuaServiceTest does its work in its constructor, which matters because SetUp isn't
    // called on this object.
    struct Editing : LuaServiceTest {
        using LuaServiceTest::Attach;
        using LuaServiceTest::editor;
        using LuaServiceTest::Load;
        using LuaServiceTest::PutCaret;
        using LuaServiceTest::Rows;
        using LuaServiceTest::service;
        using LuaServiceTest::Type;
        // testing::Test leaves this pure virtual; without a body the struct couldn't be created.
        void TestBody() override {}
    };
    // The text is loaded as a whole and just the point is typed, so member completion runs once,
    // on the expression before it.
    LuaCompletionStrings MembersAfter(const std::string& text) {
        editing->Load(text);
        editing->PutCaret(text.size());
        editing->Type(".");
        return editing->Rows();
    }
    std::unique_ptr<Editing> editing;
};

TEST_F(LuaGameCompletion, EngineObjectsAndTables) {
    const LuaCompletionStrings gameMembers = MembersAfter("game");
    for (const char* fixed :
         {"id", "empty", "tableId", "name", "order", "parent", "parentField", "CurrentScene"})
        EXPECT_TRUE(Contains(gameMembers, fixed)) << fixed;
    const LuaCompletionStrings scenes = MembersAfter("Scenes");
    EXPECT_TRUE(Contains(scenes, "Hall") && Contains(scenes, "Cellar"));
    const LuaCompletionStrings objects = MembersAfter("Scenes.Hall");
    EXPECT_TRUE(Contains(objects, "name"));
    // A raising index metamethod ends the Lua part; the stack keeps its height.
    Run("bad = setmetatable({}, {__index = function() error('no') end})");
    // The height is taken after the setup script, so a difference can only come from the
    // completion, whose lookup of bad.x raises an error.
    const int height = lua_gettop(state);
    MembersAfter("bad.x");
    EXPECT_FALSE(editing->service->GetPopup().IsShown());
    EXPECT_EQ(lua_gettop(state), height);
}

} // namespace
