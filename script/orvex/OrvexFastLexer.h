// The Orvex lexer written by hand: the tokens that the generated lexer gives for a text (as the
// all-tokens loop collects them: hidden ones included, numbered, ending with the end-of-file
// token), found with plain code in place of the generated lexer's automaton. It lexes what
// scripts are made of; where the generated lexer would report a character that no rule matches
// and skip it, it gives up, and the generated lexer lexes the text with its usual report.
#pragma once

#include <functional>

#include "antlr4-runtime.h"
#include "script/grammar/TTokenStream.h"

class Utf8CharStream;
struct ArenaToken;

// The tokens of the whole text of input added to tokens (which should be empty), each with source
// as its token source and input as its stream, from the thread's parse arena (as
// ArenaTokenFactory makes them); false when it gives up, with the tokens made so far. The stream
// itself is only read, not moved. Each token, as it is made, is handed to each (when given),
// while it is still at hand: a caller that looks at every token saves a walk over the list;
// after giving up, it has seen some of them. Room given to tokens beforehand is kept: with room
// for a token per byte and the end of file, the list never moves while it is filled.
bool LexOrvexFast(Utf8CharStream& input, antlr4::TokenSource& source, TTokenStream::TokenList& tokens,
                  const std::function<void(ArenaToken&)>& each = nullptr);
