// Visibility conditions of the graphics tool: the evaluator over condition trees and value
// comparisons, cycles, settings texts from project files, and the assumptions that hide and
// show objects.
#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/objects/LinkNotifiers.h"
#include "tests/editor/canvas/GraphicsToolTestScene.h"

namespace {

// Checks how the graphics tool decides whether an object shows, first on single conditions and
// then on the hall's objects. The helpers create variable conditions, combined conditions and
// values in the test game, and a bare evaluator that is given no scene judges them. The last two
// tests use the tool itself: they link conditions to the door and the key, call MakeTool, and then
// change assumptions by their index in the tool's condition list.
class GraphicsToolVisibilityTest : public GraphicsToolTest {
protected:
    TQelObjRef Variable(bool value, const char* name = "V") {
        TQelObjRef c = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
        c.SetName(TUtf8String(name));
        c.SetBool(XmlId::ConditionIsVariable, true, 0);
        c.SetBool(XmlId::ConditionValue, value, 0);
        return c;
    }
    // The negations and setting texts run parallel to the operands, matched by index. A list
    // passed empty is not stored at all, so the evaluator also gets exercised on conditions that
    // lack these entries.
    TQelObjRef Combined(const std::vector<TQelObjRef>& operands, int32_t op, std::vector<bool> negations = {},
                        std::vector<std::string> settingTexts = {}, const char* name = "C") {
        TQelObjRef c = game.CreateObject(TableId::Conditions, door, XmlId::ObjectConditions, false);
        c.SetName(TUtf8String(name));
        // New conditions are variable ones.
        c.SetBool(XmlId::ConditionIsVariable, false, 0);
        c.SetInt(XmlId::ConditionOperator, op, 0);
        c.SetLinks(XmlId::ConditionConditions, operands, false);
        if (!negations.empty()) c.SetBoolList(XmlId::ConditionConditionsNegate, negations, 0);
        TStringList list;
        for (const std::string& text : settingTexts)
            list.push_back(TUtf8String(text.c_str()));
        if (!list.empty()) c.SetStringList(XmlId::ConditionSettings, list, 0);
        return c;
    }
    TQelObjRef Value(int32_t integer) {
        TQelObjRef v = game.CreateObject(TableId::Values, TQelObjRef(), -1, false);
        v.SetName(TUtf8String("W"));
        v.SetInt(XmlId::ValueInt, integer, 0);
        return v;
    }
    // Each call starts with an empty stack, so no condition visited by an earlier evaluation can
    // look like part of a cycle in this one.
    bool Evaluate(const TQelObjRef& condition, const TQelObjRef& excluded = TQelObjRef()) {
        std::vector<TQelObjRef> stack;
        return evaluator.EvaluateCondition(condition, stack, excluded);
    }

