// The compile driver's parse on several threads at once: it holds the recognisers' lock, which
// the editor's analyses and the project index's workers share (the generated recognisers' caches
// are not thread-safe). Run under ThreadSanitizer by tools/test-tsan.sh.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "script/grammar/RecognizerMutex.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

std::string Script(int n) {
    const std::string id = std::to_string(n);
    return "class Item" + id + " { int count; int Add(int v) { if (v > " + id +
           ") { count += v; } return count * 2; } }\n"
           "enum Kind" + id + " { A, B }\n";
}

TEST(ConcurrentParse, AParseWaitsWhileTheRecognisersAreLocked) {
    std::atomic<bool> done{false};
    std::thread parser;
    {
        std::lock_guard<std::mutex> lock(RecognizerMutex());
        parser = std::thread([&] {
            CheckContext context;
            ParseSource(Script(1), context);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(done);
    }
    parser.join();
    EXPECT_TRUE(done);
}

TEST(ConcurrentParse, ThreadsParsingAtOnceGetTheirOwnTrees) {
    constexpr int threads = 4, rounds = 25;
    std::vector<int> failures(threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, &failures] {
            for (int round = 0; round < rounds; ++round) {
                CheckContext context;
                CompileResult unit = ParseSource(Script(t * rounds + round), context);
                if (!context.diagnostics.empty() || unit.classes.size() != 1 || unit.enums.size() != 1)
                    failures[t]++;
            }
        });
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(failures, std::vector<int>(threads, 0));
}

} // namespace
