// The scope tree's builder over the parse tree.
#include "script/luascope/LuaLangVisitor.h"

#include <cstdint>
#include <typeinfo>

#include "data/model/XmlProjectReader.h"
#include "script/grammar/ParseStackGuard.h"
#include "script/grammar/ParseTreeChildren.h"

namespace {

using antlr4::tree::TerminalNode;

// A token that error recovery conjured has no index; it counts as missing.
int32_t PresentToken(TerminalNode* node) {
    // An absent optional keyword, such as the else of a plain if, arrives here as null and gives
    // the same -1 as a conjured token, so callers need only one test.
    if (node == nullptr) return -1;
    size_t index = node->getSymbol()->getTokenIndex();
    return index == INVALID_INDEX ? -1 : static_cast<int32_t>(index);
}

int32_t StartOf(antlr4::ParserRuleContext* context) {
    antlr4::Token* token = context->getStart();
    return token == nullptr || token->getTokenIndex() == INVALID_INDEX
               ? -1
               : static_cast<int32_t>(token->getTokenIndex());
}

int32_t StopOf(antlr4::ParserRuleContext* context) {
    antlr4::Token* token = context->getStop();
    return token == nullptr || token->getTokenIndex() == INVALID_INDEX
               ? -1
               : static_cast<int32_t>(token->getTokenIndex());
}

// The string context when the expression is a lone string literal.
LuaParser::StringContext* StringLiteral(LuaParser::ExpContext* exp) {
    // The single-child test keeps out compound expressions: "a" qualifies, while "a" .. b has more
    // children and gives null.
    return exp != nullptr && exp->children.size() == 1 ? RuleChild<LuaParser::StringContext>(exp) : nullptr;
}

} // namespace

std::string LuaStringContents(const std::string& literal) {
    const size_t n = literal.size();
    // For [[abc]], n is 7 and substr(2, 3) gives abc; [[]] gives the empty string. The length test
    // keeps n - 4 from wrapping around on a shorter text.
    if (!literal.empty() && literal[0] == '[') return n >= 4 ? literal.substr(2, n - 4) : std::string();
    // For "ab" with its quotes, n is 4 and substr(1, 2) gives ab. A lone quote has nothing between
    // its ends and gives the empty string.
    return n >= 2 ? literal.substr(1, n - 2) : std::string();
}

namespace {

enum class ChildKind { Token, Rule, RuleWithOwnVisit };

// What a child of this dynamic type is to the builder, told once per type.
ChildKind KindOf(antlr4::tree::ParseTree* child) {
    // The contexts that LuaLangVisitor has a visit of its own for (keep in step with its
    // overrides); the generated base visitor only visits the children of every other context.
    static const std::type_info* const ownVisits[] = {
        &typeid(LuaParser::ChunkContext),        &typeid(LuaParser::EAssignOrCallContext),
        &typeid(LuaParser::EBreakContext),       &typeid(LuaParser::EDoContext),
        &typeid(LuaParser::EWhileContext),       &typeid(LuaParser::ERepeatContext),
        &typeid(LuaParser::EIfContext),          &typeid(LuaParser::EForContext),
        &typeid(LuaParser::EForInContext),       &typeid(LuaParser::EDefFuncContext),
        &typeid(LuaParser::EDefLocalFuncContext), &typeid(LuaParser::EDefLocalVarContext),
        &typeid(LuaParser::RetstatContext),      &typeid(LuaParser::Var_Context),
        &typeid(LuaParser::FunctiondefContext),  &typeid(LuaParser::FuncbodyContext),
    };
    // The answer per dynamic type, in a small direct-mapped table.
    struct Slot {
        const std::type_info* type = nullptr;
        ChildKind kind = ChildKind::Token;
    };
    // One table per thread, so lookups need no lock. Two types that fall into the same slot
    // replace each other there, which costs a repeated lookup but never gives a wrong kind,
    // because the stored type is compared first.
    thread_local Slot slots[127];
    const std::type_info& type = typeid(*child);
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(&type) >> 3) % 127];
    // Pointer comparison is enough here: if one type had two type_info objects, each would just
    // get an answer of its own. The search through ownVisits uses type_info's ==, which compares
    // the types themselves.
    if (slot.type != &type) {
        ChildKind kind = dynamic_cast<antlr4::ParserRuleContext*>(child) != nullptr ? ChildKind::Rule : ChildKind::Token;
        for (const std::type_info* own : ownVisits)
            if (*own == type) kind = ChildKind::RuleWithOwnVisit;
        slot = Slot{&type, kind};
    }
    return slot.kind;
}

} // namespace

