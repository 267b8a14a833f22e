// The argument parser through a probe command: counting, flags tables, kinds and the messages
// of every refusal, and the conversion of variants.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "lua/TScriptValue.h"
#include "script/commands/CommandRegistry.h"
#include "script/commands/LuaArgumentConversion.h"
#include "script/commands/TArgSyntax.h"
#include "script/commands/TCommand.h"
#include "tests/platform/LogRecorder.h"
#include "tests/script/commands/CommandTestGame.h"

namespace {

// Calls two small commands from Lua and checks how the parser read their arguments. Each command
// turns the values it got into text with Describe and leaves it in the global string parsed, which
// the tests compare after the call. A refused call does not get as far as Run, so there the error
// text, the log and an untouched parsed are the evidence. The last two tests use TArgParser
// directly on values left on the Lua stack.
std::string Describe(const TScriptValue& value) {
    switch (value.GetKind()) {
    case TScriptValue::kBool:
        return value.GetBool() ? "true" : "false";
    case TScriptValue::kInt:
        return "int " + std::to_string(value.GetInt());
    case TScriptValue::kNumber:
        // std::to_string writes six decimals, so 7 shows as "float 7.000000".
        return "float " + std::to_string(value.GetNumber());
    case TScriptValue::kString:
        return "'" + value.GetString().ToUtf8() + "'";
    case TScriptValue::kObject:
        // An object argument given as '' is accepted and yields a reference that is not set, which
        // is why this is asked before the name is read.
        return value.GetObject().IsSet() ? "object " + std::string(value.GetObject().GetName().CStr())
                                         : "empty object";
    default:
        // The remaining kinds show just their number, so the expected texts in the variant test
        // depend on the order of the kind constants.
        return "kind " + std::to_string(value.GetKind());
    }
}

// Shared by both commands and not reset between tests. A test that wants to see that Run was not
// reached puts its own text here first.
std::string parsed;

// probe(text, [count], [target], [{flags=1, clr|clear=bool, v|volume=int}]) records what the
// parser holds.
class CmdProbe : public TCommand {
public:
    static constexpr char kName[] = "probe";
    static void BuildSyntax(TArgSyntax& syntax) {
        syntax.AddArgument(TScriptValue::kString, true);
        syntax.AddArgument(TScriptValue::kInt, false);
        syntax.AddArgument(TScriptValue::kObject, false);
        syntax.AddFlag(u"clr", u"clear", TScriptValue::kBool, false);
        syntax.AddFlag(u"v", u"volume", TScriptValue::kInt, false);
    }
    // The text lists the arguments in order and then the flags, volume before clear, whatever
    // order the call used. Arguments left out or given as trailing nils add nothing, since
    // GetArgument returns false at the first position that holds no value.
    bool Run() override {
        parsed.clear();
        TScriptValue value;
        for (unsigned i = 0; parser.GetArgument(i, &value); ++i)
            parsed += Describe(value) + ";";
        // One flag is fetched by its long name and the other by its short one, so both ways of
        // lookup are used.
        if (parser.GetFlagArgument(u"volume", &value)) parsed += "volume " + Describe(value) + ";";
        if (parser.GetFlagArgument(u"clr", &value)) parsed += "clear " + Describe(value) + ";";
        return Execute();
    }
    bool Execute() override { return true; }
};

// variant(value) records the kind the parser chose.
class CmdVariant : public TCommand {
public:
    static constexpr char kName[] = "variant";
    static void BuildSyntax(TArgSyntax& syntax) { syntax.AddArgument(kArgVariant, true); }
    bool Run() override {
        TScriptValue value;
        parser.GetArgument(0, &value);
        parsed = Describe(value);
        return true;
    }
    bool Execute() override { return true; }
};

class ArgParserTest : public CommandGameTest {
protected:
    void SetUp() override {
        CommandGameTest::SetUp();
        // Binding needs the Lua state, so the base class is set up first.
        BindCommand(state, CmdProbe::kName, CommandThunk<CmdProbe>, CmdProbe::BuildSyntax);
        BindCommand(state, CmdVariant::kName, CommandThunk<CmdVariant>, CmdVariant::BuildSyntax);
    }
};

// Each row has either parsed or logged, and that decides which checks run. An int argument drops
// the fraction, 2.5 to 2, and stops at the int limit, 1e12 to 2147483647. A table counts as flags
// by having the key flags, even with the value false; {v=2} lacks it, is taken as argument 2 and
// is refused as no int. If both names of a flag are given, the long one wins.
TEST_F(ArgParserTest, CallsAndTheirParsedValuesOrRefusals) {
    struct Case {
        const char* call;
        const char* parsed; // on success
        const char* logged; // the reason of a refusal
    } const cases[] = {
        {"probe('a', nil, nil)", "'a';", nullptr},
        {"probe('a', 7)", "'a';int 7;", nullptr},
        {"probe('a', 2.5)", "'a';int 2;", nullptr},
        {"probe('a', 1e12)", "'a';int 2147483647;", nullptr},
        {"probe('a', 1, '')", "'a';int 1;empty object;", nullptr},
        {"probe('a', 1, 'Scenes[Hall]')", "'a';int 1;object Hall;", nullptr},
        {"probe('a', 1, Scenes.Hall)", "'a';int 1;object Hall;", nullptr},
        {"probe('a', {flags=1, v=3})", "'a';volume int 3;", nullptr},
        {"probe('a', {flags=1, volume=4, v=3, clr=true})", "'a';volume int 4;clear true;", nullptr},
        {"probe('a', {flags=false, v=2})", "'a';volume int 2;", nullptr},
        {"probe()", nullptr, "Command has too few arguments."},
        {"probe(nil, 1)", nullptr, "Wrong argument type for Argument #1 (expected string)"},
        {"probe({flags=1})", nullptr, "Command has too few arguments, flags found instead of Argument #1."},
        {"probe('a', {flags=1}, 3)", nullptr, "Flags must be last parameter."},
        {"probe('a', 1, '', 4)", nullptr, "Command has more arguments than defined in command syntax."},
        {"probe(5)", nullptr, "Wrong argument type for Argument #1 (expected string)"},
        {"probe('a', {v=2})", nullptr, "Wrong argument type for Argument #2 (expected int)"},
        {"probe('a', 1, 'Scenes[Nowhere]')", nullptr,
         "Wrong argument type for Argument #3 (expected qelobject)"},
        {"probe('a', 1, {})", nullptr, "Wrong argument type for Argument #3 (expected qelobject)"},
        {"probe('a', {flags=1, volume='x'})", nullptr, "Wrong argument type for Flag volume (expected int)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // This text survives a refused call and so proves that Run was not entered.
        parsed = "not run";
        // A recorder for each row keeps the messages of one call out of the count of the next.
        LogRecorder log;
        const std::string error = ErrorOf(c.call);
        if (c.parsed) {
            EXPECT_EQ(error, "ok");
            EXPECT_EQ(parsed, c.parsed);
            continue;
        }
        // Lua gets the same general error for each refusal; the exact reason goes to the log.
        EXPECT_EQ(error, "Invalid syntax for command probe");
        EXPECT_EQ(parsed, "not run");
        EXPECT_EQ(log.Matching(c.logged).size(), 1u);
    }
}

// The failed path lookup logs its own line naming the path, and the parser's type message follows.
// The order matters to a reader of the log: cause first, then consequence.
TEST_F(ArgParserTest, UnresolvablePathWarnsBeforeTheRefusal) {
    LogRecorder log;
    EXPECT_EQ(ErrorOf("probe('a', 1, 'Scenes[Nowhere]')"), "Invalid syntax for command probe");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
    EXPECT_EQ(lines[1], "Wrong argument type for Argument #3 (expected qelobject)");
}

TEST_F(ArgParserTest, ForeignUserdataRaisesTheObjectTypeError) {
    const std::string error = ErrorOf("probe('a', 1, io.stdout)");
    // A userdata of another type raises its own Lua error, in place of the parser's general syntax
    // message.
    EXPECT_NE(error.find("Quelvarine.TQuelvarineObject expected, got FILE*"), std::string::npos) << error;
    EXPECT_EQ(parsed.find("object"), std::string::npos);
}

// The parser's lookup of the key flags honours metamethods, so script code can run and raise in
// the middle of parsing. Level 0 adds no position to the message, so the caller sees exactly "no
// flags", which also shows which key was asked for first.
TEST_F(ArgParserTest, RaisingMetamethodOfAFlagsTableEndsTheCall) {
    const std::string error =
        ErrorOf("probe('a', setmetatable({}, {__index = function(t, k) error('no ' .. k, 0) end}))");
    EXPECT_EQ(error, "no flags");
}

// A variant argument has no fixed kind, so the value decides. Numbers become floats, even 7.
// Tables are told apart by their keys: x and y give kind 4, with width and height kind 5. A list
// takes its kind from what its elements are. An empty table, or a list holding one, gives kind 0,
// and the call still succeeds.
TEST_F(ArgParserTest, VariantsTakeTheirKindFromTheValue) {
    const struct {
        const char* value;
        const char* parsed;
    } cases[] = {
        {"7", "float 7.000000"},
        {"true", "true"},
        {"'t'", "'t'"},
        {"Scenes.Hall", "object Hall"},
        {"{x=1, y=2}", "kind 4"},
        {"{x=1, y=2, width=3, height=4}", "kind 5"},
        {"{path='p.png'}", "kind 8"},
        {"{text='t', sound=''}", "kind 10"},
        {"{1.5, 2}", "kind 12"},
        {"{true}", "kind 20"},
        {"{'a'}", "kind 15"},
        {"{Scenes.Hall}", "kind 18"},
        {"{{x=1, y=2}}", "kind 13"},
        {"{{x=1, y=2, width=1, height=1}}", "kind 14"},
        {"{{path='p'}}", "kind 17"},
        {"{{text='t', sound=''}}", "kind 19"},
        {"{}", "kind 0"},
        {"{{}}", "kind 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ErrorOf(std::string("variant(") + c.value + ")"), "ok");
        EXPECT_EQ(parsed, c.parsed);
    }
}

TEST_F(ArgParserTest, FlagLookupByShortAndLongNames) {
    TArgSyntax syntax;
    CmdProbe::BuildSyntax(syntax);
    TArgParser parser;
    // The parser reads the whole stack as the call's arguments, so it has to be empty before the
    // chunk leaves its two results there.
    lua_settop(state, 0);
    luaL_dostring(state, "return 'a', {flags=1, v=9}");
    ASSERT_TRUE(parser.ParseLuaArguments(state, &syntax));
    // The lookups below work on an empty stack, so the parser must hold the values itself and not
    // read them from Lua later.
    lua_settop(state, 0);
    EXPECT_EQ(parser.FindFlagArgument(u"v")->GetInt(), 9);
    EXPECT_EQ(parser.FindFlagArgument(u"volume")->GetInt(), 9);
    wxString name;
    // Positions count the flags that were given, not those defined: volume is defined second but
    // is number 0 here, and position 1 is already out of range.
    EXPECT_TRUE(parser.GetFlagName(0, name));
    EXPECT_EQ(name, u"volume");
    LogRecorder log;
    // All three lookups give null, but just the undefined short name x is logged; a long name that
    // is unknown or was not given stays silent.
    EXPECT_EQ(parser.FindFlagArgument(u"x"), nullptr);
    EXPECT_EQ(parser.FindFlagArgument(u"clear"), nullptr); // defined, not given
    EXPECT_EQ(parser.FindFlagArgument(u"unknown"), nullptr);
    EXPECT_FALSE(parser.GetFlagName(1, name));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TArgParser::FindFlagArgument Invalid flag \"x\".",
                                                     "TArgParser::GetFlagName Position out of range."}));
    EXPECT_FALSE(parser.HasEditFlag());
}

TEST_F(ArgParserTest, MandatoryFlagMissing) {
    TArgSyntax syntax;
    syntax.AddFlag(u"n", u"name", TScriptValue::kString, true);
    LogRecorder log;
    // The flag is missing both when there is no flags table and when the table lacks the name;
    // each has to log the message once.
    for (const char* call : {"return", "return {flags=1}"}) {
        TArgParser parser;
        luaL_dostring(state, call);
        EXPECT_FALSE(parser.ParseLuaArguments(state, &syntax));
        // Whatever this call left on the stack would otherwise be parsed as arguments of the next
        // one.
        lua_settop(state, 0);
    }
    EXPECT_EQ(log.Matching("Mandatory flag name is missing.").size(), 2u);
}

} // namespace
