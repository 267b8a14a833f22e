// The Lua language service in a script editor: colours, markers, occurrences, byte positions
// and known globals.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "LuaServiceTestSupport.h"
#include "lua/LuaState.h"

namespace {

using LuaLangInterfaceStrings = std::vector<std::string>;

// The number in each case picks the occurrence: the first a is the local's declaration, the second
// is its use inside f and so an upvalue. Names assigned in the script, such as x and f, count as
// known. print is unknown because neither an index nor a Lua state is attached. A line comment's
// token includes its line feed.
TEST_F(LuaServiceTest, ColoursTokensByWhatTheyAre) {
    Load("local a = 1\nfunction f(p) return a + p end\nprint(foo) x = 0x1F -- note\ny = x t = {} t.k = 'a'");
    const struct {
        const char* text;
        int n;
        const char* color;
    } cases[] = {
        {"local", 0, "keyword"},    {"a", 0, "foreground"},      {"=", 0, "keyword"},
        {"1", 0, "knownglobal"},    {"f", 0, "knownglobal"},     {"p", 0, "foreground"},
        {"a", 1, "upvalue"},        {"+", 0, "keyword"},         {"p", 1, "foreground"},
        {"print", 0, "unknown"},    {"foo", 0, "unknown"},       {"x", 0, "knownglobal"},
        {"0x1F", 0, "knownglobal"}, {"-- note\n", 0, "comment"}, {"x", 1, "knownglobal"},
        {"k", 0, "field"},          {"'a'", 0, "string"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorAt(c.text, c.n), c.color) << c.text << " " << c.n;
    EXPECT_TRUE(editor->markers.empty());
}

// One name for each source: print comes from the Lua state, fromProject from the index's assigned
// set, and nowhere from neither.
TEST_F(LuaServiceTest, GlobalsAreKnownFromTheIndexOrTheLuaState) {
    FakeProjectIndex index;
    index.assigned = {"fromProject"};
    Attach(&index);
    OpenLuaState();
    Load("print(fromProject, nowhere)");
    EXPECT_EQ(ColorAt("print"), "knownglobal");
    EXPECT_EQ(ColorAt("fromProject"), "knownglobal");
    EXPECT_EQ(ColorAt("nowhere"), "unknown");
    CloseLuaState();
}

TEST_F(LuaServiceTest, AnErroringIndexMetamethodMeansUnknownAndKeepsTheStack) {
    Attach();
    lua_State* state = OpenLuaState();
    ASSERT_EQ(luaL_dostring(state,
                            "defined = 1 setmetatable(_G, {__index = function(t, k) error('no ' .. k) end})"),
              LUA_OK);
    // A marker value on the stack: checking the height alone would miss a lookup that pops one
    // value and leaves another.
    lua_pushinteger(state, 7);
    const int height = lua_gettop(state);
    // missing isn't in the globals table, so the lookup runs the raising metamethod, and the error
    // must end inside the service. defined is found directly and doesn't reach the metamethod.
    EXPECT_FALSE(service->IsKnownGlobal("missing"));
    EXPECT_TRUE(service->IsKnownGlobal("defined"));
    EXPECT_EQ(lua_gettop(state), height);
    EXPECT_EQ(lua_tointeger(state, -1), 7);
    lua_settop(state, 0);
    CloseLuaState();
}

// In Lua a return ends its block, so the parser trips over y. The marker covers that one token,
// with the end position just past it.
TEST_F(LuaServiceTest, SyntaxErrorsBecomeOneWarningEach) {
    Load("x = 1\nreturn 1 y = 2");
    const size_t y = editor->GetText().find('y');
    EXPECT_EQ(Markers(),
              LuaLangInterfaceStrings{"warning " + std::to_string(y) + "-" + std::to_string(y + 1) +
                                      " mismatched input 'y' expecting <EOF>"});
    // The text before the error is still coloured.
    EXPECT_EQ(ColorAt("x"), "knownglobal");

    // At the end of input the marker lies on the last token.
    Load("x =");
    EXPECT_EQ(Markers().size(), 1u);
    // "x =" has its last token, '=', at byte 2, hence the range 2 to 3.
    EXPECT_EQ(editor->markers[0].start, 2u);
    EXPECT_EQ(editor->markers[0].end, 3u);

    // Extreme nesting must end in a single marker with its own message, not in exhausted stack.
    Load("x = " + std::string(5000, '('));
    EXPECT_EQ(Markers().size(), 1u);
    EXPECT_EQ(editor->markers[0].message, "nesting too deep");
}

// The umlaut takes two bytes. ColorAt matches a span to a token by equal start, so spans counted
// in characters would miss the tokens behind it and give "none".
TEST_F(LuaServiceTest, PositionsAreBytesAfterNonAsciiAndInvalidText) {
    Load("s = '\xc3\xa4' .. t\nu = v");
    const std::string& text = editor->GetText();
    EXPECT_EQ(ColorAt("t"), "unknown");
    EXPECT_EQ(ColorAt("'\xc3\xa4'"), "string");
    EXPECT_EQ(ColorAt("v"), "unknown");
    EXPECT_EQ(service->TokenAt(int32_t(text.find('t'))), service->TokenAt(int32_t(text.find('t'))));
    EXPECT_EQ(service->GetTokens()[size_t(service->TokenAt(int32_t(text.find('t'))))]->getText(), "t");

    // Stray bytes neither throw nor shift what follows them.
    Load("a = 1 \xff\xfe b = '\xc3' c = 2\n\x80 d = e");
    const std::string& stray = editor->GetText();
    EXPECT_EQ(ColorAt("b"), "knownglobal");
    EXPECT_EQ(ColorAt("c"), "knownglobal");
    EXPECT_EQ(ColorAt("e"), "unknown");
    // string::find counts bytes, which makes it the yardstick for the token's start index.
    EXPECT_EQ(service->GetTokens()[size_t(service->TokenAt(int32_t(stray.find('e'))))]->getStartIndex(),
              stray.find('e'));
}

// GetNameAt returns the name under a position and also replaces the scope marks, so each
// ScopeMarks call reads the result of the GetNameAt before it.
TEST_F(LuaServiceTest, HoverMarksOccurrences) {
    Load("function f(p)\n  if p then return p end\n  return 1\nend\nlocal a = {} a.b.c = 1 g = 1 print(g)");
    const std::string& text = editor->GetText();
    // A space: no name and no marks.
    EXPECT_EQ(service->GetNameAt(int32_t(text.find(' '))), "");
    EXPECT_TRUE(ScopeMarks().empty());

    EXPECT_EQ(service->GetNameAt(int32_t(text.rfind("end"))), "");
    // The last "end" closes the function: its two returns are marked with it, while the inner if
    // and its own end are not.
    EXPECT_EQ(ScopeMarks(), (LuaLangInterfaceStrings{"function", "return", "return", "end"}));

    EXPECT_EQ(service->GetNameAt(int32_t(text.find('p'))), "p");
    // The parameter and its two uses inside the function.
    EXPECT_EQ(ScopeMarks(), (LuaLangInterfaceStrings{"p", "p", "p"}));

    // The name reaches from the start of the path to the hovered part, so b gives a.b and leaves
    // out c.
    EXPECT_EQ(service->GetNameAt(int32_t(text.find("b.c"))), "a.b");
    EXPECT_EQ(service->GetNameAt(int32_t(text.rfind('g'))), "g");
    EXPECT_EQ(ScopeMarks(), (LuaLangInterfaceStrings{"g", "g"}));
    // Diagnostics survive hover.
    Load("x = = 1");
    service->GetNameAt(1);
    EXPECT_EQ(Markers().size(), 1u);
}

// The tokens lie at bytes 0 to 1 and 4 to 5. Positions 2 and 3 in the gap belong to the token
// after them, and 6 lies past the last one.
TEST_F(LuaServiceTest, TokenAtFindsTheFollowingTokenBetweenTokens) {
    Load("ab  cd");
    EXPECT_EQ(service->TokenAt(0), 0);
    EXPECT_EQ(service->TokenAt(2), 1);
    EXPECT_EQ(service->TokenAt(3), 1);
    EXPECT_EQ(service->TokenAt(5), 1);
    EXPECT_EQ(service->TokenAt(6), -1);
    // Reset drops the tokens, so even position 0 finds nothing.
    service->Reset();
    EXPECT_EQ(service->TokenAt(0), -1);
}

} // namespace
