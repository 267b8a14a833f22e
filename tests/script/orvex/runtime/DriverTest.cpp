// The compile driver: errors logged with their line, the source text and a marker under the
// offending tokens; failed units leave nothing linked; modules follow one another.
#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// Makes a unit that must not compile and gives back what was logged meanwhile. The log is put in
// place before the unit, since the compile happens while the unit is made. A unit that does
// compile is reported with EXPECT, as ASSERT returns without a value and so cannot stand in a
// function with a result.
std::string LogOf(const std::string& source, int32_t level = 2) {
    CapturedLog log(level);
    CompiledUnit unit(source, false);
    EXPECT_FALSE(unit.compiled);
    return log.Text();
}

// The log line's text after its time stamp.
std::string Message(const std::string& log) {
    const size_t colon = log.find(": ");
    // A log without a stamp comes back whole, so the failed comparison shows all of it.
    return colon == std::string::npos ? log : log.substr(colon + 2);
}

TEST(Driver, AnErrorShowsItsLineAndAMarkerUnderTheTokens) {
    const std::string log = LogOf("class Main {\n"
                                  "  static int Run() {\n"
                                  "    int a = true; return a; }\n"
                                  "}\n");
    // The marker covers `int a = true`, twelve characters behind four spaces, and leaves out the
    // semicolon.
    EXPECT_EQ(Message(log), "line 3: unexpected type bool, expected int:\n"
                            "    int a = true; return a; }\n"
                            "    ############\n")
        << log;
}

TEST(Driver, ATabWidensTheMarkerIndentByThreeSpaces) {
    const std::string log = LogOf("class Main {\n"
                                  "\tstatic int Run() { int a = true; return a; }\n"
                                  "}\n");
    // The tab and the 19 characters after it make 20 columns in the source; the marker stands
    // behind 23 spaces, since the tab counts as four.
    EXPECT_NE(log.find("\n\tstatic int Run() { int a = true; return a; }\n"
                       "                       ############\n"),
              std::string::npos)
        << log;
}

TEST(Driver, AnErrorOnTheFirstLineShowsTheWholeLine) {
    const std::string log = LogOf("class Main { static int Run() { int a = true; return a; } }");
    EXPECT_EQ(Message(log), "line 1: unexpected type bool, expected int:\n"
                            "class Main { static int Run() { int a = true; return a; } }\n"
                            "                                ############\n")
        << log;
}

TEST(Driver, NothingIsLoggedAtLowLevelsAndTheCallStillFails) {
    // An empty log could also come from a unit that compiled; the check inside LogOf rules that
    // out.
    EXPECT_EQ(LogOf("class Main { static int Run() { int a = true; return a; } }", 1), "");
}

TEST(Driver, AUnitThatFailsToLinkLeavesTheNextOneWorking) {
    // Registered first, so the registration does not put the import back.
    RegisterOrvexLibrary();
    MirSession& session = MirSession::Get();
    session.SetRuntimeImport("divisioncheck_fail", nullptr);
    {
        // Has the code made while the unit loads, so the missing import fails the compile itself.
        // Without it the unit compiles and fails at its first call, as in the test after this one.
        EagerWriting linkedAtTheLoad;
        CapturedLog log;
        CompiledUnit broken("class Broken { static int Run() { int a = 7; return a / a; } }", false);
        EXPECT_FALSE(broken.compiled);
        EXPECT_NE(log.Text().find("import of undefined item divisioncheck_fail"), std::string::npos)
            << log.Text();
    }
    // The session is shared, so the import has to be back before the next division is compiled.
    RegisterFailureImports();
    CompiledUnit next("class Next { static int Run() { int a = 7; return a / a; } }", false);
    ASSERT_TRUE(next.compiled);
    EXPECT_EQ(next.Run("Next", "Run"), 1);
}

// Made at its first call, the class's code finds the import missing then: the call fails as a
// script fails, the reason is said, and so is every later call; the next unit works.
TEST(Driver, AClassWhoseCodeCannotBeMadeFailsItsCalls) {
    RegisterOrvexLibrary();
    MirSession& session = MirSession::Get();
    session.SetRuntimeImport("divisioncheck_fail", nullptr);
    {
        CapturedLog log;
        CompiledUnit broken("class Broken { static int Run() { int a = 7; return a / a; } }", false);
        // Nothing has asked for the import yet, so the compile succeeds.
        ASSERT_TRUE(broken.compiled);
        EXPECT_EQ(broken.Run("Broken", "Run"), 0);
        // The second call must fail as the first did, with 0 and not with 7 / 7 = 1.
        EXPECT_EQ(broken.Run("Broken", "Run"), 0);
        const std::string text = log.Text();
        EXPECT_NE(text.find("the code of class Broken could not be made"), std::string::npos) << text;
        EXPECT_NE(text.find("import of undefined item divisioncheck_fail"), std::string::npos) << text;
        EXPECT_NE(text.find("fail: the code of this function could not be made"), std::string::npos) << text;
    }
    RegisterFailureImports();
    CompiledUnit next("class Next { static int Run() { int a = 7; return a / a; } }", false);
    ASSERT_TRUE(next.compiled);
    EXPECT_EQ(next.Run("Next", "Run"), 1);
}

TEST(Driver, EachLinkedUnitOpensTheNextModule) {
    MirSession& session = MirSession::Get();
    CompiledUnit first("class A { static int Run() { return 1; } }", false);
    // Read after the first unit is linked, so that the unit's own step is already counted.
    const int32_t after = session.ModuleCounter();
    std::string error;
    EXPECT_TRUE(session.FinishMirModule(error)); // nothing generated: the module stays open
    EXPECT_EQ(session.ModuleCounter(), after);
    CompiledUnit second("class B { static int Run() { return 2; } }", false);
    ASSERT_TRUE(second.compiled);
    EXPECT_EQ(session.ModuleCounter(), after + 1);
    EXPECT_EQ(second.Run("B", "Run"), 2);
}

TEST(Driver, AStaticConstructorRunsOnce) {
    CompiledUnit unit(
        "class Main { static int runs; static { runs += 1; } static int Run() { return runs; } }", false);
    ASSERT_TRUE(unit.compiled);
    // 0 would mean that the constructor never ran, 2 that it ran twice.
    EXPECT_EQ(unit.Run("Main", "Run"), 1);
}

} // namespace
