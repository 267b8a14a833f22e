// Mutual exclusion and signalling over SDL: the recursive TMutex with its scoped TMutexLock,
// and TSemaphore.
#pragma once

#include <cstdint>

struct SDL_mutex;
struct SDL_semaphore;

// Recursive: the thread that holds it may lock it again (and unlocks as often).
class TMutex {
public:
    TMutex();
    ~TMutex();
    TMutex(const TMutex&) = delete;
    TMutex& operator=(const TMutex&) = delete;

    void Lock();
    void Unlock();
    // 0 when the mutex was taken (the caller now holds it), 1 when another thread holds it.
    uint8_t TryLock();

private:
    SDL_mutex* mutex_;
};

class TMutexLock {
public:
    explicit TMutexLock(TMutex& mutex) : mutex_(&mutex) { mutex_->Lock(); }
    explicit TMutexLock(TMutex* mutex) : mutex_(mutex) { mutex_->Lock(); }
    ~TMutexLock() { mutex_->Unlock(); }
    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;

private:
    TMutex* mutex_;
};

// Counting semaphore that starts at 0.
class TSemaphore {
public:
    TSemaphore();
    ~TSemaphore();
    TSemaphore(const TSemaphore&) = delete;
    TSemaphore& operator=(const TSemaphore&) = delete;

    void Signal();
    void Wait();

private:
    SDL_semaphore* semaphore_;
};
