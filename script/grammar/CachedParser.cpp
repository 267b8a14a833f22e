// Hand-written base of the generated parsers.
#include "script/grammar/CachedParser.h"

// As the runtime's exitRule.
void CachedParser::exitRule() {
    _ctx->stop = _input->LT(_matchedEOF ? 1 : -1);
    if (!_parseListeners.empty()) triggerExitRuleEvent();
    setState(_ctx->invokingState);
    _ctx = static_cast<antlr4::ParserRuleContext*>(_ctx->parent);
}

// As the runtime's addContextToParseTree.
void CachedParser::addContextToParseTree() {
    if (_ctx->parent != nullptr) static_cast<antlr4::ParserRuleContext*>(_ctx->parent)->addChild(_ctx);
}
