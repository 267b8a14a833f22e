// Conditions: variables, combined entries, value comparisons, cycles and setting variables.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TScriptResultRunner.h"
#include "data/model/TQuelvarineObject.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Builds small condition graphs in a fresh game and checks what TConditionRef makes of them.
// Variables carry a value of their own; combined conditions work theirs out from entries, which
// may be other conditions, value objects or Lua text. The helpers write the fields directly, and a
// test then wraps the object in a TConditionRef and evaluates it. Tests about cycles and Lua also
// read the log, because there the warning is part of the result.
class ConditionTest : public ::testing::Test {
protected:
    TQelObjRef NewCondition(const char* name, bool variable) {
        TQelObjRef condition = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
        condition.SetName(TUtf8String(name));
        condition.SetBool(XmlId::ConditionIsVariable, variable, 2);
        return condition;
    }
    TQelObjRef NewVariable(const char* name, bool value) {
        TQelObjRef variable = NewCondition(name, true);
        variable.SetBool(XmlId::ConditionValue, value, 2);
        return variable;
    }
    TQelObjRef NewValue(int32_t value) {
        TQelObjRef object = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        object.SetInt(XmlId::ValueInt, value, 2);
        return object;
    }
    // The lists run in parallel: the flag and the text at position i belong to entry i, and they
    // may be shorter than the entries. All three are written each time, so a second call with
    // fewer arguments leaves nothing of the first behind.
    static void SetEntries(const TQelObjRef& condition, const std::vector<TQelObjRef>& entries,
                           const std::vector<bool>& negate = {}, const TStringList& settings = {}) {
        condition.SetLinks(XmlId::ConditionConditions, entries, false);
        condition.SetBoolList(XmlId::ConditionConditionsNegate, negate, 2);
        condition.SetStringList(XmlId::ConditionSettings, settings, 2);
    }

    TQuelvarineGame game;
};

// A missing condition does not block anything: it counts as true, whether the handle is empty or
// points at the game's empty object.
TEST_F(ConditionTest, EmptyHandleIsTrueAndCannotBeSet) {
    TConditionRef empty;
    EXPECT_TRUE(empty.Evaluate());
    EXPECT_FALSE(empty.SetValue(true));
    EXPECT_TRUE(TConditionRef(game.GetEmptyObject()).Evaluate());
}

// The negate flag of the result is stored on the variable but has no effect there; the next test
// shows it working on a combined condition.
TEST_F(ConditionTest, VariableIgnoresReturnNegate) {
    TQelObjRef variable = NewVariable("v", true);
    variable.SetBool(XmlId::ConditionReturnNegate, true, 2);
    EXPECT_TRUE(TConditionRef(variable).Evaluate());
}

TEST_F(ConditionTest, NoEntriesIsFalseUnlessNegated) {
    TQelObjRef combined = NewCondition("c", false);
    EXPECT_FALSE(TConditionRef(combined).Evaluate());
    combined.SetBool(XmlId::ConditionReturnNegate, true, 2);
    EXPECT_TRUE(TConditionRef(combined).Evaluate());
}

TEST_F(ConditionTest, OperatorsCombineResults) {
    struct Case {
        int32_t op;
        std::vector<bool> values;
        bool expected;
    };
    // Operator 0 needs every entry true and 1 needs one. With 7 a single entry passes through
    // unchanged, but two true entries give false.
    const Case cases[] = {
        {0, {true, true}, true},    {0, {true, false}, false}, {1, {false, true}, true},
        {1, {false, false}, false}, {7, {false}, false},       {7, {true}, true},
        {7, {true, true}, false},
    };
    for (const Case& c : cases) {
        TQelObjRef combined = NewCondition("c", false);
        combined.SetInt(XmlId::ConditionOperator, c.op, 2);
        std::vector<TQelObjRef> entries;
        for (bool value : c.values)
            entries.push_back(NewVariable("v", value));
        SetEntries(combined, entries);
        EXPECT_EQ(TConditionRef(combined).Evaluate(), c.expected) << "operator " << c.op;
    }
}

// The flag turns the false variable into true. On the value entry it is ignored: 3 equals 3 is
// true and stays true, where a negation would give false.
TEST_F(ConditionTest, NegateAppliesToSubConditionsOnly) {
    TQelObjRef combined = NewCondition("c", false);
    SetEntries(combined, {NewVariable("v", false)}, {true});
    EXPECT_TRUE(TConditionRef(combined).Evaluate());
    SetEntries(combined, {NewValue(3)}, {true}, {TUtf8String("0:3")});
    EXPECT_TRUE(TConditionRef(combined).Evaluate());
}

