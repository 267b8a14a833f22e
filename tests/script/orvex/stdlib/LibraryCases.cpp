/*
 * Compiles and runs small scripts against the standard library and checks each on both back ends.
 * The library is loaded once per process and judged by what it logs, and that outcome is kept for
 * every later case. A case's body is then wrapped in class Main behind the shared classes and run
 * in a fresh unit per back end. Its result, log and live object count are checked in that order,
 * with After and Drop called before the count.
 */
#include "tests/script/orvex/stdlib/LibraryCases.h"

#include <gtest/gtest.h>

#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/stdlib/StandardLibraryUnits.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

bool LoadStandardLibrary() {
    static const bool loaded = [] {
        CapturedLog log(3);
        for (const char* text : StandardLibraryUnits()) {
            std::string packed;
            if (!DecodePrecompiledText(text, packed)) return false;
            LoadPrecompiledUnit(packed);
        }
        const std::string text = log.Text();
        if (text.find("library unit:") == std::string::npos && text.find("fail") == std::string::npos)
            return true;
        // Reported in the test that loads first; later ones just get the stored false.
        ADD_FAILURE() << text;
        return false;
    }();
    return loaded;
}

// Tagged's equality looks at the tag alone, so two values with different items can be equal.
const char* const CaseClasses =
    "class Item { int v; Item(int x) { v = x; } }\n"
    "struct Pair { int a; int b; }\n"
    "extension Pair { bool Eq(Pair other) { return a == other.a && b == other.b; } }\n"
    "extension Array { static int GetHashCode(Pair p) { return p.a * 31 + p.b; } }\n"
    "struct Tagged { string tag; Item item; }\n"
    "extension Tagged { bool Eq(Tagged other) { return tag == other.tag; } }\n";

void RunLibraryCase(const LibraryCase& c) {
    ASSERT_TRUE(LoadStandardLibrary());
    const std::string body = c.body;
    const std::string source = std::string(CaseClasses) + "class Main {\n" + body + "\n}\n";
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "machine code");
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled) << source;
        const int64_t live = LiveScriptObjects();
        {
            // The capture ends with this block, so what After and Drop log is not checked.
            CapturedLog log;
            EXPECT_EQ(unit.Run("Main", "Run"), c.expected);
            const std::string text = log.Text();
            if (c.failure) {
                EXPECT_NE(text.find(c.failure), std::string::npos) << text;
            } else {
                EXPECT_EQ(text.find("fail"), std::string::npos) << text;
            }
        }
        // Found by its exact text, so a differently spaced declaration would be skipped.
        if (body.find("static int After()") != std::string::npos) {
            EXPECT_EQ(unit.Run("Main", "After"), c.after);
        }
        if (body.find("static int Drop()") != std::string::npos) {
            EXPECT_EQ(unit.Run("Main", "Drop"), 1);
        }
        // Must follow Drop, as statics still hold their objects until then.
        EXPECT_EQ(LiveScriptObjects(), live);
    }
}

void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.name;
}
