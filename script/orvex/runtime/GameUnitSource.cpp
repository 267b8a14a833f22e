// A game's unit from its source, unchecked.
#include "script/orvex/runtime/GameUnitSource.h"

#include <vector>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"

namespace {

// Line, column and length less one of each token, as the editor stores them with a game's unit.
std::vector<int32_t> TokenTable(const CompileResult& result) {
    std::vector<int32_t> table;
    if (!result.tokens) return table;
    for (const SourceToken& token : *result.tokens) {
        table.push_back(token.line);
        table.push_back(token.column);
        table.push_back(static_cast<int32_t>(token.text.size()) - 1);
    }
    return table;
}

// A stored call carries the machine argument that the check puts in front of a suspending call's
// arguments; an unchecked game unit gets it here.
void InsertSuspendingArguments(CompileResult& result) {
    const WalkVisitor visit = [](INode*, INode* node) {
        if (!node || node->nodeKind != NodeKind::FunctionCallNode) return;
        auto& call = static_cast<FunctionCallNode&>(*node);
        if (call.insertedNullArgument || !call.callee || call.callee->nodeKind != NodeKind::VarNode) return;
        BuiltinGlobal** global = GlobalSymbolMap().Find(static_cast<VarNode&>(*call.callee).symbol);
        if (!global || !(*global)->isSuspending) return;
        call.args.insert(call.args.begin(), std::make_unique<NullNode>());
        call.insertedNullArgument = 1;
    };
    for (auto& cls : result.classes)
        if (cls) cls->Walk(nullptr, visit);
    for (auto& extension : result.extensions)
        if (extension) extension->Walk(nullptr, visit);
    if (result.block) result.block->Walk(nullptr, visit);
}

} // namespace

bool WriteGameUnit(const std::string& source, bool body, CheckContext& context, std::string& unit) {
    CompileResult result = body ? ParseTolerant(source, true, context.diagnostics) : ParseSource(source, context);
    if (!context.diagnostics.empty()) return false;
    RegisterOrvexLibrary();
    InsertSuspendingArguments(result);
    if (!WriteScriptUnit(result, TokenTable(result), unit)) return false;
    unit = "#" + unit;
    return true;
}
