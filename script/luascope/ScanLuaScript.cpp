// The project-index scan and the string-literal listing of Lua scripts.
#include "script/luascope/ScanLuaScript.h"

#include "script/grammar/LuaLexer.h"
#include "script/luascope/LuaScriptTree.h"
#include "script/luascope/ResolveLuaScopes.h"

namespace {

using Report = std::function<void(const std::vector<std::string>&, int32_t, bool)>;

// Only statements are walked: a call inside an expression is a value, not a require statement.
void CollectModules(const LNode* node, std::vector<std::string>& modules) {
    if (node->kind == LNodeKind::Scope) {
        for (const auto& child : static_cast<const LScopeNode*>(node)->children)
            CollectModules(child.get(), modules);
    } else if (node->kind == LNodeKind::Assign) {
        for (const auto& target : static_cast<const LAssignNode*>(node)->targets)
            CollectModules(target.get(), modules);
    } else if (node->kind == LNodeKind::FuncCall) {
        const auto* call = static_cast<const LFuncCallNode*>(node);
        if (call->callee != nullptr && call->callee->kind == LNodeKind::Var &&
            static_cast<const LVarNode*>(call->callee.get())->name == "require" &&
            !call->firstStringArgument.empty())
            modules.push_back(call->firstStringArgument);
    }
}

class Occurrences {
public:
    Occurrences(const TTokenStream::TokenList& tokenList, const Report& callback)
        : tokens(tokenList), report(callback) {}

    void Global(const LGlobal& global) {
        path.push_back(global.name);
        for (const LVarNode* reference : global.references)
            At(reference, false);
        for (const LNode* assignment : global.assignments)
            At(assignment, true);
        Fields(global.fields);
        path.pop_back();
    }

private:
    void Fields(const std::vector<std::unique_ptr<LField>>& fields) {
        for (const auto& field : fields) {
            path.push_back(field->name);
            for (const LIndexNode* reference : field->references)
                At(reference, false);
            Fields(field->subfields);
            path.pop_back();
        }
    }

    void At(const LNode* node, bool assignment) {
        if (node->start < 0 || static_cast<size_t>(node->start) >= tokens.size()) return;
        report(path, static_cast<int32_t>(tokens[node->start]->getLine()), assignment);
    }

    const TTokenStream::TokenList& tokens;
    const Report& report;
    std::vector<std::string> path;
};

} // namespace

bool ScanLuaScript(const std::string& text, const Report& report, std::vector<std::string>& modules) {
    try {
        LuaScriptTree tree = BuildLuaScriptTree(text);
        if (tree.root == nullptr) return false;
        CollectModules(tree.root.get(), modules);
        ResolveLuaScopes(nullptr, tree.root.get());
        Occurrences occurrences(tree.tokens, report);
        for (const auto& global : tree.root->globals)
            occurrences.Global(*global);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ForEachLuaStringLiteral(const std::string& text,
                             const std::function<void(const std::string&)>& callback) {
    for (const auto& token : LexLuaScript(text)) {
        const size_t type = token->getType();
        if (type == LuaLexer::NORMALSTRING || type == LuaLexer::CHARSTRING || type == LuaLexer::LONGSTRING)
            callback(token->getText());
    }
}
