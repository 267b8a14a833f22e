// TPicturePreloader: one thread of the picture load queue. It decodes pictures one after
// another into its own memory block and waits ("blocked") when the block is full until the
// main thread has made textures of everything it read.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "graphics/pictures/TPixelBlock.h"
#include "platform/TMutex.h"
#include "platform/wxThread.h"

class TPictureIO;
class TPictureLoadQueue;

class TPicturePreloader : public wxThread {
public:
    // Idle threads and blocked threads poll this often.
    static constexpr int kPollMs = 2;
    // An idle thread also looks at its queue this often, in case a change was not signalled.
    static constexpr int kIdleWaitMs = 100;

    TPicturePreloader(TPictureLoadQueue& queue, int32_t blockSize, int32_t index);
    ~TPicturePreloader() override;

    void Entry() override;
    bool IsBlocked() const { return blocked_ != 0; }
    int32_t GetIndex() const { return index_; }
    void RemoveDone(TPictureIO* picture);
    // The body ends at its next turn; the done list is forgotten.
    void Stop();
    bool HasDone();

private:
    // False when the picture was cancelled while waiting for the block to empty.
    bool WaitForRoom(TPictureIO& picture, int64_t bytes);

    std::atomic<int32_t> blocked_ = 0;
    int32_t index_;
    TPictureLoadQueue& queue_;
    std::atomic<bool> stop_ = false;
    int32_t blockSize_;
    TPixelBlock block_;
    TMutex mutex_;
    std::vector<TPictureIO*> done_;
};
