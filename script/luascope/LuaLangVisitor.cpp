// The scope tree's builder over the parse tree.
#include "script/luascope/LuaLangVisitor.h"

#include "data/model/XmlProjectReader.h"

namespace {

using antlr4::tree::TerminalNode;

// A token that error recovery conjured has no index; it counts as missing.
int32_t PresentToken(TerminalNode* node) {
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
    return exp != nullptr && exp->children.size() == 1 ? exp->string() : nullptr;
}

} // namespace

std::string LuaStringContents(const std::string& literal) {
    const size_t n = literal.size();
    if (!literal.empty() && literal[0] == '[') return n >= 4 ? literal.substr(2, n - 4) : std::string();
    return n >= 2 ? literal.substr(1, n - 2) : std::string();
}

std::unique_ptr<LScopeNode> LuaLangVisitor::TakeRoot() {
    scopes.clear();
    return std::move(root);
}

void LuaLangVisitor::Append(std::unique_ptr<LNode> node) {
    Current()->children.push_back(std::move(node));
}

void LuaLangVisitor::Group(antlr4::ParserRuleContext* context, const std::vector<TerminalNode*>& keywords,
                           bool function) {
    auto group = std::make_unique<LBlock>(StartOf(context), StopOf(context), function);
    for (TerminalNode* keyword : keywords) {
        int32_t token = PresentToken(keyword);
        if (token >= 0) group->keywords.emplace_back(token, token);
    }
    groups.push_back(group.get());
    Current()->blocks.push_back(std::move(group));
    visitChildren(context);
    groups.pop_back();
}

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

std::unique_ptr<LNode> LuaLangVisitor::Chain(LuaParser::Var_Context* context) {
    TerminalNode* name = context->NAME();
    std::unique_ptr<LNode> node = std::make_unique<LVarNode>(PresentToken(name), name->getText());
    const auto index = [&](int32_t first, int32_t last, std::string key) {
        node = std::make_unique<LIndexNode>(first, last, std::move(node), std::move(key));
        return static_cast<LIndexNode*>(node.get());
    };
    // Names inside calls and keys the chain does not follow still get their nodes (in the current
    // scope): f(x).y reads x.
    const auto visitArguments = [&](LuaParser::VarSuffixContext* suffix) {
        for (LuaParser::NameAndArgsContext* call : suffix->nameAndArgs())
            if (call->args() != nullptr) visit(call->args());
        if (suffix->exp() != nullptr) visit(suffix->exp());
    };
    const std::vector<LuaParser::VarSuffixContext*> suffixes = context->varSuffix();
    size_t next = 0;
    for (; next < suffixes.size(); next++) {
        LuaParser::VarSuffixContext* suffix = suffixes[next];
        if (!suffix->nameAndArgs().empty()) {
            LuaParser::NameAndArgsContext* first = suffix->nameAndArgs(0);
            int32_t token = PresentToken(first->NAME());
            visitArguments(suffix);
            if (first->T3() == nullptr || token < 0) break;
            index(token, token, first->NAME()->getText());
            continue;
        }
        if (suffix->T6() != nullptr) {
            // A name that error recovery made up ends the chain.
            int32_t token = PresentToken(suffix->NAME());
            if (token < 0) break;
            index(token, token, suffix->NAME()->getText());
        } else if (LuaParser::StringContext* literal = StringLiteral(suffix->exp())) {
            index(StartOf(literal), StopOf(literal), LuaStringContents(literal->getText()));
        } else if (suffix->exp() != nullptr && suffix->exp()->children.size() == 1 &&
                   suffix->exp()->number() != nullptr) {
            LuaParser::NumberContext* number = suffix->exp()->number();
            const std::string text = number->getText();
            LIndexNode* step = index(StartOf(number), StopOf(number), text);
            step->numberKey = ParseDecimalInt(text.data(), text.data() + text.size());
            step->keyIsNumber = true;
        } else {
            visitChildren(suffix);
            break;
        }
    }
    for (next++; next < suffixes.size(); next++)
        visitArguments(suffixes[next]);
    return node;
}

