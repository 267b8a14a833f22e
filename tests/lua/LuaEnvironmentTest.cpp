// The environment: globals of fields, tables and constants, folders, the error handler, the
// built-in name set, preloaded modules and the utf8 module.
#include <gtest/gtest.h>

#include "lua/ScriptRunners.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

using LuaEnvironmentTest = LuaGameTest;

TEST_F(LuaEnvironmentTest, FieldAndTableGlobals) {
    EXPECT_EQ(Eval("math.type(VSceneObjects)"), "float");
    // Lua's == ignores the subtype, so the integer written here equals the float global. The line
    // above is what pins the subtype.
    EXPECT_EQ(Eval("VSceneObjects == " + std::to_string(XmlId::SceneObjects)), "true");
    // Table ids are integers and join as "4"; a float would read "4.0".
    EXPECT_EQ(Eval("math.type(eScenes) .. ' ' .. eScenes"), "integer 4");
    EXPECT_EQ(Eval("eGame"), "-1");
    EXPECT_EQ(Eval("DIVIDING_POINT.x .. ',' .. DIVIDING_POINT.y"), "-10000,-10000");
    EXPECT_EQ(Eval("localAppDir"), "/home/player/.config/game");
    EXPECT_EQ(Eval("localResourcesDir"), "nil");
    EXPECT_EQ(Eval("game.tableId"), "-1");
    EXPECT_EQ(Eval("emptyObject.empty"), "true");
}

