// LuaLangVisitor: builds the scope tree from the generated parser's tree. Only chunks and
// function bodies open scopes; keyword groups of statements are kept for occurrence marks.
// After accept on the chunk context, TakeRoot hands over the tree.
#pragma once

#include <memory>
#include <vector>

#include "script/grammar/LuaParserBaseVisitor.h"
#include "script/luascope/LNode.h"

class ParseStackGuard;

class LuaLangVisitor : public LuaParserBaseVisitor {
public:
    // The walk recurses once per level of the parse tree: the parse's stack guard, when given,
    // stops it too (with its exception) before the stack runs out.
    explicit LuaLangVisitor(const ParseStackGuard* guard = nullptr) : guard(guard) {}

    // A new override here joins the list of contexts with a visit of their own in the .cpp.
    antlrcpp::Any visitChunk(LuaParser::ChunkContext* context) override;
    antlrcpp::Any visitEAssignOrCall(LuaParser::EAssignOrCallContext* context) override;
    antlrcpp::Any visitEBreak(LuaParser::EBreakContext* context) override;
    antlrcpp::Any visitEDo(LuaParser::EDoContext* context) override;
    antlrcpp::Any visitEWhile(LuaParser::EWhileContext* context) override;
    antlrcpp::Any visitERepeat(LuaParser::ERepeatContext* context) override;
    antlrcpp::Any visitEIf(LuaParser::EIfContext* context) override;
    antlrcpp::Any visitEFor(LuaParser::EForContext* context) override;
    antlrcpp::Any visitEForIn(LuaParser::EForInContext* context) override;
    antlrcpp::Any visitEDefFunc(LuaParser::EDefFuncContext* context) override;
    antlrcpp::Any visitEDefLocalFunc(LuaParser::EDefLocalFuncContext* context) override;
    antlrcpp::Any visitEDefLocalVar(LuaParser::EDefLocalVarContext* context) override;
    antlrcpp::Any visitRetstat(LuaParser::RetstatContext* context) override;
    antlrcpp::Any visitVar_(LuaParser::Var_Context* context) override;
    antlrcpp::Any visitFunctiondef(LuaParser::FunctiondefContext* context) override;
    antlrcpp::Any visitFuncbody(LuaParser::FuncbodyContext* context) override;
    antlrcpp::Any visitChildren(antlr4::tree::ParseTree* node) override;

    // The root scope after a build; null before.
    std::unique_ptr<LScopeNode> TakeRoot();

private:
    LScopeNode* Current() const { return scopes.back(); }
    void Append(std::unique_ptr<LNode> node);
    // Visits the statement's children with a keyword group of the present keywords open.
    void Group(antlr4::ParserRuleContext* context, const std::vector<antlr4::tree::TerminalNode*>& keywords,
               bool function);
    LVarDefNode* AddLocalDefinition(antlr4::tree::TerminalNode* name, LScopeNode* scope);
    std::unique_ptr<LNode> Chain(LuaParser::Var_Context* context);

    const ParseStackGuard* guard;
    std::unique_ptr<LScopeNode> root;
    std::vector<LScopeNode*> scopes;
    std::vector<LBlock*> groups;
};

// Contents of a string literal as the scope tree keeps them: two characters dropped at each end
// of a long bracket, one of a quoted string; escapes are not decoded.
std::string LuaStringContents(const std::string& literal);
