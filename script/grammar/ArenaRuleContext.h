// Base of the generated parsers' rule contexts (the grammars' contextSuperClass): while a parse
// arena is in use, the contexts of the parse come from it.
#pragma once

#include "antlr4-runtime.h"
#include "script/grammar/ParseArena.h"

class ArenaRuleContext : public antlr4::ParserRuleContext, public ParseArenaObject {
public:
    using antlr4::ParserRuleContext::ParserRuleContext;
    using ParseArenaObject::operator new;
    using ParseArenaObject::operator delete;
};
