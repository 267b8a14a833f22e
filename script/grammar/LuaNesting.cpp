// The nesting measure of Lua token lists.
#include "script/grammar/LuaNesting.h"

#include <algorithm>
#include <vector>

#include "script/grammar/LuaLexer.h"

// Walks the token list once without parsing, keeping a stack of open levels and a count of
// operators in the current one; the result is the highest sum of the two seen after any token on
// the default channel.
int LuaNestingDepth(const TTokenStream::TokenList& tokens) {
    // The operator run of each open level, restored when the level closes.
    std::vector<int> runs;
    int run = 0, deepest = 0;
    for (const auto& token : tokens) {
        if (token->getChannel() != antlr4::Token::DEFAULT_CHANNEL) continue;
        switch (token->getType()) {
        case LuaLexer::T7:
        case LuaLexer::T9:
        case LuaLexer::T11:
        case LuaLexer::TFUNCTION:
        case LuaLexer::TDO:
        case LuaLexer::TTHEN:
        case LuaLexer::TREPEAT:
            runs.push_back(run);
            run = 0;
            break;
        case LuaLexer::T8:
        case LuaLexer::T10:
        case LuaLexer::T12:
        case LuaLexer::TEND:
        case LuaLexer::TUNTIL:
        // Closes the level of the TTHEN before it; the next TTHEN opens another, so a long chain
        // of branches stays one level deep.
        case LuaLexer::TELSEIF:
            // A closer with nothing open is ignored, as unparsed input may be unbalanced.
            if (!runs.empty()) {
                run = runs.back();
                runs.pop_back();
            }
            break;
        case LuaLexer::TNOT:
        case LuaLexer::T30:
        case LuaLexer::T20:
        case LuaLexer::T31:
        case LuaLexer::T5:
        case LuaLexer::T32:
            run++;
            break;
        case LuaLexer::TSEMI:
        case LuaLexer::TCOMMA:
        case LuaLexer::TEQ:
            run = 0;
            break;
        default:
            break;
        }
        // Two open levels and a run of three give 5.
        deepest = std::max(deepest, static_cast<int>(runs.size()) + run);
    }
    return deepest;
}
