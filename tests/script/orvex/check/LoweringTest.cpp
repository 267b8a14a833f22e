// The lowering of suspending functions, as printed trees.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/StateMachineInfo.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

std::string Dump(FunctionDef& f) {
    std::string text = "body:\n" + f.body->Print(0);
    if (!f.stateMachine) return text;
    ClassDef& machine = *f.stateMachine->machineClass;
    text += "class " + NameOf(machine.symbol) + "\n";
    for (auto& m : machine.methods) text += NameOf(m->symbol) + ":\n" + (m->body ? m->body->Print(0) : "");
    return text;
}

TEST(Lowering, Probe) {
    CheckedUnit unit(std::string(CoroutineBases) +
                     "class A { Coroutine<int> Count() { yield return 1; yield return 2; } "
                     "void Wait(float t) { int x = 1; Delay(t); x = 2; } "
                     "Enumerable<int> Items(int n) { while (n > 0) { yield return n; if (n == 3) { continue; } n--; } } }");
    unit.CheckAll();
    for (auto& e : unit.Errors()) std::cout << e << "\n";
    for (auto& m : unit.Class("A").methods) std::cout << NameOf(m->symbol) << "\n" << Dump(*m) << "\n";
}

} // namespace
