// MovieDecoder: one stream's codec fed from its packet queue on its own "ffmpeg Decoder"
// thread. A packet of a newer serial (after a seek) flushes the codec first.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
}

class MoviePacketQueue;
class MovieFrameQueue;

class MovieDecoder {
public:
    MovieDecoder() = default;
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Takes the codec context; wake is called when the packet queue runs empty.
    bool Init(AVCodecContext* codec, MoviePacketQueue* packets, std::function<void()> wake);
    // Starts the packet queue and the thread running body.
    void Start(std::function<void()> body);
    // Aborts the packet queue, wakes the frame queue's waits, joins the thread, flushes.
    void Abort(MovieFrameQueue& frames);
    // Frees the codec and the packet once the thread has ended.
    void Close();
    // One frame (1), the end of the stream for this serial (0) or an abort (-1). Subtitles
    // go into the subtitle record.
    int Decode(AVFrame* frame, AVSubtitle* subtitle);

    AVCodecContext* codec = nullptr;
    MoviePacketQueue* packets = nullptr;
    int32_t packetSerial = -1;
    // The queue serial once the decoder has drained; read by the reader thread.
    std::atomic<int32_t> finished{0};
    AVRational startPtsTimeBase{0, 1};
    int64_t startPts = AV_NOPTS_VALUE;

private:
    int ReceiveFrame(AVFrame* frame);

    AVPacket* packet_ = nullptr;
    bool packetPending_ = false;
    int64_t nextPts_ = AV_NOPTS_VALUE;
    AVRational nextPtsTimeBase_{0, 1};
    std::function<void()> wake_;
    std::thread thread_;
};
