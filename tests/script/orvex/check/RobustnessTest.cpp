// Every expression of real scripts checked in any state the tree is in: unresolved names,
// generic classes, nodes checked out of order and twice. Nothing may crash or leak.
#include <gtest/gtest.h>

#include <sstream>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/INode.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

// Checks each node of each method body twice, in walk order, inside the method.
size_t CheckEveryNode(CheckedUnit& unit) {
    size_t checked = 0;
    std::vector<ClassDef*> classes;
    for (auto& cls : unit.result.classes)
        if (cls) classes.push_back(cls.get());
    for (ClassDef* cls : classes) {
        for (size_t m = 0; m < cls->methods.size(); ++m) {
            FunctionDef& method = *cls->methods[m];
            if (!method.body) continue;
            unit.context.classStack.push_back(cls);
            unit.context.constructStack.push_back(&method);
            unit.context.EnterScope(true);
            int32_t index = 0;
            for (auto& param : method.params)
                unit.context.DeclareLocal(param.get(), &param->type, index++, param->symbol);
            std::vector<INode*> nodes;
            method.body->Walk(nullptr, [&](INode*, INode* node) { nodes.push_back(node); });
            for (INode* node : nodes) {
                node->Check(unit.context);
                node->Check(unit.context);
                ++checked;
            }
            unit.context.LeaveScope();
            unit.context.constructStack.pop_back();
            unit.context.classStack.pop_back();
        }
    }
    return checked;
}

TEST(Robustness, SampleScript) {
    CheckedUnit unit(ReadOrvexFixture("sample.oq"));
    EXPECT_GT(CheckEveryNode(unit), 100u);
    EXPECT_FALSE(unit.context.diagnostics.empty()); // its classes and globals are not all there
}

TEST(Robustness, AcceptedGrammarCases) {
    std::istringstream lines(ReadOrvexFixture("grammar_cases.txt"));
    std::string line;
    size_t units = 0;
    while (std::getline(lines, line)) {
        const std::string prefix = "compileUnit + ";
        if (line.rfind(prefix, 0) != 0) continue;
        CheckedUnit unit(line.substr(prefix.size()));
        CheckEveryNode(unit);
        ++units;
    }
    EXPECT_GT(units, 20u);
}

} // namespace
