// A thread kept for the second part of large parses, so that a parse does not wait for a thread
// to start, and so that what the parse's objects leave in thread-local caches for the next
// parse (arena chunks, lists of children, terminal nodes) is found there again.
#pragma once

#include <functional>
#include <future>
#include <optional>

namespace ParseHelperThread {
// Runs job on the thread, after the jobs given before it; the future is ready when it has run.
// No future when the thread could not be started.
std::optional<std::future<void>> Run(std::function<void()> job);
} // namespace ParseHelperThread
