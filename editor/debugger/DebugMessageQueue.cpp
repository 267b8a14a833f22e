/*
 * Keeps arrival order as a list of runs, each holding framed small messages followed by at most
 * one whole message. A whole message closes its run, so the next addition opens a new one. Visit
 * and Take walk the runs in that same order, while count and bytes are kept in step by every
 * change.
 */
#include "editor/debugger/DebugMessageQueue.h"

#include <iterator>
#include <utility>

#include "platform/DebugMessageFrame.h"

namespace {

// The frames of a run, one after the other; the run holds whole frames only.
template <typename Visit> void EachFrame(std::string_view frames, const Visit& visit) {
    for (size_t at = 0; at < frames.size();) {
        const std::string_view frame = frames.substr(at);
        const size_t length = DebugMessageLength(frame);
        visit(DebugMessageCode(frame), frame.substr(kDebugHeaderBytes, length));
        at += kDebugHeaderBytes + length;
    }
}

} // namespace

void DebugMessageQueue::Reserve(size_t bytes) {
    // Frames added to a run that has its whole message would be visited before it, out of order.
    if (runs.empty() || runs.back().whole) runs.emplace_back();
    runs.back().frames.reserve(runs.back().frames.size() + bytes);
}

void DebugMessageQueue::Add(uint32_t code, std::string_view payload) {
    if (runs.empty() || runs.back().whole) runs.emplace_back();
    const auto header = DebugMessageHeader(code, uint32_t(payload.size()));
    runs.back().frames.append(header.data(), header.size()).append(payload);
    ++count;
    bytes += payload.size();
}

void DebugMessageQueue::Add(DebugMessage message) {
    if (runs.empty() || runs.back().whole) runs.emplace_back();
    // Read before the move, which may leave the payload empty.
    bytes += message.payload.size();
    runs.back().whole = std::move(message);
    ++count;
}

void DebugMessageQueue::Append(DebugMessageQueue&& other) {
    runs.insert(runs.end(), std::make_move_iterator(other.runs.begin()), std::make_move_iterator(other.runs.end()));
    // The moved-from queue's totals are zeroed along with its runs, so it can be filled again.
    count += std::exchange(other.count, 0);
    bytes += std::exchange(other.bytes, 0);
    other.runs.clear();
}

void DebugMessageQueue::Visit(const std::function<void(uint32_t code, std::string_view payload)>& visit) const {
    for (const Run& run : runs) {
        EachFrame(run.frames, visit);
        // The payload views point into the queue's own strings, so a visitor must copy what it
        // keeps beyond the queue's next change.
        if (run.whole) visit(run.whole->code, run.whole->payload);
    }
}

std::vector<DebugMessage> DebugMessageQueue::Take() {
    std::vector<DebugMessage> messages;
    messages.reserve(count);
    for (Run& run : runs) {
        EachFrame(run.frames, [&](uint32_t code, std::string_view payload) {
            // Small payloads share one string and have to be copied out; the whole message below
            // is moved.
            messages.push_back({code, std::string(payload)});
        });
        if (run.whole) messages.push_back(std::move(*run.whole));
    }
    runs.clear();
    count = 0;
    bytes = 0;
    return messages;
}
