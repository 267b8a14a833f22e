/*
 * Tasks are claimed by raising next_ under mutex_ and run with it unlocked, by the pool's threads
 * and by the caller in Finish alike. Run and Start publish a run through the shared task_, next_
 * and count_. Finish must end that run before another is published.
 */
#include "script/orvex/jit/MirWriterPool.h"

#include <system_error>

MirWriterPool::MirWriterPool(size_t threads) {
  try {
    while (threads_.size() < threads) threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // the calling thread does the rest of each run
  }
}

MirWriterPool::~MirWriterPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void MirWriterPool::Run(size_t count, const std::function<void(size_t)>& task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = task;
    // Task 0 is kept for the calling thread, so the threads claim from 1 on.
    next_ = 1;
    count_ = count;
  }
  wake_.notify_all();
  task(0);
  Finish();
}

void MirWriterPool::Start(size_t count, std::function<void(size_t)> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = std::move(task);
    next_ = 0;
    count_ = count;
  }
  wake_.notify_all();
}

void MirWriterPool::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (next_ < count_) {
    const size_t k = next_++;
    lock.unlock();
    task_(k);
    lock.lock();
  }
  // The caller's own tasks are over here and not counted in running_. The threads call task_
  // unlocked, so it is cleared only after they are done.
  done_.wait(lock, [this] { return running_ == 0; });
  task_ = nullptr;
  next_ = count_ = 0;
}

void MirWriterPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || next_ < count_; });
    if (next_ >= count_) return; // stopping, with nothing left to do
    const size_t k = next_++;
    ++running_;
    lock.unlock();
    task_(k);
    lock.lock();
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
  }
}
