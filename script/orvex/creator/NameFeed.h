// The names of a text handed from the thread that lexes it to one that interns them, as the lexer
// makes them: the interning follows the lexer instead of walking the tokens after it.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

class NameFeed {
public:
    // Room for this many names; the texts must outlive the feed.
    explicit NameFeed(size_t room);
    NameFeed(const NameFeed&) = delete;
    NameFeed& operator=(const NameFeed&) = delete;

    // On the lexing thread: the next name of the text, then, once, the end of the names.
    void Add(std::string_view name);
    void Finish();
    // Whether every name was added: false after more names than the room, or when no name was
    // added since the lexer took another way.
    bool Complete() const { return complete; }
    void GiveUp() { complete = false; }

    // On the interning thread: interns the names in their order as they come, until Finish.
    void InternAll();

private:
    // The names are handed over in batches, so that the interning thread is not woken per name.
    static constexpr size_t Batch = 512;
    static constexpr size_t Finished = size_t(1) << (sizeof(size_t) * 8 - 1);

    std::vector<std::string_view> names; // reserved at the start: never moves while it is read
    std::atomic<size_t> published{0};    // how many names may be read, with Finished at the end
    bool complete = true;                // written and read by the lexing thread
};
