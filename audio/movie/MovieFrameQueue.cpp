// Movie frame queues: a fixed ring whose FFmpeg frames are allocated once and reused.
#include "audio/movie/MovieFrameQueue.h"

#include <algorithm>

#include "audio/movie/MoviePacketQueue.h"

MovieFrameQueue::~MovieFrameQueue() {
    // Runs over all 16 slots, also those beyond maxSize_, whose frame pointer is null and is
    // accepted by av_frame_free.
    for (MovieFrame& frame : frames_) {
        Release(frame);
        av_frame_free(&frame.frame);
    }
}

void MovieFrameQueue::Release(MovieFrame& frame) {
    // Only the content goes; the AVFrame itself stays for the next round. Clearing the flag below
    // keeps a subtitle from being freed twice.
    if (frame.frame) av_frame_unref(frame.frame);
    if (frame.hasSubtitle) avsubtitle_free(&frame.subtitle);
    frame.hasSubtitle = false;
}

bool MovieFrameQueue::Init(MoviePacketQueue* packets, int32_t maxSize, bool keepLast) {
    packets_ = packets;
    maxSize_ = std::min(maxSize, kMaxFrames);
    keepLast_ = keepLast;
    for (int32_t i = 0; i < maxSize_; ++i)
        if (!(frames_[i].frame = av_frame_alloc())) return false;
    return true;
}

MovieFrame* MovieFrameQueue::PeekWritable() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The abort is part of the condition because a full ring may never be emptied again once the
    // consumer has stopped.
    condition_.wait(lock, [this] { return size_.load() < maxSize_ || packets_->Aborted(); });
    if (packets_->Aborted()) return nullptr;
    return &frames_[writeIndex_];
}

void MovieFrameQueue::Push() {
    // The write index belongs to the single producer and needs no lock. The size is raised under
    // it, so a consumer about to sleep cannot miss the wake-up.
    if (++writeIndex_ == maxSize_) writeIndex_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    size_.fetch_add(1);
    condition_.notify_all();
}

MovieFrame* MovieFrameQueue::PeekReadable() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A kept frame still counts in size_ but has been read already: with size 3 and shown 1, two
    // frames are left.
    condition_.wait(lock, [this] { return size_.load() - shown_ > 0 || packets_->Aborted(); });
    if (packets_->Aborted()) return nullptr;
    return &frames_[(readIndex_ + shown_) % maxSize_];
}

MovieFrame* MovieFrameQueue::Peek() {
    // Does not wait or check, so Remaining must be above 0 for the frame to be a new one. With
    // read index 2, shown 1 and 3 slots it is slot 0.
    return &frames_[(readIndex_ + shown_) % maxSize_];
}

MovieFrame* MovieFrameQueue::PeekNext() {
    return &frames_[(readIndex_ + shown_ + 1) % maxSize_];
}

MovieFrame* MovieFrameQueue::PeekLast() {
    return &frames_[readIndex_];
}

void MovieFrameQueue::Next() {
    // The first Next only marks the frame as shown and keeps its slot. Each later one releases the
    // previous frame, and the one just shown takes its place at readIndex_.
    if (keepLast_ && !shown_) {
        shown_ = 1;
        return;
    }
    Release(frames_[readIndex_]);
    if (++readIndex_ == maxSize_) readIndex_ = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    size_.fetch_sub(1);
    condition_.notify_all();
}

int32_t MovieFrameQueue::Remaining() const {
    return size_.load() - shown_;
}

void MovieFrameQueue::Signal() {
    std::lock_guard<std::mutex> lock(mutex_);
    condition_.notify_all();
}
