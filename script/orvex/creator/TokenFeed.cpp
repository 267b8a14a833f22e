/*
 * Shares lexed tokens between two threads through one atomic count. Its release stores pair with
 * the acquire loads in Follow, so a token is fully built before it is read, and Follow sleeps
 * while the count is unchanged. With 600 tokens, Added publishes 256 and 512, then Finish
 * publishes 600 with the top bit set.
 */
#include "script/orvex/creator/TokenFeed.h"

TokenFeed::TokenFeed(const TTokenStream::TokenList& list) : tokens(list.data()) {}

void TokenFeed::Added() {
    if (++added % Batch != 0) return;
    published.store(added, std::memory_order_release);
    published.notify_one();
}

void TokenFeed::Finish() {
    published.store(added | Finished, std::memory_order_release);
    published.notify_one();
}

void TokenFeed::Follow(const std::function<void(antlr4::Token&)>& each) {
    const std::unique_ptr<antlr4::Token>* const list = tokens;
    size_t seen = 0;
    for (;;) {
        const size_t state = published.load(std::memory_order_acquire);
        const size_t count = state & ~Finished;
        for (; seen < count; ++seen) {
            // The tokens were made on another core: each is fetched a few tokens ahead.
            if (seen + FetchAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(list[seen + FetchAhead].get());
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            each(*list[seen]);
        }
        // Tested after the inner loop, so tokens that arrive together with the end mark are still
        // handled.
        if (state & Finished) return;
        published.wait(state, std::memory_order_acquire);
    }
}