    // Independent of the fixture's tool, which stays null until MakeTool. It uses the base
    // fixture's canvas, which is constructed before it and destroyed after it.
    TGraphicsTool evaluator{&canvas};
};

// Negation acts at two levels. With operator 0 and negations {false, true}, the operands yes and
// no both count as true, so the result is true; return-negate instead flips the finished result,
// as when yes and yes give false. An empty operand list gives false, which return-negate turns
// into true.
TEST_F(GraphicsToolVisibilityTest, OperatorsNegationsAndReturnNegate) {
    const TQelObjRef yes = Variable(true), no = Variable(false);
    struct Case {
        std::vector<TQelObjRef> operands;
        int32_t op;
        std::vector<bool> negations;
        bool returnNegate;
        bool expected;
    } cases[] = {
        {{yes, no}, 0, {}, false, false},
        {{yes, no}, 1, {}, false, true},
        {{yes, no}, 2, {}, false, false},
        {{no}, 2, {}, false, false},
        {{yes, no}, 0, {false, true}, false, true},
        {{yes, yes}, 0, {}, true, false},
        {{}, 0, {}, false, false},
        {{}, 0, {}, true, true},
    };
    for (const Case& c : cases) {
        TQelObjRef condition = Combined(c.operands, c.op, c.negations);
        condition.SetBool(XmlId::ConditionReturnNegate, c.returnNegate, 0);
        EXPECT_EQ(Evaluate(condition), c.expected) << condition.GetName().CStr() << " op " << c.op;
    }
    // Return-negate means nothing to a variable condition.
    TQelObjRef variable = Variable(true);
    variable.SetBool(XmlId::ConditionReturnNegate, true, 0);
    EXPECT_TRUE(Evaluate(variable));
}

// A setting text is an operator digit, one separator character and an integer that may be
// negative: "4x10" gives the same result as "4 10", so the separator need not be a space. With a
// single operand, the combined result is that of the one comparison.
TEST_F(GraphicsToolVisibilityTest, ValueComparisonsFromSettingTexts) {
    const TQelObjRef ten = Value(10);
    struct Case {
        const char* setting;
        bool expected;
    } cases[] = {{"0 10", true},  {"1 10", false}, {"2 10", true}, {"3 10", false}, {"4 10", true},
                 {"5 10", false}, {"4x10", true},  {"5x-3", true}, {"7 99", true},  {"4x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(Combined({ten}, 0, {}, {c.setting})), c.expected) << c.setting;
    // No settings entry compares with 0 by equality.
    EXPECT_TRUE(Evaluate(Combined({Value(0)}, 0)));
    // A digit run far past 32 bits wraps without trapping.
    Evaluate(Combined({ten}, 0, {}, {"0 123456789012345678901234567890"}));
}

// A skipped operand has no say in the result: yes and no give false under operator 0, but with no
// excluded only yes is left and the result is true. A null condition or value counts as fulfilled,
// so an object without one is not hidden by it.
TEST_F(GraphicsToolVisibilityTest, ExcludedAndUnresolvedOperandsAreSkipped) {
    const TQelObjRef yes = Variable(true), no = Variable(false);
    const TQelObjRef condition = Combined({yes, no}, 0);
    EXPECT_FALSE(Evaluate(condition));
    EXPECT_TRUE(Evaluate(condition, no));
    EXPECT_TRUE(Evaluate(TQelObjRef()));
    EXPECT_TRUE(evaluator.EvaluateValueCondition(TQelObjRef(), 3, 0));
}

TEST_F(GraphicsToolVisibilityTest, ACycleIsReportedOnceAndEvaluatesFalse) {
    SetLogLevel(LOG_WARNING);
    LogFileCapture log;
    TQelObjRef a = Combined({}, 0, {}, {}, "A"), b = Combined({}, 0, {}, {}, "B"),
               c = Combined({}, 0, {}, {}, "C");
    // All three conditions have to exist before the ring A to B to C and back to A can be closed,
    // which is why they are created without operands and linked here.
    a.SetLinks(XmlId::ConditionConditions, {b}, false);
    b.SetLinks(XmlId::ConditionConditions, {c}, false);
    c.SetLinks(XmlId::ConditionConditions, {a}, false);
    EXPECT_FALSE(Evaluate(a));
    const std::string text = log.Text();
    const std::string expected = "Condition 'A' (id: " + std::to_string(a.GetId().id) +
                                 ") has a cyclic reference: 'A' (id: " + std::to_string(a.GetId().id) +
                                 ") - 'B' (id: " + std::to_string(b.GetId().id) +
                                 ") - 'C' (id: " + std::to_string(c.GetId().id) +
                                 ") - 'A' (id: " + std::to_string(a.GetId().id) + ")";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    // The first and last occurrence coincide only if the word is there once; the check above has
    // already ruled out that both searches found nothing.
    EXPECT_EQ(text.find("cyclic"), text.rfind("cyclic"));
}

// The flag is entry 0 of the condition list and the counter entry 1, and the overrides below
// address them by these indices. The key's comparison holds for the counter's stored 3 against 3
// and fails once 2 is assumed.
TEST_F(GraphicsToolVisibilityTest, AssumptionsHideAndShowObjects) {
    const TQelObjRef flag = Variable(true, "DoorShown");
    door.StoreLink(XmlId::ObjectCondition, flag, false, false);
    const TQelObjRef counter = Value(3);
    key.StoreLink(XmlId::ObjectValue, counter, false, false);
    key.SetInt(XmlId::ObjectValueOperator, 4, 0);
    key.SetInt(XmlId::ObjectValueInt, 3, 0);
    MakeTool();
    TGraphicsTool& graphics = Graphics();
    // Fatal on failure, because the overrides that follow would otherwise use indices that may not
    // exist.
    ASSERT_EQ(graphics.GetConditionList().size(), 2u);
    EXPECT_TRUE(Item(door).visible);
    EXPECT_TRUE(Item(key).visible);
    graphics.SetConditionOverride(0, false);
    EXPECT_FALSE(Item(door).visible);
    // Hidden objects are not drawn, the shown ones are.
    tool->Draw(&canvas);
    // The recorded calls carry the image's file name, so the door's animation frame is recognised
    // by it.
    for (const std::string& call : canvas.calls)
        EXPECT_EQ(call.find("frame-9x7"), std::string::npos) << call;
    graphics.SetConditionOverride(0, true);
    EXPECT_TRUE(Item(door).visible);
    graphics.SetValueOverride(1, 2);
    EXPECT_FALSE(Item(key).visible);
    // Deleting the listed value shows the key again and drops its entry.
    QelObjectBeforeDeleted(counter, false);
    // The deletion reaches the tool through the link notifications, so they have to be delivered
    // before the item and the list are checked.
    FlushLinkNotifications();
    EXPECT_TRUE(Item(key).visible);
    ASSERT_EQ(Graphics().GetConditionList().size(), 1u);
    EXPECT_EQ(Graphics().GetConditionList()[0], flag);
}

// A missing condition counts as true, so negated it gives false and would hide the door. That
// result is applied only when an assumption changes, not when the tool is first set up.
TEST_F(GraphicsToolVisibilityTest, ANegatedObjectWithoutConditionIsShownUntilAnAssumptionChanges) {
    door.SetBool(XmlId::ObjectConditionNegate, true, 0);
    key.StoreLink(XmlId::ObjectCondition, Variable(true), false, false);
    MakeTool();
    EXPECT_TRUE(Item(door).visible);
    // Entry 0 is the key's condition, which is true already. Setting it to the same value still
    // re-evaluates the door, though the door has no link to it.
    Graphics().SetConditionOverride(0, true);
    EXPECT_FALSE(Item(door).visible);
}

} // namespace
