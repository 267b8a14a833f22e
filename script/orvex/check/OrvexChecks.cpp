// The node kinds and the checks installed for them.
#include "script/orvex/check/OrvexChecks.h"

#include "script/orvex/check/ClassChecks.h"
#include "script/orvex/check/DeclarationChecks.h"
#include "script/orvex/check/FunctionChecks.h"
#include "script/orvex/check/StatementChecks.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/NodeChecks.h"
#include "script/orvex/resolve/NameResolution.h"

namespace {

bool CheckVar(INode& node, CheckContext& context) { return CheckName(static_cast<VarNode&>(node), context); }
bool CheckIndex(INode& node, CheckContext& context) {
    return CheckIndexNode(static_cast<IndexNode&>(node), context);
}

struct InstalledCheck {
    NodeKind kind;
    NodeCheck check;
};

const InstalledCheck installedChecks[] = {
    {NodeKind::VarNode, CheckVar},
    {NodeKind::IndexNode, CheckIndex},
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

void InstallOrvexChecks() {
    for (const InstalledCheck& entry : installedChecks) SetNodeCheck(entry.kind, entry.check);
}
