// Scripts parse JSON texts into documents and read their root object's string members (the
// accepted texts checked against jq), and load native libraries and look up their functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "script/orvex/classes/oq_JsonDocument.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptString.h"
#include "tests/platform/CommandOutput.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"
#include "tests/platform/DeepJson.h"

namespace {

// jq's view of the text: its result for the member a, or "rejected".
std::string JqMemberA(const std::string& json) {
    // A writable array, because mkstemp replaces the X's in place; afterwards path holds the real
    // name that jq gets.
    char path[] = "/tmp/qel-json-XXXXXX";
    const int fd = mkstemp(path);
    // This text equals no expected member, so a failed temporary file shows up as a failed
    // comparison.
    if (fd < 0) return "no file";
    // The stream takes over the descriptor, so fclose closes both. It also flushes the text, which
    // must happen before jq reads the file.
    FILE* file = fdopen(fd, "w");
    std::fputs(json.c_str(), file);
    std::fclose(file);
    // The filter gives a's value if the root is an object and a is a string, and an empty string
    // otherwise. With -r the string is printed without quotes or escapes, and with -e the exit
    // status depends on the last result.
    const CommandResult jq = RunAndCapture("jq -r -e 'if type == \"object\" then (.a | strings) // \"\" else \"\" end' '" +
                                           std::string(path) + "' 2>/dev/null");
    std::string text = jq.output;
    std::remove(path);
    // Both conditions are needed: jq can print results for leading values and then fail on a later
    // one, and such output is not counted as rejected.
    if (jq.status != 0 && text.empty()) return "rejected";
    // Takes off the one newline jq adds and leaves the value's own. For the case ending in \n, jq
    // prints two newlines and one remains.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string MemberA(const std::string& json) {
    ScriptString text{}, name{}, value{};
    text.Set(json);
    name.Set("a");
    oq_JsonDocument* document = JsonParse(&text);
    // Stays as it is when JsonParse returns null, so a refused text differs from a missing member,
    // which reads as an empty string.
    std::string result = "rejected";
    if (document) {
        JsonDocumentGetString(document, &value, &name);
        // Copied into a std::string here because value is cleared before the function returns.
        result = std::string(value.View());
        ReleaseScriptObject(document);
    }
    text.Clear();
    name.Clear();
    value.Clear();
    return result;
}

TEST(JsonDocuments, ParseOneValueAndReadStringMembersAsJqDoes) {
    struct Case {
        const char* json;
        const char* memberA;
    } cases[] = {
        {R"({"a": "x", "b": 2})", "x"},
        {R"({"b": "x"})", ""},            // no such member
        {R"({"a": 5})", ""},              // not a string
        {R"(["a", "x"])", ""},            // the root is no object
        {R"(  {"a": "\u00e9\n"}  )", "\u00e9\n"},
        {R"({"a": "x"} {"a": "y"})", "rejected"},
        {"", "rejected"},
        {R"({"a": )", "rejected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemberA(c.json), c.memberA) << c.json;
        // Rejected texts are not put to jq, which reads a stream of values and so would accept the
        // text with two objects.
        if (std::string(c.memberA) != "rejected") { EXPECT_EQ(JqMemberA(c.json), c.memberA) << c.json; }
    }
    // A duplicate key: the first member wins here (jq keeps the last one).
    EXPECT_EQ(MemberA(R"({"a": "x", "a": "y"})"), "x");
}

// The offset counts bytes from 0. In "1 2" the second value stands at 2, and in {"a" 1} the 1
// stands at 5, where a colon was due.
TEST(JsonDocuments, ParseErrorsLogTheirCodeAndOffset) {
    struct Case {
        const char* json;
        const char* line;
    } cases[] = {{"", "json parse error 1, at 0"}, {"1 2", "json parse error 2, at 2"},
                 {"{\"a\" 1}", "json parse error 5, at 5"}};
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier text cannot satisfy a later
        // one.
        CapturedLog log(0);
        EXPECT_EQ(MemberA(c.json), "rejected");
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
    }
    CapturedLog log(1);
    EXPECT_EQ(MemberA(MillionOpenBrackets()), "rejected");
    // The failure output is cut to 200 characters, so a very long log does not flood it.
    EXPECT_NE(log.Text().find("A JSON text (script's text) nests deeper than 256 levels"), std::string::npos)
        << log.Text().substr(0, 200);
}

using ScriptJson = DemoScriptTest;

TEST_P(ScriptJson, ScriptsParseAndReadDocuments) {
    // Taken before the scripts run and compared at the end: neither the parsed document nor the
    // failed parse may leave an object alive.
    const int64_t live = LiveScriptObjects();
    // Each term has its own decimal place. The total 11001 is 1 for the name, 1000 for the null
    // IndexInt and 10000 for the null Deserialize, so Len, GetInt and the length of the serialized
    // text must all add 0.
    EXPECT_EQ(Run("JsonDocument d = Json.Parse(\"{\\\"name\\\": \\\"Ann\\\"}\");"
                  "return (d.GetString(\"name\") == \"Ann\" ? 1 : 0) + d.Len() * 10 + d.GetInt(\"name\") * 100 +"
                  "(d.IndexInt(0) == null ? 1000 : 0) + (Json.Deserialize(\"1\") == null ? 10000 : 0) +"
                  "Json.Serialize(d).Len;"),
              11001);
    CapturedLog log(0);
    EXPECT_EQ(Run("return Json.Parse(\"\") == null ? 1 : 0;"), 1);
    EXPECT_EQ(LiveScriptObjects(), live);
}

using ScriptDynLib = DemoScriptTest;

TEST_P(ScriptDynLib, ALibraryIsLoadedAndItsFunctionCalled) {
    // cos(0) is 1, so the script computes 1 * 10 + 0.5 = 10.5, which int cuts to 10. The half
    // guards against a result slightly below 10.
    EXPECT_EQ(Run("DynLib m = DynLib.Load(\"libm.so.6\"); IntPtr cos = m.GetSymbol(\"cos\");"
                  "FuncPtr<double, double> f = cos as FuncPtr<double, double>; return int(f(0.0d) * 10.0d + 0.5d);"),
              10);
    // An unknown symbol gives a zero pointer, which prints as 0, and the script goes on.
    EXPECT_EQ(Run("DynLib m = DynLib.Load(\"libm.so.6\"); return m.GetSymbol(\"no_such_symbol\").ToString() == \"0\" ? 1 : 0;"), 1);
    // Load gives null both for a path that does not exist and for a bare name that the loader
    // cannot find.
    EXPECT_EQ(Run("return DynLib.Load(\"/nowhere/libnothing.so\") == null && DynLib.Load(\"libnothing-qel.so\") == "
                  "null ? 1 : 0;"),
              1);
    // Two loads are two objects; the library stays while either lives.
    EXPECT_EQ(Run("DynLib a = DynLib.Load(\"libm.so.6\"); DynLib b = DynLib.Load(\"libm.so.6\"); a = null;"
                  "return b.GetSymbol(\"sin\").ToString() != \"0\" && a == null ? 1 : 0;"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptJson, testing::Values(false, true), DemoScriptModeName);
INSTANTIATE_TEST_SUITE_P(Modes, ScriptDynLib, testing::Values(false, true), DemoScriptModeName);

} // namespace