// The builder's result is its tree, and no token has a visit of its own: only rule children are
// visited, and no child's result is kept (each kept result is a heap copy). A context without
// a visit of its own here would only have its children visited, which happens directly.
antlrcpp::Any LuaLangVisitor::visitChildren(antlr4::tree::ParseTree* node) {
    // This runs before the children are walked, so each level of the recursion is checked. The
    // exception leaves the visitor half-built, with its scopes and groups still open.
    if (guard) guard->Check();
    for (antlr4::tree::ParseTree* child : node->children) {
        switch (KindOf(child)) {
        case ChildKind::Token:
            break;
        case ChildKind::Rule:
            // Direct recursion is right only for contexts that have no override here. An override
            // left out of ownVisits would be passed over silently at this point, and its nodes
            // would be absent from the tree.
            visitChildren(child);
            break;
        case ChildKind::RuleWithOwnVisit:
            // accept calls the matching visit method, which comes back to visitChildren for the
            // parts that it does not handle itself.
            child->accept(this);
            break;
        }
    }
    return {};
}

std::unique_ptr<LScopeNode> LuaLangVisitor::TakeRoot() {
    // The entries are plain pointers into the tree that the caller is about to own, and visitChunk
    // leaves the root's entry on the stack. After this call nothing can be appended until another
    // chunk is visited.
    scopes.clear();
    return std::move(root);
}

// Needs an open scope, so visitChunk must have run first. Nodes land in the order of the calls,
// and the resolution later walks a scope's children in that order.
void LuaLangVisitor::Append(std::unique_ptr<LNode> node) {
    Current()->children.push_back(std::move(node));
}

void LuaLangVisitor::Group(antlr4::ParserRuleContext* context, const std::vector<TerminalNode*>& keywords,
                           bool function) {
    // The block is owned by the current scope, and groups holds only a pointer to it. That pointer
    // stays good while blocks grows, because the vector moves the owning pointers and not the
    // block.
    auto group = std::make_unique<LBlock>(StartOf(context), StopOf(context), function);
    for (TerminalNode* keyword : keywords) {
        int32_t token = PresentToken(keyword);
        if (token >= 0) group->keywords.emplace_back(token, token);
    }
    // Opened before the children are visited, so that a break, a return or a function's end found
    // among them can still add its keyword to this group.
    groups.push_back(group.get());
    Current()->blocks.push_back(std::move(group));
    // Must be visitChildren and not visit: visit would dispatch to the statement's own method,
    // which calls Group again without end.
    visitChildren(context);
    groups.pop_back();
}

// The scope owns the new definition; the returned pointer is for filling in further fields. A
// missing name adds nothing and gives null.
LVarDefNode* LuaLangVisitor::AddLocalDefinition(TerminalNode* name, LScopeNode* scope) {
    int32_t token = PresentToken(name);
    if (token < 0) return nullptr;
    scope->children.push_back(std::make_unique<LVarDefNode>(token, name->getText(), true));
    return static_cast<LVarDefNode*>(scope->children.back().get());
}

antlrcpp::Any LuaLangVisitor::visitChunk(LuaParser::ChunkContext* context) {
    root = std::make_unique<LScopeNode>(StartOf(context), StopOf(context));
    scopes.push_back(root.get());
    return visitChildren(context);
}