TEST_F(LuaEnvironmentTest, ScriptConstants) {
    // Constants are floats, so their text ends in ".0", and a change of subtype would show here.
    // Rows written with == compare the value alone. Each combined key modifier must equal the sum
    // of its left and right ones.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"math.type(eFadeIn)", "float"}, {"eFadeIn == 1", "true"}, {"eShiftUp", "9.0"}, {"eShiftDown", "10.0"},
        {"eEvtKeyDown", "1.0"}, {"eEvtKeyUp", "2.0"}, {"eEvtControllerKeyDown", "4.0"},
        {"eEvtControllerKeyUp", "5.0"}, {"eKeyModCtrl == eKeyModLCtrl + eKeyModRCtrl", "true"},
        {"eKeyModShift == eKeyModLShift + eKeyModRShift", "true"}, {"eKeyModAlt == eKeyModLAlt + eKeyModRAlt", "true"},
        {"eKeyModGui == eKeyModLGui + eKeyModRGui", "true"}, {"easeBackIn", "0.0"}, {"easeLinearInOut", "17.0"},
        {"easeNoneInOut", "20.0"}, {"easeQuadIn", "21.0"}, {"easeSineInOut", "32.0"}, {"eButtonGive", "2.0"},
        {"eButtonCommandInGroup", "6.0"}, {"eAlignCenteredWithLeftPos", "5.0"}, {"eAtEndOfScene", "32.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
}

// The set is a snapshot of the globals at the time of recording. A global made by a script stays
// out until RecordBuiltinGlobals runs again, so the check for false has to come before that call.
TEST_F(LuaEnvironmentTest, BuiltinNamesAreRecordedOnce) {
    EXPECT_TRUE(IsBuiltinGlobal(u"print"));
    EXPECT_TRUE(IsBuiltinGlobal(u"game"));
    EXPECT_TRUE(IsBuiltinGlobal(u"VSceneObjects"));
    EXPECT_TRUE(IsBuiltinGlobal(u"eScenes"));
    EXPECT_TRUE(IsBuiltinGlobal(u"Scenes"));
    EXPECT_TRUE(IsBuiltinGlobal(u"debugfunc"));
    EXPECT_TRUE(IsBuiltinGlobal(u"createSprite"));
    EXPECT_TRUE(IsBuiltinGlobal(u"particleSystem"));
    Run("scriptMadeThis = 1");
    EXPECT_FALSE(IsBuiltinGlobal(u"scriptMadeThis"));
    RecordBuiltinGlobals();
    EXPECT_TRUE(IsBuiltinGlobal(u"scriptMadeThis"));
}

TEST_F(LuaEnvironmentTest, ErrorHandlerReportsAndReturnsNothing) {
    LogRecorder log(LOG_INFO);
    // select('#') counts values, so "0" means that nothing at all comes back; a returned nil would
    // count as 1.
    EXPECT_EQ(Eval("select('#', debugfunc('bad thing'))"), "0");
    EXPECT_EQ(log.Matching("bad thing").size(), 1u);
    EXPECT_EQ(log.Matching("stack traceback:").size(), 1u);
}

TEST_F(LuaEnvironmentTest, PreloadedModulesNeedNoFiles) {
    // With both search paths empty, require can find no file, so each module below must already be
    // loaded or have a preloaded loader.
    Run("package.path = '' package.cpath = ''");
    EXPECT_EQ(Eval("type(require('socket').tcp)"), "function");
    EXPECT_EQ(Eval("require('socket.url').escape('a b')"), "a%20b");
    EXPECT_EQ(Eval("require('mime').b64('hi')"), "aGk=");
    EXPECT_EQ(Eval("type(require('ltn12').pump)"), "table");
    EXPECT_EQ(Eval("type(require('mobdebug'))"), "table");
}

TEST_F(LuaEnvironmentTest, Utf8ModuleCountsCharacters) {
    // Positions count characters: 'äö' in 'xxäöyy' is found at 3,4, where bytes would give 3,6.
    // charpos and next are the exception, pairing a byte offset with a code point: the third
    // character of 'aäb' starts at byte 4, as ä takes two, and b is 98. Only the first result
    // reaches the expected text, so select fetches a second one or the count. A failed match
    // returns one nil, but next after the last character returns nothing.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"utf8.len('äöü')", "3"},
        {"utf8.char(228, 8364)", "ä€"},
        {"utf8.sub('Grüße', 2, 4)", "rüß"},
        {"utf8.sub('Grüße', -2)", "ße"},
        {"utf8.sub('Grüße', 4, 2)", ""},
        {"utf8.upper('grüße ñ')", "GRÜßE Ñ"},
        {"utf8.lower('ÄÖÜ ΣΑ Жук')", "äöü σα жук"},
        {"utf8.reverse('añb')", "bña"},
        {"table.concat({utf8.byte('añb', 1, -1)}, ',')", "97,241,98"},
        {"utf8.byte('añb', 2)", "241"},
        {"table.concat({utf8.find('xxäöyy', 'äö')}, ',')", "3,4"},
        {"table.concat({utf8.find('xxäöyy', '[äö]+')}, ',')", "3,4"},
        {"table.concat({utf8.find('a.b', '.', 1, true)}, ',')", "2,2"},
        {"utf8.match('Grüße aus Köln', '(%a+)$')", "Köln"},
        {"utf8.match('key = wert', '(%w+)%s*=%s*(%w+)')", "key"},
        {"select(2, utf8.match('key = wert', '(%w+)%s*=%s*(%w+)'))", "wert"},
        {"utf8.match('ñandú', '()ú')", "5"},
        {"utf8.match('f(a(b)c)', '%b()')", "(a(b)c)"},
        {"utf8.match('THE (quick) fox', '%f[%a]%a+')", "THE"},
        {"select('#', utf8.match('abc', 'x'))", "1"},
        {"utf8.gsub('Grüße', 'ü', 'ue')", "Grueße"},
        {"select(2, utf8.gsub('aäaä', 'ä', '%0%0'))", "2"},
        {"utf8.gsub('aäaä', 'ä', '%0%0')", "aääaää"},
        {"utf8.gsub('hello world', '%w+', {hello = 'hallo'})", "hallo world"},
        {"utf8.gsub('abc', '%w', function(c) return c:upper() end)", "ABC"},
        {"utf8.gsub('abc', '', '-')", "-a-b-c-"},
        {"utf8.gsub('äbc', '.', 'x', 2)", "xxc"},
        {"(function() local t = {} for w in utf8.gmatch('ä bc ñ', '%S+') do t[#t + 1] = w end "
         "return table.concat(t, '|') end)()",
         "ä|bc|ñ"},
        {"table.concat({utf8.charpos('aäb', 3)}, ',')", "4,98"},
        {"table.concat({utf8.charpos('aäb', 2, 1)}, ',')", "4,98"},
        {"table.concat({utf8.next('aäb')}, ',')", "1,97"},
        {"table.concat({utf8.next('aäb', 1)}, ',')", "2,228"},
        {"select('#', utf8.next('aäb', 4))", "0"},
        {"utf8.width('a漢')", "3"},
        {"utf8.width(0x301)", "0"},
        {"utf8.escape('%228%{8364}%x41%u{42}%U+43%%')", "ä€ABC%"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
    // Broken patterns raise Lua errors instead of just failing to match. In the last case the
    // pattern has no captures, so '%2' in the replacement refers to nothing.
    EXPECT_NE(ErrorOf("utf8.find('a', '%')").find("malformed pattern"), std::string::npos);
    EXPECT_NE(ErrorOf("utf8.find('a', '[a')").find("missing ']'"), std::string::npos);
    EXPECT_NE(ErrorOf("utf8.gsub('a', 'a', '%2')").find("invalid capture index"), std::string::npos);
}

// Back-references to every kind of capture, judged against Lua's own string library.
TEST_F(LuaEnvironmentTest, Utf8BackReferencesMatchAsTheStringLibraryDoes) {
    // Runs the same function from utf8 and string under pcall and returns the common text, or both
    // joined by " <> " when they differ. Errors are compared too, message included. table.pack
    // keeps the count in n, so nil results are not lost, and tostring is needed because
    // table.concat refuses nil and booleans.
    Run("function both(name, ...) "
        "  local function show(...) local t = table.pack(...) "
        "    for i = 1, t.n do t[i] = tostring(t[i]) end return table.concat(t, ',') end "
        "  local function run(f, ...) return show(pcall(f, ...)) end "
        "  local a, b = run(utf8[name], ...), run(string[name], ...) "
        "  return a == b and a or (a .. ' <> ' .. b) end");
    // All subjects are ASCII, so character and byte positions agree and the two libraries can be
    // compared directly. '(ab)()%1' on 'xabab' matches from 2 to 5 with captures ab and 4. '(a%1)'
    // refers to a capture still open and a bare '%1' to none, which Lua reports as errors.
    const char* const cases[] = {
        "'find', 'abc', '()%1'",     "'match', 'abc', '()%1'",       "'gsub', 'abc', '()%1', 'x'",
        "'find', 'abcabc', '()b%1'", "'gsub', 'aab', '(a)%1', '%1'", "'find', 'xabab', '(ab)()%1'",
        "'find', 'abab', '(a)()%2'", "'find', 'abc', '(a%1)'",       "'find', 'abc', '%1'",
        "'gsub', 'abc', '()', '%1'", "'match', 'aXa', '(.)X%1'",     "'find', 'abc', '(a)%0'",
    };
    for (const char* arguments : cases) {
        const std::string result = Eval(std::string("both(") + arguments + ")");
        EXPECT_EQ(result.find("<>"), std::string::npos) << arguments << ": " << result;
    }
    // Agreement alone would also hold if both libraries raised the same error. These two lines fix
    // the outcome: the leading true is pcall's status, and a back-reference to a position capture
    // simply doesn't match, so find gives nil and gsub returns the text unchanged with a count of
    // 0.
    EXPECT_EQ(Eval("both('find', 'abc', '()%1')"), "true,nil");
    EXPECT_EQ(Eval("both('gsub', 'abc', '()%1', 'x')"), "true,abc,0");
}

} // namespace
