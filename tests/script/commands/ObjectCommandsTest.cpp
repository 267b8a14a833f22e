// getObject and getTime as scripts call them.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/LogRecorder.h"
#include "tests/script/commands/CommandTestGame.h"

namespace {

using ObjectCommandsTest = CommandGameTest;

TEST_F(ObjectCommandsTest, GetObjectByPathOrReference) {
    const std::string reference = "(4," + std::to_string(hall.GetId().id) + ")";
    EXPECT_EQ(Eval("rawequal(getObject('" + reference + "'), Scenes.Hall)"), "true");
    EXPECT_EQ(Eval("rawequal(getObject('Scenes[Hall]'), Scenes.Hall)"), "true");
    EXPECT_EQ(Eval("select('#', getObject('Scenes[Hall]'))"), "1");
    EXPECT_EQ(Eval("getObject('Game') == game"), "true");
}

TEST_F(ObjectCommandsTest, MissingObjectIsTheEmptyObjectWarnedOnRequest) {
    LogRecorder log;
    EXPECT_EQ(Eval("getObject('Scenes[Attic]', false)"), "---Empty---");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Eval("getObject('Scenes[Attic]')"), "---Empty---");
    EXPECT_EQ(Eval("getObject('Scenes[Attic]', true)"), "---Empty---");
    EXPECT_EQ(log.Matching("Attic").size(), 2u);
}

TEST_F(ObjectCommandsTest, GetObjectRefusesOtherArgumentKinds) {
    LogRecorder log;
    EXPECT_EQ(ErrorOf("getObject(3)"), "Invalid syntax for command getObject");
    EXPECT_EQ(ErrorOf("getObject(Scenes.Hall)"), "Invalid syntax for command getObject");
    EXPECT_EQ(log.Matching("Wrong argument type for Argument #1 (expected string)").size(), 2u);
}

TEST_F(ObjectCommandsTest, GetTimeCountsFromTheLastReset) {
    EXPECT_EQ(Eval("math.type(getTime())"), "integer");
    // A reset answers the time so far; the next call counts from it, by long or short name.
    EXPECT_EQ(Eval("getTime({flags=1, reset=true}) >= 0 and getTime() < 1000"), "true");
    // Time passes before the short-named reset, so its answer exceeds what counts after it (a
    // comparison within the same millisecond would depend on the clock's tick).
    EXPECT_EQ(Eval("(function() repeat until getTime() >= 200 local answered = getTime({flags=1, r=true}) "
                   "return answered >= 200 and getTime() < answered end)()"),
              "true");
    LogRecorder log;
    EXPECT_EQ(ErrorOf("getTime(5)"), "Invalid syntax for command getTime");
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Command has more arguments than defined in command syntax."});
}

} // namespace
