#pragma once
// A few threads kept for writing the slices of large modules, so that a module does not wait for
// threads to start: each run hands out its tasks and returns when all of them are done, or is
// started to be finished later, the caller doing other work meanwhile.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MirWriterPool {
public:
  // Starts up to threads threads (fewer where the system gives no more).
  explicit MirWriterPool(size_t threads);
  ~MirWriterPool(); // the threads are joined
  MirWriterPool(const MirWriterPool&) = delete;
  MirWriterPool& operator=(const MirWriterPool&) = delete;

  // Runs task(k) for every k below count: 0 on the calling thread, the others on the pool's
  // threads, or on the calling thread too when it is done first. Returns when all have run.
  void Run(size_t count, const std::function<void(size_t)>& task);
  // Hands task(k) for every k below count to the pool's threads and returns at once; Finish
  // runs those not taken yet on the calling thread and returns when all have run. One run at a
  // time; Finish without a run started returns at once.
  void Start(size_t count, std::function<void(size_t)> task);
  void Finish();

private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void(size_t)> task_;
  size_t next_ = 0, count_ = 0, running_ = 0; // the next task, the run's tasks, those running on the threads
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
