// Assignments, increments and compound assignments of integers: a statement's arithmetic is
// computed into a local's register without a copy through a temporary, while places in memory
// are stored into; the same results as machine code and interpreted.
#include <gtest/gtest.h>

#include <string>

#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/jit/MirInternal.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

struct Case {
    const char* name;
    const char* members; // of Main, beside Run
    const char* run;     // the body of Main.Run
    int64_t expected;
};

const Case Cases[] = {
    {"TheVariableIsAnOperandOfItsOwnValue", "", "int x = 10; int y = 3; x = y - x; x = y * x + x / 2; return x;", -24},
    {"IncrementsAndCompoundAssignmentsOfLocals", "",
     "int i = 4; i++; i += 2; i *= 3; i -= 1; i /= 2; i %= 7; int j = i; j <<= 4; return i * 1000 + j;", 3048},
    {"LoopCountersAndAccumulators", "",
     "int s = 0; for (int i = 0; i < 5; i++) { s += i * i; } int k = 100; while (k > 7) { k = k / 3; } "
     "return s * 1000 + k;",
     30003},
    {"ShiftsAndRemaindersIntoLocals", "", "int a = 1 << 10; int b = a % 7; int c = a >> 3; b = b ^ c; return a + b * 10000;",
     1301024},
    // Places in memory are stored into as before: a field, and a local passed by reference.
    {"FieldsAndReferencesAreStoredThrough", "static int total; static void Add(ref int v, int d) { v += d * 2; v = v - 1; } ",
     "int x = 1; Add(ref x, 3); total = x + 1; total += x; Add(ref total, 1); return total * 100 + x;", 1406},
};

class Assignments : public ::testing::TestWithParam<Case> {};

TEST_P(Assignments, NativeAndInterpretedAgree) {
    const Case& c = GetParam();
    RunBoth(std::string("class Main { ") + c.members + "static int Run() { " + c.run + " } }", c.expected, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, Assignments, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Assignments, AStatementsArithmeticWritesTheVariableWithoutACopy) {
    CompiledUnit unit("class Main { static int F(int a, int b) { int x = a + 1; x = x * b; x += b % 3; x++; return x; } "
                      "static int Run() { return F(2, 5); } }",
                      false);
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("Main", "Run"), 18);
    const MIR_item* item = unit.Function("Main", "F").codeItem;
    ASSERT_NE(item, nullptr);
    size_t operations = 0;
    for (const MIR_insn* i = item->func->first; i && i->next; i = i->next) {
        if (i->code != MIR_ADDS && i->code != MIR_MULS && i->code != MIR_MODS) continue;
        ++operations;
        const MIR_insn& next = *i->next;

        EXPECT_FALSE(next.code == MIR_MOV && next.ops[1].mode == MIR_OP_REG && next.ops[1].u.reg == i->ops[0].u.reg)
            << "a copy of the result of operation " << operations;
    }
    EXPECT_EQ(operations, 5u);
}

} // namespace
