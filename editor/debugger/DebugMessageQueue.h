// DebugMessageQueue: the player's messages in arrival order, as the debug server's thread hands
// them to the main thread. A run of small messages is kept as their frames back to back, so that
// a burst of log lines costs the server's thread a copy and no allocation per message; a large
// message is kept whole and its payload never copied. The queue takes no lock itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DebugMessage {
    uint32_t code;
    std::string payload;
};

class DebugMessageQueue {
public:
    // Room for this many bytes of small messages to come, so that a read's worth of them is
    // copied once.
    void Reserve(size_t bytes);
    // The payload is copied.
    void Add(uint32_t code, std::string_view payload);
    void Add(DebugMessage message);
    // The other queue's messages after these ones; the other queue is left empty.
    void Append(DebugMessageQueue&& other);
    bool empty() const { return count == 0; }
    // The payload bytes held, headers not counted.
    size_t Bytes() const { return bytes; }
    // Each message in order, its payload viewed in place.
    void Visit(const std::function<void(uint32_t code, std::string_view payload)>& visit) const;
    // The messages in order; the queue is left empty.
    std::vector<DebugMessage> Take();

private:
    struct Run {
        std::string frames;                // small messages, each with its header
        std::optional<DebugMessage> whole; // then one kept whole, or none
    };
    std::vector<Run> runs;
    size_t count = 0;
    size_t bytes = 0;
};
