// Hand-written base of the generated parsers.
#include "script/grammar/CachedParser.h"

namespace {

void MakeRoomForChildren(antlr4::ParserRuleContext* context) {
    if (context != nullptr && context->children.capacity() == 0) context->children.reserve(3);
}

} // namespace

// As the runtime's exitRule.
void CachedParser::exitRule() {
    _ctx->stop = _input->LT(_matchedEOF ? 1 : -1);
    if (!_parseListeners.empty()) triggerExitRuleEvent();
    setState(_ctx->invokingState);
    _ctx = static_cast<antlr4::ParserRuleContext*>(_ctx->parent);
}

// As the runtime's addContextToParseTree.
void CachedParser::addContextToParseTree() {
    if (_ctx->parent == nullptr) return;
    auto* parent = static_cast<antlr4::ParserRuleContext*>(_ctx->parent);
    MakeRoomForChildren(parent);
    parent->addChild(_ctx);
}

antlr4::Token* CachedParser::consume() {
    if (_buildParseTrees) MakeRoomForChildren(_ctx);
    return antlr4::Parser::consume();
}
