// The project-index scan and the string-literal listing of Lua scripts.
#include "script/luascope/ScanLuaScript.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "script/grammar/LuaLexer.h"
#include "script/luascope/LuaLangVisitor.h"
#include "script/luascope/LuaScriptTree.h"

namespace {

using Report = std::function<void(const std::vector<std::string>&, int32_t, bool)>;

// Stands in for a missing end, so that a range without one compares above every real token index.
constexpr int32_t kScriptEnd = INT32_MAX;

// A stretch of a scope or block statement between two of its keywords (both bounds excluded):
// a local made inside it ends with it.
struct Region {
    // Token index of the opening keyword, or of the scope's first token for a whole scope.
    int32_t first;
    int32_t last;
    // The loop head of a "for" (its variables live in the loop body, from "do" to "end").
    bool forHead = false;
    // Read only when forHead is set; AddLocal then uses this pair in place of the region's own
    // end.
    int32_t bodyFirst = 0;
    int32_t bodyLast = 0;
};

// Token indexes [from, to) in which a local name is visible.
struct Visibility {
    // One name may hold several of these ranges, overlapping or nested; a hit in one of them is
    // enough to make the use local.
    int32_t from;
    int32_t to;
};

// The occurrences of one global or field path, reported once the walk is over.
struct PathNode {
    std::string name;
    std::vector<int32_t> reads;
    std::vector<int32_t> writes;
    // Held by pointer so that the node Child returns stays where it is while this list grows;
    // Chain keeps such a pointer as it goes down a path.
    std::vector<std::unique_ptr<PathNode>> children;

    // Finds the child by a linear search and appends it when it is new, so children stay in order
    // of first use: a.b, a.c, a.b leaves two children, b then c.
    PathNode* Child(const std::string& childName) {
        for (const auto& child : children)
            if (child->name == childName) return child.get();
        children.push_back(std::make_unique<PathNode>());
        children.back()->name = childName;
        return children.back().get();
    }
};

// "then" is not a boundary, so a region opened by "if" covers the condition and the first branch
// together. "=" and "in" are here because they close the head of a "for" right after its
// variables, which leaves those variables alone in the region that starts at "for".
bool IsRegionKeyword(size_t type) {
    switch (type) {
    case LuaLexer::TDO:
    case LuaLexer::TEND:
    case LuaLexer::TWHILE:
    case LuaLexer::TREPEAT:
    case LuaLexer::TUNTIL:
    case LuaLexer::TIF:
    case LuaLexer::TELSEIF:
    case LuaLexer::TELSE:
    case LuaLexer::TFOR:
    case LuaLexer::TEQ:
    case LuaLexer::TIN:
        return true;
    default:
        return false;
    }
}

// The scope tree follows the service's simpler rules; the index needs Lua's own: a local is
// visible after its statement, until the end of its block, and "function t.f" and method
// bodies bind t and self like Lua does. The walk works on token ranges over the tree.
class IndexScan {
public:
    // Keeps references only: the token list must outlive the scan, and modules is appended to
    // while Run walks.
    IndexScan(const TTokenStream::TokenList& tokenList, std::vector<std::string>& moduleList)
        : tokens(tokenList), modules(moduleList) {}

    // The order matters. AddLocal looks up the innermost region, so all regions must exist first,
    // and Walk asks IsLocalAt, so all locals must be known before the first use is judged.
    void Run(const LScopeNode* root) {
        CollectRegions(root);
        CollectLocals(root);
        Walk(root, false);
    }

    // Call it after Run; nothing is reported during the walk, because the occurrences must first
    // be grouped by global and field.
    void Emit(const Report& report) const {
        std::vector<std::string> path;
        for (const auto& global : globals)
            Emit(*global, path, report);
    }

private:
    int32_t End(int32_t stop) const { return stop < 0 ? kScriptEnd : stop; }
    // Any index outside the list, including the -1 that CodeToken gives at either end, reads as
    // EOF, so callers can chain the two without checks of their own.
    size_t TypeAt(int32_t token) const {
        return token >= 0 && static_cast<size_t>(token) < tokens.size() ? tokens[size_t(token)]->getType()
                                                                         : antlr4::Token::EOF;
    }
    // Needs a node with a real start token. Chain makes sure of it: it refuses a root with a
    // negative start, and it counts a step only after TypeAt found a NAME there.
    int32_t LineOf(const LNode* node) const { return static_cast<int32_t>(tokens[size_t(node->start)]->getLine()); }
    // The next (or, with step -1, the previous) token of the parser's channel.
    int32_t CodeToken(int32_t token, int32_t step) const {
        // Steps before it tests, so the given token itself is not a candidate.
        for (token += step; token >= 0 && static_cast<size_t>(token) < tokens.size(); token += step)
            if (tokens[size_t(token)]->getChannel() == antlr4::Token::DEFAULT_CHANNEL) return token;
        return -1;
    }

