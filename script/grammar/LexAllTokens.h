// The all-tokens loop of the generated lexers. The runtime's own loop drops the end-of-file
// token and leaves every token index at -1; the parsers' token stream and the language
// services need both.
#pragma once

#include "script/grammar/TTokenStream.h"

// Every token in input order, hidden ones included, ending with the end-of-file token; each
// token's index is its position in the list, and each token holds its own text, so the list may
// outlive the lexer and its character stream. Tokens of a parse arena (ArenaTokenFactory) keep
// reading theirs from the stream: they go with the parse, and so does the stream.
TTokenStream::TokenList LexAllTokens(antlr4::Lexer& lexer);