TEST_F(ConditionTest, ValueComparisons) {
    struct Case {
        const char* settings;
        int32_t value;
        bool expected;
    };
    // The text is an operator, a separator and a number. 0 tests for equal, 1 for not equal, 4 for
    // at least and 5 for greater; 2 accepts the equal value and 3 does not. The unknown operator 9
    // gives true. A lone "4" or an empty text compares for equal with 0, so "4" accepts 0 and
    // refuses 1. A number too large for 32 bits must not match by accident.
    const Case cases[] = {
        {"4:10", 10, true},  {"4:10", 11, true}, {"4:10", 9, false}, {"4x10", 9, false},
        {"4", 0, true},      {"4", 1, false},    {"9:1", -50, true}, {"0:-7", -7, true},
        {"1:-7", -7, false}, {"2:5", 5, true},   {"3:5", 5, false},  {"5:5", 6, true},
        {"5:5", 5, false},   {"0:", 0, true},    {"", 0, true},      {"0:99999999999", 1, false},
    };
    for (const Case& c : cases) {
        TQelObjRef combined = NewCondition("c", false);
        SetEntries(combined, {NewValue(c.value)}, {}, {TUtf8String(c.settings)});
        EXPECT_EQ(TConditionRef(combined).Evaluate(), c.expected) << c.settings << " with " << c.value;
    }
}

TEST_F(ConditionTest, MutualCycleWarnsOnceAndFinishes) {
    TQelObjRef a = NewCondition("A", false);
    TQelObjRef b = NewCondition("B", false);
    SetEntries(a, {b, NewVariable("t", true)});
    a.SetInt(XmlId::ConditionOperator, 1, 2);
    // This entry closes the loop: A asks B, and B asks A again while A is still being evaluated.
    SetEntries(b, {a});
    LogRecorder log;
    // B's entry for A counts as false, so B is false; A goes on and its "or" finds the variable.
    EXPECT_TRUE(TConditionRef(a).Evaluate());
    // The chain starts and ends with the condition that was met twice, each with its name and id.
    const std::string expected = "Tried to evaluate condition 'A' (id: " + std::to_string(a.GetId().id) +
                                 ") which has a cyclic reference: 'A' (id: " + std::to_string(a.GetId().id) +
                                 ") - 'B' (id: " + std::to_string(b.GetId().id) +
                                 ") - 'A' (id: " + std::to_string(a.GetId().id) + ")";
    const std::vector<std::string> lines = log.Matching("cyclic reference");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], expected);
}

TEST_F(ConditionTest, SelfCycleChainsItselfTwice) {
    TQelObjRef self = NewCondition("S", false);
    SetEntries(self, {self});
    LogRecorder log;
    // The inner visit to S counts as false, and as it is the sole entry, the outer one is false
    // too.
    EXPECT_FALSE(TConditionRef(self).Evaluate());
    const std::string id = std::to_string(self.GetId().id);
    const std::vector<std::string> lines = log.Matching("cyclic reference");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Tried to evaluate condition 'S' (id: " + id +
                            ") which has a cyclic reference: 'S' (id: " + id + ") - 'S' (id: " + id + ")");
}

TEST_F(ConditionTest, LuaEntryWithoutRunnerGivesNoResult) {
    // The runner is installed globally, not per game, so the test removes it to be sure that no
    // script can run.
    TScriptResultRunner::Install(nullptr);
    TQelObjRef combined = NewCondition("c", false);
    // An empty entry with a text is taken as Lua. Without a runner it gives no result and is left
    // out, so the variable alone decides.
    SetEntries(combined, {TQelObjRef(), NewVariable("v", true)}, {}, {TUtf8String("return 1<2")});
    LogRecorder log;
    EXPECT_TRUE(TConditionRef(combined).Evaluate());
    EXPECT_EQ(log.Matching("Action part 'return 1<2' must return a boolean").size(), 1u);
    // A deleted or missing entry without text is silent and yields nothing.
    SetEntries(combined, {TQelObjRef()});
    // With no entry giving a result, the outcome is the same as for a condition without entries.
    EXPECT_FALSE(TConditionRef(combined).Evaluate());
}

TEST_F(ConditionTest, SetValueWritesOnlyDifferentVariableValues) {
    TQelObjRef variable = NewVariable("v", true);
    // The return value tells whether something was written: an equal value gives false, a
    // different one true.
    EXPECT_FALSE(TConditionRef(variable).SetValue(true));
    EXPECT_TRUE(TConditionRef(variable).SetValue(false));
    EXPECT_FALSE(variable.GetBool(XmlId::ConditionValue));
    // A combined condition has no value of its own to set, so the call is refused.
    EXPECT_FALSE(TConditionRef(NewCondition("c", false)).SetValue(true));
}

} // namespace