    // Cuts a statement into regions from each boundary keyword to the next. With "while" at 0,
    // "do" at 2 and "end" at 5, which is also the stop, the regions are (0,2), (2,5) and the empty
    // (5,6).
    void AddGroupRegions(const LBlock& group) {
        std::vector<int32_t> keywords;
        for (const auto& keyword : group.keywords)
            if (IsRegionKeyword(TypeAt(keyword.first))) keywords.push_back(keyword.first);
        // The cutting below pairs neighbours, so the keywords must be in token order.
        std::sort(keywords.begin(), keywords.end());
        // The loop body runs from the first "do" to the last "end"; without an "end" it reaches to
        // the statement's stop.
        int32_t loopDo = -1, loopEnd = End(group.stop);
        for (int32_t keyword : keywords) {
            if (TypeAt(keyword) == LuaLexer::TDO && loopDo < 0) loopDo = keyword;
            if (TypeAt(keyword) == LuaLexer::TEND) loopEnd = keyword;
        }
        for (size_t i = 0; i < keywords.size(); i++) {
            const size_t type = TypeAt(keywords[i]);
            // "until" still sees the locals of a repeat's body.
            const int32_t last = i + 1 < keywords.size() && type != LuaLexer::TREPEAT ? keywords[i + 1]
                                 : group.stop < 0                                    ? kScriptEnd
                                                                                     : group.stop + 1;
            Region region{keywords[i], last};
            // The variables of a "for" are written in the head but live in the body, so the head's
            // region carries the body's bounds for AddLocal.
            if (type == LuaLexer::TFOR) {
                region.forHead = true;
                region.bodyFirst = loopDo < 0 ? keywords[i] : loopDo;
                region.bodyLast = loopEnd;
            }
            regions.push_back(region);
        }
    }

    void CollectRegions(const LNode* node) {
        if (node->kind == LNodeKind::Scope) {
            const auto* scope = static_cast<const LScopeNode*>(node);
            regions.push_back(Region{scope->start, End(scope->stop)});
            // Blocks marked as functions are left out here; scopes add their own region from their
            // start and stop when the recursion reaches them.
            for (const auto& group : scope->blocks)
                if (!group->function) AddGroupRegions(*group);
            for (const auto& child : scope->children)
                CollectRegions(child.get());
        } else if (node->kind == LNodeKind::FuncCall) {
            // Call arguments can hold scopes of their own, such as function literals, whose
            // regions would be missed without this descent.
            for (const auto& argument : static_cast<const LFuncCallNode*>(node)->arguments)
                CollectRegions(argument.get());
        }
    }

    const Region* Innermost(int32_t token) const {
        // The shortest region that strictly contains the token wins; of two equally long ones the
        // first collected stays. The result is null when no region contains it, and it points into
        // the regions list, so the list must not grow while it is in use.
        const Region* best = nullptr;
        for (const Region& region : regions)
            if (region.first < token && token < region.last &&
                (best == nullptr || region.last - region.first < best->last - best->first))
                best = &region;
        return best;
    }

    void AddLocal(const LVarDefNode& definition) {
        // A definition without a token has no position to look a region up by.
        if (definition.start < 0) return;
        const Region* region = Innermost(definition.start);
        // The default begins at the definition's own token, which holds for names that carry no
        // statement end.
        Visibility visibility{definition.start, region != nullptr ? region->last : kScriptEnd};
        if (region != nullptr && region->forHead)
            visibility = Visibility{region->bodyFirst, region->bodyLast};
        else if (definition.statementStop >= 0)
            visibility.from = definition.statementStop + 1;
        // With a statement end the name starts one token later: if "local x = x" stops at token 8,
        // x is local from 9 on, and the x on the right still counts as the global.
        locals[definition.name].push_back(visibility);
    }

