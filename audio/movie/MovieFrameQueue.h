// MovieFrameQueue: a small ring of decoded frames between a decoder (producer) and the
// picture timing or sound thread (consumer). With keep-last, the last shown frame stays in
// the ring so that a paused movie can draw it again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

class MoviePacketQueue;

struct MovieFrame {
    AVFrame* frame = nullptr;
    AVSubtitle subtitle{};
    bool hasSubtitle = false;
    int32_t serial = 0;
    double pts = 0;      // seconds, NaN when unknown
    double duration = 0; // seconds
    int64_t position = -1;
    int32_t width = 0, height = 0, format = 0;
    bool uploaded = false;
};

class MovieFrameQueue {
public:
    static constexpr int32_t kMaxFrames = 16;

    MovieFrameQueue() = default;
    ~MovieFrameQueue();
    MovieFrameQueue(const MovieFrameQueue&) = delete;
    MovieFrameQueue& operator=(const MovieFrameQueue&) = delete;

    bool Init(MoviePacketQueue* packets, int32_t maxSize, bool keepLast);
    // Producer: waits for a free slot; null when the packet queue is aborted.
    MovieFrame* PeekWritable();
    void Push();
    // Consumer: waits for a frame; null when aborted.
    MovieFrame* PeekReadable();
    MovieFrame* Peek();
    MovieFrame* PeekNext();
    MovieFrame* PeekLast();
    void Next();
    int32_t Remaining() const;
    bool LastShown() const { return shown_ != 0; }
    // Wakes a waiting producer or consumer (after an abort).
    void Signal();

private:
    static void Release(MovieFrame& frame);

    MovieFrame frames_[kMaxFrames];
    int32_t readIndex_ = 0, writeIndex_ = 0, maxSize_ = 0;
    std::atomic<int32_t> shown_{0};
    std::atomic<int32_t> size_{0};
    bool keepLast_ = false;
    MoviePacketQueue* packets_ = nullptr;
    std::mutex mutex_;
    std::condition_variable condition_;
};
