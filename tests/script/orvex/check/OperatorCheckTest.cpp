// Assignments, literals typed by the context, "??", ranges, "is" and "as", and the wiring of
// names and member access into the node interface.
#include <gtest/gtest.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/NodePositions.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/check/CheckTestSupport.h"

namespace {

TEST(NameWiring, NamesCheckThroughTheNodeAndRegisterTheirPosition) {
    CheckedUnit unit("class C { int x; void m() { x = 1; y = 2; } }");
    MethodScope scope(unit, "C", "m");
    NodePositions().Clear();
    EXPECT_TRUE(scope.Check(0));
    auto& assign = static_cast<AssignNode&>(scope.Statement(0));
    auto& name = static_cast<VarNode&>(*assign.target);
    ASSERT_TRUE(name.replacement);
    EXPECT_EQ(name.replacement->Print(0), "this.x");
    EXPECT_EQ(NodePositions().Find(name.span.first), &name);
    EXPECT_FALSE(scope.Check(1));
    EXPECT_EQ(unit.Errors(), std::vector<std::string>{"Can't resolve y @" + std::to_string(
                                                          scope.Statement(1).span.first) + "-" +
                                                      std::to_string(scope.Statement(1).span.first)});
}

} // namespace
