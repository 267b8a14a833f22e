// Literals that take their type from the context, the hidden local, and string literals with
// interpolated parts, which become calls of "ToString" where the part is no text already.
#include <string>

#include "script/orvex/check/CheckFunctions.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/TypeResolution.h"

bool CheckIntLiteral(INode& node, CheckContext& context) {
    if (context.expectedType && context.expectedType->kind == TypeKind::Float) static_cast<IntNode&>(node).asFloat = 1;
    return true;
}

bool CheckLocalNode(INode& node, CheckContext& context) {
    auto& local = static_cast<LocalNode&>(node);
    if (local.type) ResolveType(*local.type, context, &local);
    return true;
}

namespace {

// part.ToString() or part.ToString("%format"), owning the part.
std::unique_ptr<FunctionCallNode> ToStringCall(std::unique_ptr<INode> part, const std::string& format) {
    const SourceSpan span = part->span;
    auto name = std::make_unique<StringVarNode>(InternSymbol("ToString"));
    auto callee = std::make_unique<IndexNode>(std::move(part), std::move(name), span);
    std::vector<std::unique_ptr<INode>> args;
    if (!format.empty()) args.push_back(std::make_unique<StringNode>("%" + format));
    return std::make_unique<FunctionCallNode>(std::move(callee), std::move(args), span);
}

} // namespace

bool CheckStringLiteral(INode& node, CheckContext& context) {
    auto& literal = static_cast<StringNode&>(node);
    // A second check would wrap the calls it made in further calls.
    if (literal.checkStarted) return true;
    literal.checkStarted = 1;
    for (size_t i = 0; i < literal.parts.size(); ++i) {
        std::unique_ptr<INode>& part = literal.parts[i];
        if (!part) continue;
        part->Check(context);
        const bpType* type = part->GetType();
        const std::string format = i < literal.formats.size() ? literal.formats[i] : std::string();
        const bool wideText = literal.isWide && type && type->kind == TypeKind::Struct && type->symbol == SymWString;
        if (wideText || (type && type->kind == TypeKind::String && format.empty())) {
            literal.replacedParts.push_back(false);
            continue;
        }
        part = ToStringCall(std::move(part), format);
        part->Check(context);
        literal.replacedParts.push_back(true);
    }
    return true;
}
