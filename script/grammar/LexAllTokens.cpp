// The all-tokens loop that keeps the end-of-file token and numbers the tokens.
#include "script/grammar/LexAllTokens.h"

#include <typeinfo>

#include "script/grammar/ArenaTokenFactory.h"

TTokenStream::TokenList LexAllTokens(antlr4::Lexer& lexer) {
    TTokenStream::TokenList tokens;
    for (;;) {
        std::unique_ptr<antlr4::Token> token = lexer.nextToken();
        // A token reads its text from the character stream unless it holds its own; the list
        // outlives the stream, but for the tokens of a parse arena, which go with the parse. The
        // token factories make CommonTokens: the usual types are told without a cast, the arena's
        // first (type_info objects that differ are compared by name).
        const std::type_info& type = typeid(*token);
        const bool fromArena = type == typeid(ArenaToken);
        auto* writable = fromArena || type == typeid(antlr4::CommonToken)
                             ? static_cast<antlr4::CommonToken*>(token.get())
                             : dynamic_cast<antlr4::WritableToken*>(token.get());
        if (writable != nullptr) {
            writable->setTokenIndex(tokens.size());
            if (!fromArena) writable->setText(token->getText());
        }
        const bool end = token->getType() == antlr4::Token::EOF;
        tokens.push_back(std::move(token));
        if (end) return tokens;
    }
}