    // A "function a:m()" statement's chain: its last step follows a ":".
    bool IsMethodName(const LNode* node) const {
        if (node->kind != LNodeKind::Index) return false;
        const LNode* root = node;
        // Goes down the bases to the node the chain starts from; a global VarDef there marks a
        // function statement, not an ordinary use.
        while (root->kind == LNodeKind::Index && static_cast<const LIndexNode*>(root)->base != nullptr)
            root = static_cast<const LIndexNode*>(root)->base.get();
        return root->kind == LNodeKind::VarDef && !static_cast<const LVarDefNode*>(root)->local &&
               TypeAt(CodeToken(node->start, -1)) == LuaLexer::T3;
    }

    void CollectLocals(const LNode* node) {
        if (node->kind == LNodeKind::Scope) {
            const auto& children = static_cast<const LScopeNode*>(node)->children;
            for (size_t i = 0; i < children.size(); i++) {
                const LNode* child = children[i].get();
                // Only definitions marked local bind a name; the VarDef at the root of a global
                // function statement is left for Chain to record as an assignment.
                if (child->kind == LNodeKind::VarDef && static_cast<const LVarDefNode*>(child)->local)
                    AddLocal(*static_cast<const LVarDefNode*>(child));
                // The method's body follows its name among the scope's children.
                if (IsMethodName(child) && i + 1 < children.size() && children[i + 1]->kind == LNodeKind::Scope)
                    locals["self"].push_back(Visibility{children[i + 1]->start, End(children[i + 1]->stop)});
                // Recursion comes after the child's own handling, but the order has no effect on
                // the result, as locals are only looked up once everything is collected.
                CollectLocals(child);
            }
        } else if (node->kind == LNodeKind::FuncCall) {
            for (const auto& argument : static_cast<const LFuncCallNode*>(node)->arguments)
                CollectLocals(argument.get());
        }
    }

    bool IsLocalAt(const std::string& name, int32_t token) const {
        // Shadowing need not be resolved: the scan asks only whether some local covers the token,
        // not which one.
        const auto found = locals.find(name);
        if (found == locals.end()) return false;
        for (const Visibility& visibility : found->second)
            if (visibility.from <= token && token < visibility.to) return true;
        return false;
    }

    // assignment is true only for the direct targets of an Assign node; scopes, callees and
    // arguments start again as reads.
    void Walk(const LNode* node, bool assignment) {
        switch (node->kind) {
        case LNodeKind::Scope:
            for (const auto& child : static_cast<const LScopeNode*>(node)->children)
                Walk(child.get(), false);
            break;
        case LNodeKind::Assign:
            for (const auto& target : static_cast<const LAssignNode*>(node)->targets)
                Walk(target.get(), true);
            break;
        case LNodeKind::FuncCall: {
            const auto* call = static_cast<const LFuncCallNode*>(node);
            if (call->callee != nullptr) Walk(call->callee.get(), false);
            for (const auto& argument : call->arguments)
                Walk(argument.get(), false);
            break;
        }
        case LNodeKind::Var:
        case LNodeKind::VarDef:
        case LNodeKind::Index:
            Chain(node, assignment);
            break;
        case LNodeKind::Block:
            break;
        }
    }

    // One index chain, from its last step: the global at its root and each named step after it.
    void Chain(const LNode* last, bool assignment) {
        // Filled from the last step back to the first: a.b.c gives steps c, b and root a. That is
        // why the loops below index from the end to go left to right.
        std::vector<const LIndexNode*> steps;
        const LNode* root = last;
        while (root->kind == LNodeKind::Index && static_cast<const LIndexNode*>(root)->base != nullptr) {
            steps.push_back(static_cast<const LIndexNode*>(root));
            root = steps.back()->base.get();
        }
        // A chain that starts at something other than a name, such as a call's result, belongs to
        // no global.
        if ((root->kind != LNodeKind::Var && root->kind != LNodeKind::VarDef) || root->start < 0) return;
        const auto* name = static_cast<const LVarNode*>(root);
        if (root->kind == LNodeKind::VarDef) {
            if (name->local) return;
            assignment = true; // a function statement
        }
        // Tested at the root's own token, so one name can be local in one place and global in
        // another. A function statement on a local table also stops here.
        if (IsLocalAt(name->name, root->start)) return;
        // Comes after the local test, so a script's own local named require names no module. The
        // use is still recorded below as a read of the global.
        if (steps.empty() && !assignment && name->name == "require") RequiredModule(root->start);
        // t[k] and t['k'] end the path; the chain stands for the assigned variable only when the
        // whole of it is named and "=" or "," follows (f(x).y = 1 assigns no field of f).
        size_t named = 0;
        // Counts the leading steps written as plain names: in a.b[1].c only b counts, so a and a.b
        // are reported and c is not.
        while (named < steps.size() && TypeAt(steps[steps.size() - 1 - named]->start) == LuaLexer::NAME)
            named++;
        // For a.b = 1 both a and a.b are writes; for a[1].b = 1 no step is counted, so a is only a
        // read. Function statements keep the true set above.
        if (root->kind == LNodeKind::Var)
            assignment = assignment && named == steps.size() && EndsTarget(last);
        PathNode* path = Global(name->name);
        (assignment ? path->writes : path->reads).push_back(LineOf(root));
        // Every prefix of the path gets its own entry, with the line of its own step, as a chain
        // may spread over lines.
        for (size_t i = 0; i < named; i++) {
            const LIndexNode* step = steps[steps.size() - 1 - i];
            path = path->Child(step->key);
            (assignment ? path->writes : path->reads).push_back(LineOf(step));
        }
    }

