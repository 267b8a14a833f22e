// The statement and declaration kinds and the checks installed for them.
#include "script/orvex/check/OrvexChecks.h"

#include "script/orvex/check/ClassChecks.h"
#include "script/orvex/check/DeclarationChecks.h"
#include "script/orvex/check/ExpressionChecks.h"
#include "script/orvex/check/FunctionChecks.h"
#include "script/orvex/check/StatementChecks.h"
#include "script/orvex/compiler/NodeCheckTable.h"

namespace {

// Pairs a node kind with the function that checks it.
struct CheckEntry {
    NodeKind kind;
    NodeCheck check;
};

// To give a statement or declaration kind a check, add a row here. The pairing is by row, not by
// name: FieldDef, for example, is checked by CheckProperty.
const CheckEntry Checks[] = {
    {NodeKind::BlockNode, CheckBlock},
    {NodeKind::BranchNode, CheckBranch},
    {NodeKind::WhileNode, CheckWhile},
    {NodeKind::ForNode, CheckFor},
    {NodeKind::ForeachNode, CheckForeach},
    {NodeKind::SwitchNode, CheckSwitch},
    {NodeKind::BreakNode, CheckBreak},
    {NodeKind::ContinueNode, CheckContinue},
    {NodeKind::ReturnNode, CheckReturnStatement},
    {NodeKind::DefaultNode, CheckDefault},
    {NodeKind::VarDefNode, CheckVarDef},
    {NodeKind::FunctionDef, CheckFunctionDef},
    {NodeKind::ClassDef, CheckClassDef},
    {NodeKind::VariableDef, CheckVariableDef},
    {NodeKind::FieldDef, CheckProperty},
    {NodeKind::ExtensionDef, CheckExtension},
};

} // namespace

// The expression checks go in first through their own installer, then the rows of the table in
// order. Node kinds found in neither place get no check from this function.
void InstallOrvexChecks() {
    InstallExpressionChecks();
    for (const CheckEntry& entry : Checks)
        SetNodeCheck(entry.kind, entry.check);
}