// Builds the node from the inside out: a.b["c"][1] becomes an index node for 1 whose base is the
// one for c, then b, then the variable a. The caller gets the outermost node and decides where it
// goes. The name must be present, as both callers check, since its text is read without a test.
std::unique_ptr<LNode> LuaLangVisitor::Chain(LuaParser::Var_Context* context) {
    TerminalNode* name = TokenChild(context, LuaParser::NAME);
    std::unique_ptr<LNode> node = std::make_unique<LVarNode>(PresentToken(name), name->getText());
    const auto index = [&](int32_t first, int32_t last, std::string key) {
        // The chain so far becomes the base of the new node, which then takes its place in node.
        // The returned pointer is good until the next step moves the node on.
        node = std::make_unique<LIndexNode>(first, last, std::move(node), std::move(key));
        return static_cast<LIndexNode*>(node.get());
    };
    // Names inside calls and keys the chain does not follow still get their nodes (in the current
    // scope): f(x).y reads x.
    const auto visitArguments = [&](LuaParser::VarSuffixContext* suffix) {
        for (LuaParser::NameAndArgsContext* call : RuleChildren<LuaParser::NameAndArgsContext>(suffix))
            if (auto* args = RuleChild<LuaParser::ArgsContext>(call)) visit(args);
        if (auto* key = RuleChild<LuaParser::ExpContext>(suffix)) visit(key);
    };
    const std::vector<LuaParser::VarSuffixContext*> suffixes = RuleChildren<LuaParser::VarSuffixContext>(context);
    size_t next = 0;
    for (; next < suffixes.size(); next++) {
        LuaParser::VarSuffixContext* suffix = suffixes[next];
        if (LuaParser::NameAndArgsContext* first = RuleChild<LuaParser::NameAndArgsContext>(suffix)) {
            TerminalNode* method = TokenChild(first, LuaParser::NAME);
            int32_t token = PresentToken(method);
            // Arguments are visited whether or not the chain goes on. In f(x).y the suffix has no
            // method name, so x gets its node and the chain ends at f.
            visitArguments(suffix);
            if (TokenChild(first, LuaParser::T3) == nullptr || token < 0) break;
            index(token, token, method->getText());
            continue;
        }
        LuaParser::ExpContext* key = RuleChild<LuaParser::ExpContext>(suffix);
        if (TokenChild(suffix, LuaParser::T6) != nullptr) {
            // A name that error recovery made up ends the chain.
            TerminalNode* field = TokenChild(suffix, LuaParser::NAME);
            int32_t token = PresentToken(field);
            if (token < 0) break;
            index(token, token, field->getText());
        } else if (LuaParser::StringContext* literal = StringLiteral(key)) {
            // A literal key is stored without its quotes, so t["name"] gets the same key as
            // t.name. The token range still covers the literal.
            index(StartOf(literal), StopOf(literal), LuaStringContents(literal->getText()));
        } else if (key != nullptr && key->children.size() == 1 &&
                   RuleChild<LuaParser::NumberContext>(key) != nullptr) {
            LuaParser::NumberContext* number = RuleChild<LuaParser::NumberContext>(key);
            const std::string text = number->getText();
            LIndexNode* step = index(StartOf(number), StopOf(number), text);
            step->numberKey = ParseDecimalInt(text.data(), text.data() + text.size());
            step->keyIsNumber = true;
        } else {
            // A computed key cannot be followed: in a[i].b the name i gets a node of its own and
            // the chain ends at a.
            visitChildren(suffix);
            break;
        }
    }
    // The suffix that stopped the loop is already dealt with, so next++ steps past it; the later
    // ones give only their arguments and keys. After a loop that ran to its end, next is already
    // beyond the last suffix and nothing happens.
    for (next++; next < suffixes.size(); next++)
        visitArguments(suffixes[next]);
    return node;
}

