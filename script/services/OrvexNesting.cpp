// The nesting measure of Orvex token lists.
#include "script/services/OrvexNesting.h"

#include <algorithm>
#include <vector>

#include "script/orvex/OrvexLexer.h"

int OrvexNestingDepth(const TTokenStream::TokenList& tokens) {
    // The operator run of each open level, restored when the level closes.
    std::vector<int> runs;
    int run = 0, deepest = 0;
    for (const auto& token : tokens) {
        if (token->getChannel() != antlr4::Token::DEFAULT_CHANNEL) continue;
        const size_t type = token->getType();
        switch (type) {
        case OrvexLexer::EXP_OPEN:
        case OrvexLexer::BLOCK_OPEN:
        case OrvexLexer::T38:
            runs.push_back(run);
            run = 0;
            break;
        case OrvexLexer::EXP_CLOSE:
        case OrvexLexer::BLOCK_CLOSE:
        case OrvexLexer::T39:
            if (!runs.empty()) {
                run = runs.back();
                runs.pop_back();
            }
            break;
        case OrvexLexer::T3:  // ;
        case OrvexLexer::T36: // ,
            run = 0;
            break;
        default:
            // Every operator and punctuation token between '^' and ']'.
            if (type >= OrvexLexer::T0 && type <= OrvexLexer::T39) run++;
            break;
        }
        deepest = std::max(deepest, static_cast<int>(runs.size()) + run);
    }
    return deepest;
}
