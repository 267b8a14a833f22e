// path, sprite and text as script values: built, copied apart, printed and released with the
// frame, their arrays and their boxes (the sanitizers see any leak or stale text).
#include <gtest/gtest.h>

#include <string>

#include "files/TextValue.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/ScriptCalls.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

using PathSpriteTextMembers = DemoScriptTest;

// Runs short scripts that copy a value, then change or drop its source, and return a number worked
// out from the copy, so a copy that shared its text with the source would give a different number.
// The bodies of an OwnedCase go through Run, while tests that need their own structs and classes
// compile a whole unit and call a static method of it. The compiled units take the execution mode
// from GetParam.
struct OwnedCase {
    const char* body;
    int64_t result;
};

TEST_P(PathSpriteTextMembers, ValuesOwnTheirTexts) {
    // Most results are text lengths: q keeps the 3 characters of "x/y" after p becomes "zz", so 3
    // * 10 + 2 = 32, and an empty text prints as 30 characters. Assigning a value to itself,
    // directly or by way of a copy, must leave its text readable, which breaks if the old text is
    // released before the new one is taken.
    const OwnedCase cases[] = {
        // Made native: '/' becomes '\' and a doubled separator collapses.
        {"path p = path(\"a//b/c\"); return p.ToString() == \"a\\\\b\\\\c\" ? 1 : 0;", 1},
        {"path p = path(); return p.ToString().Len;", 0},
        {"path p = path(\"x/y\"); path q = p; p = path(\"zz\"); return q.ToString().Len * 10 + "
         "p.ToString().Len;",
         32},
        {"path p = path(\"x/y\"); p = p; return p.ToString() == \"x\\\\y\" ? 1 : 0;", 1},
        {"path p = path(\"a/b\"); path q = path(); p.Assign(q); return p.ToString().Len;", 0},
        {"sprite s = sprite(); s.SetPath(\"pics/a.png\"); sprite t = s; s.SetPath(\"b.png\");"
         "return t.GetPath() == \"pics\\\\a.png\" && s.GetPath() == \"b.png\" ? 1 : 0;",
         1},
        {"sprite s = sprite(); return s.GetPath().Len;", 0},
        {"sprite s = sprite(); s.SetPath(\"p/q.png\"); string t = s.ToString();"
         "return t.StartsWith(\"{\") && t.Contains(\"q.png\") ? 1 : 0;",
         1},
        {"sprite[] many = new sprite[](3); many[1] = sprite(); many[1].SetPath(\"x.png\"); sprite s = "
         "many[1];"
         "return s.GetPath().Len;",
         5},
        {"text t = text(); return t.ToString() == \"{text='',sound='',language=-1}\" ? 1 : 0;", 1},
        {"text t = text(); text u = t; u = t; return u.ToString().Len;", 30},
    };
    for (const OwnedCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
}

// Inside script structs and their arrays, and in objects' fields, the values are copied and
// released through their natives.
TEST_P(PathSpriteTextMembers, StructsArraysAndObjectsReleaseThem) {
    // b is copied from a before a.p becomes "zzz", so b.p still has the 3 characters of a\b (300),
    // many[1].p has the 3 of "zzz" (30), and box.s, taken from b.s, has the 5 of "c.png": 335.
    CompiledUnit unit(
        "struct Holder { path p; sprite s; text t; int n; } "
        "class Box { Holder h; sprite s; } "
        "class T { static int Run() { Holder a = Holder(); a.p = path(\"a/b\"); a.s = sprite();"
        "a.s.SetPath(\"c.png\"); a.t = text(); Holder b = a; a.p = path(\"zzz\");"
        "Holder[] many = new Holder[](2); many[0] = b; many[1] = a; Box box = new Box(); box.h = a;"
        "box.s = b.s; return b.p.ToString().Len * 100 + many[1].p.ToString().Len * 10 +"
        "box.s.GetPath().Len; } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 335);
}

// Array.Copy of script structs holding built-in values copies those through their natives.
TEST_P(PathSpriteTextMembers, CopiedArraysOfStructsCopyTheirValues) {
    // The first copy replaces "old/one" in b[0] and fills b[1]. The second copies elements 0 and 1
    // of b onto 1 and 2, so its ranges overlap. By then a[0].p has changed and a is null, so b
    // must own its texts. The paths have 3 characters each and l[0].s has the 2 of "xy": 30000 +
    // 3000 + 300 + 20 + 3 = 33323.
    CompiledUnit unit(
        "struct Holder { path p; string s; text t; int n; } extension Holder { bool Eq(Holder o) { return n == o.n; } } "
        "class T { static int Run() { Holder[] a = new Holder[](2); a[0].p = path(\"a/b\"); a[0].s = \"xy\";"
        "a[0].n = 3; a[1].p = path(\"cde\"); Holder[] b = new Holder[](3); b[0].p = path(\"old/one\");"
        "Array.Copy(a, 0, b, 0, 2); a[0].p = path(\"z\"); a = null; Array.Copy(b, 0, b, 1, 2);"
        "List<Holder> l = new List<Holder>(); l.Add(b[1]); l.Add(b[2]); l.Capacity = 9;"
        "return b[0].p.ToString().Len * 10000 + b[1].p.ToString().Len * 1000 + b[2].p.ToString().Len * 100 +"
        "l[0].s.Len * 10 + l[1].p.ToString().Len; } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 33323);
}

// A failure leaves the frames with their built-in values released (the leak check sees any).
TEST_P(PathSpriteTextMembers, AFailureReleasesTheFramesValues) {
    // The static field zero is never assigned and stays 0, so the division fails while Fail still
    // holds a sprite, a text, a struct and a link, and Run, one frame up, holds its own path. The
    // failed call comes back as 0.
    CompiledUnit unit(
        "struct Holder { path p; int n; } "
        "class T { static int zero; static int Fail(path p) { sprite s = sprite(); s.SetPath(\"x.png\");"
        "text t = text(); Holder h = Holder(); h.p = path(\"q/r\"); APConfigLink c = APConfigLink();"
        "c.Text = \"abc\"; return 1 / zero; } "
        "static int Run() { path p = path(\"a/b\"); return Fail(p) + 1; } }",
        GetParam());
    ASSERT_TRUE(unit.compiled);
    CapturedLog quiet(-1);
    EXPECT_EQ(unit.Run("T", "Run"), 0);
}

// A text from the engine prints its parts quoted apart: backslashes doubled, apostrophes escaped,
// the sound path with forward slashes.
TEST_P(PathSpriteTextMembers, ATextFromTheEnginePrintsItsPartsEscaped) {
    CompiledUnit unit("class Shown { Shown(text t) { Debug.Print(t.ToString()); } }", GetParam());
    ASSERT_TRUE(unit.compiled);
    FunctionDef* constructor = nullptr;
    for (auto& cls : unit.result.classes)
        if (cls && std::string(GetSymbolName(cls->symbol)) == "Shown") constructor = cls->constructors->functions.front();
    ASSERT_NE(constructor, nullptr);
    // The second case fixes the order of the steps for the sound: x/y\'z.ogg first has its
    // backslash turned into a slash, and then the apostrophe gets its escape. The other way round,
    // the backslash of the escape would become a slash too.
    const struct {
        TextValue value;
        const char* line;
    } cases[] = {
        {{"It's", "voice\\a.ogg", 2}, R"({text='It\'s',sound='voice/a.ogg',language=2})"},
        {{"a\\b ''", "x/y\\'z.ogg", -1}, R"({text='a\\b \'\'',sound='x/y/\'z.ogg',language=-1})"},
        {{"", "", 0}, "{text='',sound='',language=0}"},
    };
    for (const auto& c : cases) {
        CapturedLog log;
        // The constructor takes its text as the address of the native TextValue, passed in one
        // 64-bit argument, so c.value has to stay alive during the call.
        const int64_t argument = reinterpret_cast<int64_t>(&c.value);
        SetScriptInterpreterMode(GetParam());
        void* object = CallScriptFunction(*constructor, 1, &argument);
        // Put back before the assertion below, which leaves the test at once when it fails and
        // would otherwise carry the mode into later tests.
        SetScriptInterpreterMode(false);
        ASSERT_NE(object, nullptr);
        ReleaseScriptObject(object);
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.line << "\n" << log.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PathSpriteTextMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