    bool EndsTarget(const LNode* last) const {
        // A chain with no recorded end cannot be checked against the next token and is taken as
        // the whole target.
        if (last->stop < 0) return true;
        const size_t next = TypeAt(CodeToken(last->stop, 1));
        return next == LuaLexer::TEQ || next == LuaLexer::TCOMMA;
    }

    // require 'm', require "m", require [[m]] and require('m') name a module, wherever they stand.
    void RequiredModule(int32_t token) {
        // At the end of the script CodeToken gives -1, whose type is EOF, so the string test below
        // returns.
        int32_t argument = CodeToken(token, 1);
        const bool parenthesised = TypeAt(argument) == LuaLexer::T7;
        if (parenthesised) argument = CodeToken(argument, 1);
        const size_t type = TypeAt(argument);
        if (type != LuaLexer::NORMALSTRING && type != LuaLexer::CHARSTRING && type != LuaLexer::LONGSTRING) return;
        // Only a lone literal counts inside parentheses: in require('a' .. b) another token
        // follows the string, and no module is recorded.
        if (parenthesised && TypeAt(CodeToken(argument, 1)) != LuaLexer::T8) return;
        std::string module = LuaStringContents(tokens[size_t(argument)]->getText());
        // Repeated names are kept as they come; only an empty one is dropped.
        if (!module.empty()) modules.push_back(std::move(module));
    }

    PathNode* Global(const std::string& name) {
        // The size passed is the index the new global is about to get; for a known name emplace
        // ignores it and returns the stored index. The vector keeps first-use order, which the map
        // alone would lose.
        auto [found, added] = globalIndex.emplace(name, globals.size());
        if (added) {
            globals.push_back(std::make_unique<PathNode>());
            globals.back()->name = name;
        }
        return globals[found->second].get();
    }

    static void Emit(const PathNode& node, std::vector<std::string>& path, const Report& report) {
        // One path vector serves the whole recursion: each level adds its name and removes it
        // again. A receiver that keeps the path must copy it.
        path.push_back(node.name);
        for (int32_t line : node.reads)
            report(path, line, false);
        for (int32_t line : node.writes)
            report(path, line, true);
        for (const auto& child : node.children)
            Emit(*child, path, report);
        path.pop_back();
    }

    const TTokenStream::TokenList& tokens;
    std::vector<std::string>& modules;
    std::vector<Region> regions;
    std::unordered_map<std::string, std::vector<Visibility>> locals;
    std::vector<std::unique_ptr<PathNode>> globals;
    std::unordered_map<std::string, size_t> globalIndex;
};

} // namespace

bool ScanLuaScript(const std::string& text, const Report& report, std::vector<std::string>& modules) {
    try {
        LuaScriptTree tree = BuildLuaScriptTree(text);
        if (tree.root == nullptr) return false;
        // The scan refers to the tree's token list, so the tree must stay alive until Emit is
        // done.
        IndexScan scan(tree.tokens, modules);
        scan.Run(tree.root.get());
        scan.Emit(report);
        return true;
    } catch (const std::exception&) {
        // Also reached when the report callback throws a std::exception. Modules found before the
        // failure stay in the list.
        return false;
    }
}

void ForEachLuaStringLiteral(const std::string& text,
                             const std::function<void(const std::string&)>& callback) {
    // Works on the tokens alone, without a tree, so literals are listed even where the script does
    // not parse. There is no catch here: an exception from the callback goes on to the caller.
    for (const auto& token : LexLuaScript(text)) {
        const size_t type = token->getType();
        if (type == LuaLexer::NORMALSTRING || type == LuaLexer::CHARSTRING || type == LuaLexer::LONGSTRING)
            callback(token->getText());
    }
}
