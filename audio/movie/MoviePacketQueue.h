// MoviePacketQueue: the packets of one stream between the reader and its decoder. Each flush
// starts a new serial; packets, frames and clocks carry the serial they came from, so data
// from before a seek is recognised and dropped.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

struct AVPacket;

class MoviePacketQueue {
public:
    MoviePacketQueue() = default;
    ~MoviePacketQueue();
    MoviePacketQueue(const MoviePacketQueue&) = delete;
    MoviePacketQueue& operator=(const MoviePacketQueue&) = delete;

    // Clears the abort flag and starts a new serial; a queue starts aborted.
    void Start();
    // Takes the packet's content; -1 when aborted or out of memory.
    int Put(AVPacket* packet);
    // A packet without data: the decoder drains at the end of the file.
    int PutEmpty(int32_t streamIndex);
    // Blocks until a packet comes (1, with its serial) or the queue is aborted (-1).
    int Get(AVPacket* packet, int32_t& serial);
    void Flush();
    void Abort();

    bool Aborted() const;
    int32_t Count() const;
    int64_t Bytes() const;

    // Read by clocks and decoders without the queue's lock.
    std::atomic<int32_t> serial{0};

private:
    struct Entry {
        AVPacket* packet;
        int32_t serial;
    };
    void FreeAll();

    mutable std::mutex mutex_;
    std::condition_variable condition_;
    std::deque<Entry> entries_;
    int64_t bytes_ = 0;
    bool abort_ = true;
};
