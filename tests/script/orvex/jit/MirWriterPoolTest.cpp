// The writer threads: every task of a run runs once, the first on the calling thread, before the
// run returns; runs follow one another on the same threads; a pool without threads runs all here.
// A run started runs while the caller works, and every task has run once when it is finished.

#include "script/orvex/jit/MirWriterPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(MirWriterPoolTest, EveryTaskRunsOnceBeforeTheRunReturns) {
  for (size_t threads : {0, 1, 3}) {
    MirWriterPool pool(threads);
    for (size_t count : {1, 2, 4, 9}) {
      std::vector<std::atomic<int>> runs(count);
      std::thread::id first;
      pool.Run(count, [&](size_t k) {
        if (k == 0) first = std::this_thread::get_id();
        ++runs[k];
      });
      for (size_t k = 0; k < count; ++k) EXPECT_EQ(runs[k].load(), 1) << threads << " " << count << " " << k;
      EXPECT_EQ(first, std::this_thread::get_id());
    }
  }
}

TEST(MirWriterPoolTest, AStartedRunRunsWhileTheCallerWorksAndIsDoneWhenFinished) {
  for (size_t threads : {0, 1, 3}) {
    MirWriterPool pool(threads);
    pool.Finish(); // nothing started
    for (size_t count : {1, 2, 5}) {
      std::vector<std::atomic<int>> runs(count);
      std::atomic<size_t> done{0};
      pool.Start(count, [&](size_t k) {
        ++runs[k];
        ++done;
      });
      if (threads > 0)
        while (done.load() < count) std::this_thread::yield(); // the threads alone run them all
      pool.Finish();
      for (size_t k = 0; k < count; ++k) EXPECT_EQ(runs[k].load(), 1) << threads << " " << count << " " << k;
    }
  }
}
