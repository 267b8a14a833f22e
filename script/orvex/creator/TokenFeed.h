// The tokens of a text handed from the thread that lexes it to one that follows it, as the lexer
// makes them: what is made of each token besides the token itself (its index, its kept copy) is
// made on the following thread while the lexer goes on.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "script/grammar/TTokenStream.h"

class TokenFeed {
public:
    // Over the tokens of list, which must have room for every token its lexer may add (so that
    // it never moves while it is followed), and must outlive the feed.
    explicit TokenFeed(const TTokenStream::TokenList& list);
    TokenFeed(const TokenFeed&) = delete;
    TokenFeed& operator=(const TokenFeed&) = delete;

    // On the lexing thread: a token was added to the list; then, once, the end of the tokens.
    void Added();
    void Finish();

    // On the following thread: each token of the list, in their order as they come, until Finish.
    void Follow(const std::function<void(antlr4::Token&)>& each);

private:
    // The tokens are handed over in batches, so that the following thread is not woken per token.
    static constexpr size_t Batch = 256;
    static constexpr size_t FetchAhead = 8;
    static constexpr size_t Finished = size_t(1) << (sizeof(size_t) * 8 - 1);

    // Each on a cache line of its own: the lexing thread writes added at every token.
    alignas(64) const std::unique_ptr<antlr4::Token>* tokens; // the list's, which stay where they are
    alignas(64) size_t added = 0;                             // on the lexing thread
    alignas(64) std::atomic<size_t> published{0}; // how many may be read, with Finished at the end
};
