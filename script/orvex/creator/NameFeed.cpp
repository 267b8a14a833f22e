/*
 * Passes names between two threads without a lock: the release store of the count makes the
 * entries below it readable after the acquire load.
 */
#include "script/orvex/creator/NameFeed.h"

#include "script/orvex/compiler/SymbolTable.h"

NameFeed::NameFeed(size_t room) { names.reserve(room); }

void NameFeed::Add(std::string_view name) {
    if (names.size() == names.capacity()) {
        complete = false;
        return;
    }
    names.push_back(name);
    if (names.size() % Batch != 0) return;
    published.store(names.size(), std::memory_order_release);
    published.notify_one();
}

void NameFeed::Finish() {
    // Also publishes the names since the last full batch: of 1000, Add published 512 and this the
    // other 488.
    published.store(names.size() | Finished, std::memory_order_release);
    published.notify_one();
}

void NameFeed::InternAll() {
    size_t seen = 0;
    for (;;) {
        const size_t state = published.load(std::memory_order_acquire);
        for (const size_t count = state & ~Finished; seen < count; ++seen) InternSymbol(names[seen]);
        if (state & Finished) return;
        published.wait(state, std::memory_order_acquire);
    }
}