antlrcpp::Any LuaLangVisitor::visitVar_(LuaParser::Var_Context* context) {
    // A variable that starts with a parenthesised expression has no name to build a chain on; only
    // the nodes inside it are added.
    if (PresentToken(TokenChild(context, LuaParser::NAME)) < 0) return visitChildren(context);
    // Chain adds the nodes of arguments and computed keys to the scope while it runs, so the chain
    // itself comes after them. visitEAssignOrCall relies on it being the last child.
    Append(Chain(context));
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEAssignOrCall(LuaParser::EAssignOrCallContext* context) {
    const std::vector<LuaParser::NameAndArgsContext*> calls = RuleChildren<LuaParser::NameAndArgsContext>(context);
    const std::vector<LuaParser::Var_Context*> targets = RuleChildren<LuaParser::Var_Context>(context);
    if (calls.empty()) {
        auto assign = std::make_unique<LAssignNode>(StartOf(context), StopOf(context));
        // Targets are chained directly instead of visited, so they end up under the assignment,
        // where the resolution treats them as written. In a, b = c, d the values c and d become
        // siblings after the assignment node.
        for (LuaParser::Var_Context* target : targets)
            if (PresentToken(TokenChild(target, LuaParser::NAME)) >= 0) assign->targets.push_back(Chain(target));
        Append(std::move(assign));
        if (auto* values = RuleChild<LuaParser::ExplistContext>(context)) visit(values);
        return {};
    }
    // A temporary scope catches the nodes of the callee and the arguments. It never joins the
    // tree: its children and blocks are moved out below, and it is destroyed on return.
    auto call = std::make_unique<LScopeNode>(StartOf(context), StopOf(context));
    scopes.push_back(call.get());
    if (!targets.empty()) visit(targets[0]);
    if (call->children.empty()) {
        scopes.pop_back();
        return {};
    }
    // The callee is the node added last; earlier children come from keys or calls within it and
    // stay as arguments. For t[i].run(x) the children are i and t, so t becomes the callee and i
    // and x the arguments.
    std::unique_ptr<LNode> callee = std::move(call->children.back());
    call->children.pop_back();
    // A method call obj:m(x) calls the chain obj, m.
    LuaParser::NameAndArgsContext* first = calls[0];
    TerminalNode* methodName = TokenChild(first, LuaParser::NAME);
    if (int32_t method = PresentToken(methodName); method >= 0 && TokenChild(first, LuaParser::T3) != nullptr)
        callee = std::make_unique<LIndexNode>(method, method, std::move(callee), methodName->getText());
    // Chained calls share one node: f(a)(b) gives the callee f with the arguments a and b.
    for (LuaParser::NameAndArgsContext* arguments : calls)
        visit(arguments);
    // Closed before the final Append, so that the call node and the moved blocks go to the
    // enclosing scope and not to the temporary one.
    scopes.pop_back();
    auto node = std::make_unique<LFuncCallNode>(StartOf(context), StopOf(context));
    node->callee = std::move(callee);
    node->arguments = std::move(call->children);
    // Keyword groups of functions passed as arguments stay with the statement's scope.
    for (auto& group : call->blocks)
        Current()->blocks.push_back(std::move(group));
    LuaParser::ArgsContext* args = RuleChild<LuaParser::ArgsContext>(first);
    LuaParser::ExplistContext* values = args != nullptr ? RuleChild<LuaParser::ExplistContext>(args) : nullptr;
    // Only the first argument of the first call counts, and only as a lone literal: f("a", b)
    // stores a, while f("a" .. b) leaves the field as it was.
    if (values != nullptr)
        if (LuaParser::StringContext* literal = StringLiteral(RuleChild<LuaParser::ExpContext>(values)))
            node->firstStringArgument = LuaStringContents(literal->getText());
    Append(std::move(node));
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEBreak(LuaParser::EBreakContext* context) {
    int32_t token = PresentToken(TokenChild(context, LuaParser::TBREAK));
    if (!groups.empty() && token >= 0) groups.back()->keywords.emplace_back(token, token);
    return visitChildren(context);
}

antlrcpp::Any LuaLangVisitor::visitEDo(LuaParser::EDoContext* context) {
    Group(context, {TokenChild(context, LuaParser::TEND), TokenChild(context, LuaParser::TDO)}, false);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEWhile(LuaParser::EWhileContext* context) {
    Group(context, {TokenChild(context, LuaParser::TWHILE), TokenChild(context, LuaParser::TEND), TokenChild(context, LuaParser::TDO)}, false);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitERepeat(LuaParser::ERepeatContext* context) {
    Group(context, {TokenChild(context, LuaParser::TREPEAT), TokenChild(context, LuaParser::TUNTIL)}, false);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEIf(LuaParser::EIfContext* context) {
    // Without an else its entry is null, and Group drops it. All the elseif tokens join the same
    // group as the if and the end.
    std::vector<TerminalNode*> keywords{TokenChild(context, LuaParser::TIF), TokenChild(context, LuaParser::TELSE), TokenChild(context, LuaParser::TEND)};
    for (TerminalNode* keyword : TokenChildren(context, LuaParser::TELSEIF))
        keywords.push_back(keyword);
    Group(context, keywords, false);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEFor(LuaParser::EForContext* context) {
    // Loops open no scope, so the loop variable goes to the enclosing function or chunk. It is
    // added before Group visits the body, so that uses in the body find it.
    AddLocalDefinition(TokenChild(context, LuaParser::NAME), Current());
    Group(context, {TokenChild(context, LuaParser::TEND), TokenChild(context, LuaParser::TDO), TokenChild(context, LuaParser::TFOR), TokenChild(context, LuaParser::TEQ)}, false);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEForIn(LuaParser::EForInContext* context) {
    if (auto* names = RuleChild<LuaParser::NamelistContext>(context))
        for (TerminalNode* name : TokenChildren(names, LuaParser::NAME))
            AddLocalDefinition(name, Current());
    Group(context, {TokenChild(context, LuaParser::TEND), TokenChild(context, LuaParser::TDO), TokenChild(context, LuaParser::TFOR), TokenChild(context, LuaParser::TIN)}, false);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEDefFunc(LuaParser::EDefFuncContext* context) {
    if (auto* name = RuleChild<LuaParser::FuncnameContext>(context)) {
        std::unique_ptr<LNode> node;
        // The first present name becomes a non-local definition and each further one an index on
        // it: function a.b.c() gives c on b on the definition of a.
        for (TerminalNode* part : TokenChildren(name, LuaParser::NAME)) {
            int32_t token = PresentToken(part);
            if (token < 0) continue;
            if (node == nullptr)
                node = std::make_unique<LVarDefNode>(token, part->getText(), false);
            else
                node = std::make_unique<LIndexNode>(token, token, std::move(node), part->getText());
        }
        if (node != nullptr) Append(std::move(node));
    }
    // The closing end belongs to the function body's context, so visitFuncbody adds it to this
    // group.
    Group(context, {TokenChild(context, LuaParser::TFUNCTION)}, true);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEDefLocalFunc(LuaParser::EDefLocalFuncContext* context) {
    TerminalNode* name = TokenChild(context, LuaParser::NAME);
    int32_t token = PresentToken(name);
    // Added before the body is visited, so that a recursive call inside the function resolves to
    // this local. A missing name still gets a node, with token -1 and empty text.
    Append(std::make_unique<LVarDefNode>(token, token >= 0 ? name->getText() : std::string(), true));
    Group(context, {TokenChild(context, LuaParser::TFUNCTION)}, true);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitEDefLocalVar(LuaParser::EDefLocalVarContext* context) {
    if (auto* names = RuleChild<LuaParser::AttnamelistContext>(context))
        for (TerminalNode* name : TokenChildren(names, LuaParser::NAME))
            if (LVarDefNode* definition = AddLocalDefinition(name, Current()))
                definition->statementStop = StopOf(context);
    return visitChildren(context);
}

antlrcpp::Any LuaLangVisitor::visitRetstat(LuaParser::RetstatContext* context) {
    int32_t token = PresentToken(TokenChild(context, LuaParser::TRETURN));
    // Searches outwards past if, loop and do groups to the nearest function: a return inside an if
    // inside a function is marked with the function's keywords. A return at chunk level finds no
    // function and is left unmarked.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!(*group)->function) continue;
        if (token >= 0) (*group)->keywords.emplace_back(token, token);
        break;
    }
    return visitChildren(context);
}

antlrcpp::Any LuaLangVisitor::visitFunctiondef(LuaParser::FunctiondefContext* context) {
    Group(context, {TokenChild(context, LuaParser::TFUNCTION)}, true);
    return {};
}

antlrcpp::Any LuaLangVisitor::visitFuncbody(LuaParser::FuncbodyContext* context) {
    int32_t end = PresentToken(TokenChild(context, LuaParser::TEND));
    // The innermost group is the one that the surrounding function statement or expression has
    // just opened.
    if (!groups.empty() && end >= 0) groups.back()->keywords.emplace_back(end, end);
    auto scope = std::make_unique<LScopeNode>(StartOf(context), StopOf(context));
    LScopeNode* body = scope.get();
    // The enclosing scope takes ownership before the body's scope is opened; in the other order
    // the scope would be appended to itself.
    Append(std::move(scope));
    scopes.push_back(body);
    auto* parameters = RuleChild<LuaParser::ParlistContext>(context);
    auto* names = parameters != nullptr ? RuleChild<LuaParser::NamelistContext>(parameters) : nullptr;
    // Parameters become the scope's first children, so that they are already defined when the
    // resolution reaches the names in the body.
    if (names != nullptr)
        for (TerminalNode* name : TokenChildren(names, LuaParser::NAME))
            AddLocalDefinition(name, body);
    visitChildren(context);
    scopes.pop_back();
    return {};
}
