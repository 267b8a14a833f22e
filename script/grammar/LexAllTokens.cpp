// The all-tokens loop that keeps the end-of-file token and numbers the tokens.
#include "script/grammar/LexAllTokens.h"

#include <typeinfo>

TTokenStream::TokenList LexAllTokens(antlr4::Lexer& lexer) {
    TTokenStream::TokenList tokens;
    for (;;) {
        std::unique_ptr<antlr4::Token> token = lexer.nextToken();
        // A token reads its text from the character stream unless it holds its own; the list
        // outlives the stream.
        // The runtime's token factory makes CommonTokens: the usual type is told without a cast.
        auto* writable = typeid(*token) == typeid(antlr4::CommonToken)
                             ? static_cast<antlr4::CommonToken*>(token.get())
                             : dynamic_cast<antlr4::WritableToken*>(token.get());
        if (writable != nullptr) {
            writable->setTokenIndex(tokens.size());
            writable->setText(token->getText());
        }
        const bool end = token->getType() == antlr4::Token::EOF;
        tokens.push_back(std::move(token));
        if (end) return tokens;
    }
}
