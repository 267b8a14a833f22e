#pragma once
// A few threads kept for writing the slices of large modules, so that a module does not wait for
// threads to start: each run hands out its tasks and returns when all of them are done.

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

private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* task_ = nullptr;
  size_t next_ = 0, count_ = 0, running_ = 0; // the next task, the run's tasks, those running on the threads
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