antlrcpp::Any LuaLangVisitor::visitVar_(LuaParser::Var_Context* context) {
    if (PresentToken(context->NAME()) < 0) return visitChildren(context);
    Append(Chain(context));
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEAssignOrCall(LuaParser::EAssignOrCallContext* context) {
    if (context->nameAndArgs().empty()) {
        auto assign = std::make_unique<LAssignNode>(StartOf(context), StopOf(context));
        for (LuaParser::Var_Context* target : context->var_())
            if (PresentToken(target->NAME()) >= 0) assign->targets.push_back(Chain(target));
        Append(std::move(assign));
        if (context->explist() != nullptr) visit(context->explist());
        return nullptr;
    }
    auto call = std::make_unique<LScopeNode>(StartOf(context), StopOf(context));
    scopes.push_back(call.get());
    if (!context->var_().empty()) visit(context->var_(0));
    if (call->children.empty()) {
        scopes.pop_back();
        return nullptr;
    }
    std::unique_ptr<LNode> callee = std::move(call->children.back());
    call->children.pop_back();
    // A method call obj:m(x) calls the chain obj, m.
    LuaParser::NameAndArgsContext* first = context->nameAndArgs(0);
    if (int32_t method = PresentToken(first->NAME()); method >= 0 && first->T3() != nullptr)
        callee = std::make_unique<LIndexNode>(method, method, std::move(callee), first->NAME()->getText());
    for (LuaParser::NameAndArgsContext* arguments : context->nameAndArgs())
        visit(arguments);
    scopes.pop_back();
    auto node = std::make_unique<LFuncCallNode>(StartOf(context), StopOf(context));
    node->callee = std::move(callee);
    node->arguments = std::move(call->children);
    // Keyword groups of functions passed as arguments stay with the statement's scope.
    for (auto& group : call->blocks)
        Current()->blocks.push_back(std::move(group));
    LuaParser::ArgsContext* args = first->args();
    if (args != nullptr && args->explist() != nullptr && !args->explist()->exp().empty())
        if (LuaParser::StringContext* literal = StringLiteral(args->explist()->exp(0)))
            node->firstStringArgument = LuaStringContents(literal->getText());
    Append(std::move(node));
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEBreak(LuaParser::EBreakContext* context) {
    int32_t token = PresentToken(context->TBREAK());
    if (!groups.empty() && token >= 0) groups.back()->keywords.emplace_back(token, token);
    return visitChildren(context);
}

antlrcpp::Any LuaLangVisitor::visitEDo(LuaParser::EDoContext* context) {
    Group(context, {context->TEND(), context->TDO()}, false);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEWhile(LuaParser::EWhileContext* context) {
    Group(context, {context->TWHILE(), context->TEND(), context->TDO()}, false);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitERepeat(LuaParser::ERepeatContext* context) {
    Group(context, {context->TREPEAT(), context->TUNTIL()}, false);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEIf(LuaParser::EIfContext* context) {
    std::vector<TerminalNode*> keywords{context->TIF(), context->TELSE(), context->TEND()};
    for (TerminalNode* keyword : context->TELSEIF())
        keywords.push_back(keyword);
    Group(context, keywords, false);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEFor(LuaParser::EForContext* context) {
    AddLocalDefinition(context->NAME(), Current());
    Group(context, {context->TEND(), context->TDO(), context->TFOR(), context->TEQ()}, false);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEForIn(LuaParser::EForInContext* context) {
    if (context->namelist() != nullptr)
        for (TerminalNode* name : context->namelist()->NAME())
            AddLocalDefinition(name, Current());
    Group(context, {context->TEND(), context->TDO(), context->TFOR(), context->TIN()}, false);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEDefFunc(LuaParser::EDefFuncContext* context) {
    if (LuaParser::FuncnameContext* name = context->funcname()) {
        std::unique_ptr<LNode> node;
        for (TerminalNode* part : name->NAME()) {
            int32_t token = PresentToken(part);
            if (token < 0) continue;
            if (node == nullptr)
                node = std::make_unique<LVarDefNode>(token, part->getText(), false);
            else
                node = std::make_unique<LIndexNode>(token, token, std::move(node), part->getText());
        }
        if (node != nullptr) Append(std::move(node));
    }
    Group(context, {context->TFUNCTION()}, true);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEDefLocalFunc(LuaParser::EDefLocalFuncContext* context) {
    TerminalNode* name = context->NAME();
    int32_t token = PresentToken(name);
    Append(std::make_unique<LVarDefNode>(token, token >= 0 ? name->getText() : std::string(), true));
    Group(context, {context->TFUNCTION()}, true);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitEDefLocalVar(LuaParser::EDefLocalVarContext* context) {
    if (context->attnamelist() != nullptr)
        for (TerminalNode* name : context->attnamelist()->NAME())
            if (LVarDefNode* definition = AddLocalDefinition(name, Current()))
                definition->statementStop = StopOf(context);
    return visitChildren(context);
}

antlrcpp::Any LuaLangVisitor::visitRetstat(LuaParser::RetstatContext* context) {
    int32_t token = PresentToken(context->TRETURN());
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!(*group)->function) continue;
        if (token >= 0) (*group)->keywords.emplace_back(token, token);
        break;
    }
    return visitChildren(context);
}

antlrcpp::Any LuaLangVisitor::visitFunctiondef(LuaParser::FunctiondefContext* context) {
    Group(context, {context->TFUNCTION()}, true);
    return nullptr;
}

antlrcpp::Any LuaLangVisitor::visitFuncbody(LuaParser::FuncbodyContext* context) {
    int32_t end = PresentToken(context->TEND());
    if (!groups.empty() && end >= 0) groups.back()->keywords.emplace_back(end, end);
    auto scope = std::make_unique<LScopeNode>(StartOf(context), StopOf(context));
    LScopeNode* body = scope.get();
    Append(std::move(scope));
    scopes.push_back(body);
    if (context->parlist() != nullptr && context->parlist()->namelist() != nullptr)
        for (TerminalNode* name : context->parlist()->namelist()->NAME())
            AddLocalDefinition(name, body);
    visitChildren(context);
    scopes.pop_back();
    return nullptr;
}
