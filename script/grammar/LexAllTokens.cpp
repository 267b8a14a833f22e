// The all-tokens loop that keeps the end-of-file token and numbers the tokens.
#include "script/grammar/LexAllTokens.h"

TTokenStream::TokenList LexAllTokens(antlr4::Lexer& lexer) {
    TTokenStream::TokenList tokens;
    for (;;) {
        std::unique_ptr<antlr4::Token> token = lexer.nextToken();
        // A token reads its text from the character stream unless it holds its own; the list
        // outlives the stream.
        if (auto* writable = dynamic_cast<antlr4::WritableToken*>(token.get())) {
            writable->setTokenIndex(tokens.size());
            writable->setText(token->getText());
        }
        const bool end = token->getType() == antlr4::Token::EOF;
        tokens.push_back(std::move(token));
        if (end) return tokens;
    }
}
