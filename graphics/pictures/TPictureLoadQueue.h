// TPictureLoadQueue: reads pictures ahead on preloader threads so that the main thread only
// creates their textures. A picture travels pending list -> a thread -> done list -> ready
// list -> texture, its preload state going 1 (queued), 2 (being read), 3 (read), 4
// (collected), 5 (texture made, or cancelled); 0 is outside the pipeline. Everything runs
// on the main thread except TakeNext and AddDone.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/TMutex.h"

class TPictureIO;
class TPicturePreloader;

class TPictureLoadQueue {
public:
    static constexpr int32_t kBlockSize = 65536;
    // Texture creation of preloaded pictures starts only this long after a frame began.
    static constexpr uint64_t kFrameBudgetMs = 12;
    static constexpr int32_t kPriorityDefault = -1;
    static constexpr int32_t kPriorityBatch = 999;
    static constexpr int32_t kPriorityFront = -2;

    TPictureLoadQueue();
    ~TPictureLoadQueue();
    TPictureLoadQueue(const TPictureLoadQueue&) = delete;
    TPictureLoadQueue& operator=(const TPictureLoadQueue&) = delete;

    // Thread indices run from count - 1 (the first made) down to 0.
    void StartThreads(int32_t count, int32_t blockSize);
    // While suspended no picture is handed to a thread; a new queue is suspended.
    void Suspend() { suspended_ = true; }
    void Resume() {
        suspended_ = false;
        SignalWork();
    }

    // A picture whose texture is in the sprite cache takes it and is not queued.
    void Add(TPictureIO* picture);
    void AddMany(std::vector<TPictureIO*> pictures);
    void MoveToFront(TPictureIO* picture);
    // The read order of a picture (lowest first), also while it waits in the queue.
    void SetPriority(TPictureIO* picture, int32_t priority);
    bool RemovePending(TPictureIO* picture);
    // For an owner about to delete its pictures: queued ones are dropped, ones being read
    // become the queue's (deleted once read) and leave the list; the caller deletes the rest.
    void CancelMany(std::vector<TPictureIO*>& pictures);
    // Takes a picture out of the pipeline before it is released; waits while a thread reads it.
    void RemovePicture(TPictureIO* picture);

    // Thread side.
    TPictureIO* TakeNext();
    // Sleeps until a picture may be waiting (or the time is up), so idle threads cost nothing.
    void WaitForWork(int32_t milliseconds);
    // Wakes the waiting threads (also to let them see a stop).
    void SignalWork();
    void AddDone(TPictureIO* picture);

    // Moves the read pictures to the out list (state 4); orphans among them are deleted.
    std::vector<TPictureIO*>& CollectDone(std::vector<TPictureIO*>& out);
    // After the texture of a read picture is made: its thread may reuse the memory.
    void FinishPreloaded(TPictureIO* picture);

    // The main loop's share, once per frame: collect, then create textures one by one while
    // the frame's budget lasts (the time since the frame began names the profiler section).
    void CollectReady();
    bool CreateNextReady(int32_t msSinceFrameStart = 0);
    // One texture per call, collecting first when none is ready; false when none waits.
    bool UploadNext(int32_t msSinceFrameStart = 0);
    // Makes the texture of one picture in the pipeline at once (see TPictureIO::EnsureLoaded):
    // false when it is not queued, read or collected.
    bool WaitFor(TPictureIO* picture, bool keepPixels);

    const std::vector<std::unique_ptr<TPicturePreloader>>& GetThreads() const { return threads_; }
    size_t GetPendingCount();
    size_t GetReadyCount() const { return ready_.size(); }
    size_t GetOrphanCount() const { return orphans_.size(); }

private:
    void CreateReadyOf(const TPicturePreloader* thread);
    void TakeOutOfReady(TPictureIO* picture);

    std::vector<TPictureIO*> pending_;
    std::vector<TPictureIO*> done_;
    // Owned: given up by their owners while a thread read them.
    std::vector<TPictureIO*> orphans_;
    TMutex pendingMutex_;
    TMutex doneMutex_;
    std::vector<std::unique_ptr<TPicturePreloader>> threads_;
    std::atomic<bool> suspended_ = true;
    std::mutex workMutex_;
    std::condition_variable workArrived_;
    uint64_t workGeneration_ = 0;
    // Collected, waiting for their textures; main thread only.
    std::vector<TPictureIO*> ready_;
};

// The renderer's queue; null until it is installed.
TPictureLoadQueue* GetPictureLoadQueue();
void SetPictureLoadQueue(TPictureLoadQueue* queue);
