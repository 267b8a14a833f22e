// The table of expression checks by node kind.
#include "script/orvex/check/ExpressionChecks.h"

#include "script/orvex/check/CheckFunctions.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/NodeCheckTable.h"
#include "script/orvex/resolve/NameResolution.h"

namespace {

// The table stores functions that take an INode, so these two adapters do the cast for checks that
// take the concrete node class.
bool CheckVarNode(INode& node, CheckContext& context) { return CheckName(static_cast<VarNode&>(node), context); }
bool CheckIndex(INode& node, CheckContext& context) { return CheckIndexNode(static_cast<IndexNode&>(node), context); }

struct CheckEntry {
    NodeKind kind;
    NodeCheck check;
};

// The checks cast their node without testing its kind, so a row that pairs a kind with another
// kind's function would misread the node.
const CheckEntry Checks[] = {
    {NodeKind::VarNode, CheckVarNode},
    {NodeKind::IndexNode, CheckIndex},
    {NodeKind::IntNode, CheckIntLiteral},
    {NodeKind::LocalNode, CheckLocalNode},
    {NodeKind::StringNode, CheckStringLiteral},
    {NodeKind::AssignNode, CheckAssignment},
    {NodeKind::TernaryNode, CheckTernary},
    {NodeKind::OptNode, CheckNullCoalescing},
    {NodeKind::RangeNode, CheckRange},
    {NodeKind::IsNode, CheckTypeTest},
    {NodeKind::AsNode, CheckConversionNode},
    {NodeKind::NewNode, CheckNew},
    {NodeKind::NewClassNode, CheckNewClass},
    {NodeKind::ArrayConstructor, CheckArrayLiteral},
    {NodeKind::MapConstructor, CheckMapLiteral},
    {NodeKind::FunctionCallNode, CheckCall},
    {NodeKind::OverloadNode, CheckOverloadValue},
    {NodeKind::FunctionNode, CheckFunctionLiteral},
};

// Storable nodes; every other kind keeps the default "node is not a reference".
const NodeKind ReferenceKinds[] = {NodeKind::VarNode, NodeKind::IndexNode, NodeKind::TernaryNode};

} // namespace

// The two tables are separate: a row in Checks does not make a kind storable. IntNode, for
// example, has a check but keeps the default reference answer, so a new kind that can be assigned
// to needs an entry in both.
void InstallExpressionChecks() {
    for (const CheckEntry& entry : Checks) SetNodeCheck(entry.kind, entry.check);
    for (NodeKind kind : ReferenceKinds) SetNodeReferenceCheck(kind, CheckReference);
}
