// The resolution walk of the scope tree.
#include "script/luascope/ResolveLuaScopes.h"

#include <unordered_map>

namespace {

// Walks the tree once in source-like order, keeping the open scopes on a stack. Each name is tied
// to a local definition or to a global, and each index to a field of its base. The host, which may
// be null, is told which node belongs to which token.
class ScopeResolution {
public:
    ScopeResolution(LuaScopeHost* scopeHost, LScopeNode* treeRoot) : host(scopeHost), root(treeRoot) {
        // Globals that the root already holds are entered first, so that a later mention of the
        // name reuses them instead of adding a second one.
        for (auto& global : root->globals)
            globals[global->name] = global.get();
    }

    void Visit(LNode* parent, LNode* node, bool target);

private:
    LGlobal* Global(const std::string& name);
    void Register(LNode* node) {
        if (host != nullptr) host->RegisterStartToken(node->start, node);
    }
    void VisitVar(LVarNode* node, bool target);
    void VisitIndex(LIndexNode* node, bool target);
    void VisitVarDef(LVarDefNode* node);
    std::vector<std::unique_ptr<LField>>* FieldsOf(LNode* base);

    LuaScopeHost* host;
    LScopeNode* root;
    std::vector<LScopeNode*> open;
    // An index by name into root->globals, which owns the objects. They live on the heap, so these
    // pointers survive the growth of that vector.
    std::unordered_map<std::string, LGlobal*> globals;
};

LGlobal* ScopeResolution::Global(const std::string& name) {
    // A reference to the map's entry: an unknown name yields a new null entry, which the
    // assignment below fills in.
    LGlobal*& global = globals[name];
    if (global == nullptr) {
        root->globals.push_back(std::make_unique<LGlobal>());
        global = root->globals.back().get();
        global->name = name;
    }
    return global;
}

void ScopeResolution::VisitVar(LVarNode* node, bool target) {
    // Innermost scope first, and within a scope the latest definition first, so that a second
    // local x hides the first. The locals lists fill up during the walk, so a name can only find
    // definitions visited before it.
    for (size_t scope = open.size(); scope-- > 0;) {
        const auto& locals = open[scope]->locals;
        for (auto definition = locals.rbegin(); definition != locals.rend(); ++definition) {
            if ((*definition)->name != node->name) continue;
            node->definition = *definition;
            node->local = true;
            // True when the definition lies outside the innermost open scope. With three scopes
            // open, a match at index 2 gives false and one at index 0 gives true.
            node->outer = scope + 1 != open.size();
            (*definition)->references.push_back(node);
            Register(node);
            return;
        }
    }
    node->global = Global(node->name);
    if (target) {
        node->known = true;
        node->global->assignments.push_back(node);
    } else {
        node->global->references.push_back(node);
        // Counts the assignments recorded so far, so the answer depends on the walk's order; the
        // host is asked only when there are none.
        node->known =
            !node->global->assignments.empty() || (host != nullptr && host->IsKnownGlobal(node->name));
    }
    Register(node);
}

std::vector<std::unique_ptr<LField>>* ScopeResolution::FieldsOf(LNode* base) {
    switch (base->kind) {
    case LNodeKind::VarDef: {
        // function a.b() adds the field b to the global a, as a.b = function() would.
        auto* definition = static_cast<LVarDefNode*>(base);
        return definition->global != nullptr ? &definition->global->fields : &definition->fields;
    }
    case LNodeKind::Index: {
        // The field was set when the base was visited. It is null if the base found no field list
        // of its own, and then the outer index gets no field either.
        LField* field = static_cast<LIndexNode*>(base)->field;
        return field != nullptr ? &field->subfields : nullptr;
    }
    case LNodeKind::Var: {
        auto* var = static_cast<LVarNode*>(base);
        if (var->global != nullptr) return &var->global->fields;
        return var->definition != nullptr ? &var->definition->fields : nullptr;
    }
    default:
        return nullptr;
    }
}

void ScopeResolution::VisitIndex(LIndexNode* node, bool target) {
    Register(node);
    if (node->base == nullptr) return;
    // The base must be resolved first, because FieldsOf reads the global, definition or field that
    // this visit sets. For a.b.c the order is a, then b among a's fields, then c among b's
    // subfields.
    Visit(node, node->base.get(), target);
    std::vector<std::unique_ptr<LField>>* fields = FieldsOf(node->base.get());
    if (fields == nullptr) return;
    for (auto& field : *fields) {
        if (field->name != node->key) continue;
        node->field = field.get();
        break;
    }
    // The first mention creates the field, whether it is read or written; later ones with the same
    // key share it.
    if (node->field == nullptr) {
        fields->push_back(std::make_unique<LField>());
        node->field = fields->back().get();
        node->field->name = node->key;
    }
    node->field->references.push_back(node);
}

void ScopeResolution::VisitVarDef(LVarDefNode* node) {
    Register(node);
    if (node->local) {
        // From here on the walk can find the local; names visited earlier are not revisited.
        if (!open.empty()) open.back()->locals.push_back(node);
        return;
    }
    node->global = Global(node->name);
    node->global->assignments.push_back(node);
}

void ScopeResolution::Visit(LNode* parent, LNode* node, bool target) {
    node->parent = parent;
    // Keyword groups span whole statements; they would hide the nodes inside them.
    if (host != nullptr && node->start != -1 && node->kind != LNodeKind::Block)
        for (int32_t token = node->start; token <= node->stop; token++)
            host->SetTokenNode(token, node);
    switch (node->kind) {
    case LNodeKind::Var:
        VisitVar(static_cast<LVarNode*>(node), target);
        break;
    case LNodeKind::Index:
        VisitIndex(static_cast<LIndexNode*>(node), target);
        break;
    case LNodeKind::VarDef:
        VisitVarDef(static_cast<LVarDefNode*>(node));
        break;
    case LNodeKind::Assign:
        for (auto& child : static_cast<LAssignNode*>(node)->targets)
            Visit(node, child.get(), true);
        break;
    case LNodeKind::Scope: {
        auto* scope = static_cast<LScopeNode*>(node);
        open.push_back(scope);
        for (auto& child : scope->children)
            Visit(scope, child.get(), false);
        // Blocks come after the children and only register their keywords, so they do not affect
        // how names resolve.
        for (auto& block : scope->blocks)
            Visit(scope, block.get(), false);
        open.pop_back();
        break;
    }
    case LNodeKind::FuncCall: {
        auto* call = static_cast<LFuncCallNode*>(node);
        if (call->callee != nullptr) Visit(node, call->callee.get(), false);
        for (auto& argument : call->arguments)
            Visit(node, argument.get(), false);
        break;
    }
    case LNodeKind::Block:
        if (host != nullptr)
            for (const auto& keyword : static_cast<LBlock*>(node)->keywords)
                host->RegisterStartToken(keyword.first, node);
        break;
    }
}

} // namespace

void ResolveLuaScopes(LuaScopeHost* host, LScopeNode* root) {
    // A script that nests too deeply has no root, and there is nothing to resolve. The walk only
    // appends to the locals and reference lists, so walking the same tree again would enter its
    // names twice.
    if (root == nullptr) return;
    ScopeResolution(host, root).Visit(nullptr, root, false);
}
