// Movie decoders: the send/receive loop with serial changes and draining.
#include "audio/movie/MovieDecoder.h"

#include "audio/movie/MovieFrameQueue.h"
#include "audio/movie/MoviePacketQueue.h"
#include "platform/MessageLog.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

// Destroying a std::thread that is still joinable ends the program, so a started decoder needs
// Abort before this.
MovieDecoder::~MovieDecoder() {
    Close();
}

bool MovieDecoder::Init(AVCodecContext* context, MoviePacketQueue* queue, std::function<void()> wake) {
    // Stored before anything can fail: even when Init returns false, Close frees the context.
    codec = context;
    packets = queue;
    wake_ = std::move(wake);
    packet_ = av_packet_alloc();
    return packet_ != nullptr;
}

void MovieDecoder::Start(std::function<void()> body) {
    // The queue starts aborted. It must be started before the thread runs, or the first Decode
    // would return -1 at once.
    packets->Start();
    thread_ = std::thread(std::move(body));
}

void MovieDecoder::Abort(MovieFrameQueue& frames) {
    // The abort flag has to be set before the signal, because a thread woken in the frame queue
    // checks that flag and would otherwise sleep again. The flush waits for the join, when the
    // decoder no longer takes packets.
    packets->Abort();
    frames.Signal();
    if (thread_.joinable()) thread_.join();
    packets->Flush();
}

void MovieDecoder::Close() {
    av_packet_free(&packet_);
    avcodec_free_context(&codec);
}

int MovieDecoder::ReceiveFrame(AVFrame* frame) {
    const int result = avcodec_receive_frame(codec, frame);
    if (result < 0) return result;
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
        frame->pts = frame->best_effort_timestamp;
    } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
        // Audio pts are counted in samples from here on: 500 in a time base of 1/1000 becomes
        // 24000 at 48000 Hz. A frame without a pts continues where the previous one ended, so
        // after 1024 samples it gets 25024.
        const AVRational timeBase{1, frame->sample_rate};
        if (frame->pts != AV_NOPTS_VALUE)
            frame->pts = av_rescale_q(frame->pts, codec->pkt_timebase, timeBase);
        else if (nextPts_ != AV_NOPTS_VALUE)
            frame->pts = av_rescale_q(nextPts_, nextPtsTimeBase_, timeBase);
        if (frame->pts != AV_NOPTS_VALUE) {
            nextPts_ = frame->pts + frame->nb_samples;
            nextPtsTimeBase_ = timeBase;
        }
    }
    return result;
}

int MovieDecoder::Decode(AVFrame* frame, AVSubtitle* subtitle) {
    for (;;) {
        // Frames are taken out only while the last packet belongs to the queue's current serial;
        // after a flush the codec's remaining frames are skipped. Subtitles have no receive step
        // and go straight to the packet part.
        if (packets->serial.load() == packetSerial && codec->codec_type != AVMEDIA_TYPE_SUBTITLE) {
            if (packets->Aborted()) return -1;
            const int result = ReceiveFrame(frame);
            if (result == AVERROR_EOF) {
                finished.store(packetSerial);
                // A drained codec accepts no more packets until it is flushed, and a seek may
                // still bring some.
                avcodec_flush_buffers(codec);
                return 0;
            }
            if (result >= 0) return 1;
            // EAGAIN wants a packet; a damaged frame goes on with the next one.
        }
        do {
            // Called before Get can block, so that the reader is told to deliver more.
            if (packets->Count() == 0 && wake_) wake_();
            // packet_ still holds the packet that was kept back; a Get now would overwrite it.
            if (packetPending_) {
                packetPending_ = false;
            } else {
                const int32_t oldSerial = packetSerial;
                if (packets->Get(packet_, packetSerial) < 0) return -1;
                // Also true for the first packet, since packetSerial begins at -1. Old reference
                // frames and the running audio pts must not carry over into the new serial.
                if (oldSerial != packetSerial) {
                    avcodec_flush_buffers(codec);
                    finished.store(0);
                    nextPts_ = startPts;
                    nextPtsTimeBase_ = startPtsTimeBase;
                }
            }
            // The queue may have been flushed since this packet was taken; such a packet is
            // dropped and the next one fetched.
            if (packets->serial.load() == packetSerial) break;
            av_packet_unref(packet_);
        } while (true);

        if (codec->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            int gotSubtitle = 0;
            const int result = avcodec_decode_subtitle2(codec, subtitle, &gotSubtitle, packet_);
            // Must be read before the unref, which clears the data pointer.
            const bool draining = !packet_->data;
            av_packet_unref(packet_);
            if (result >= 0 && gotSubtitle) {
                // The packet is blank after the unref, which is just what a draining call needs,
                // so it can be used again as it is.
                packetPending_ = draining; // a draining codec may hold more
                return 1;
            }
            if (result >= 0 && draining) {
                finished.store(packetSerial);
                return 0;
            }
            continue;
        }
        const int sent = avcodec_send_packet(codec, packet_);
        if (sent == AVERROR(EAGAIN)) {
            QEL_LOG(LOG_ERROR,
                    u"Receive_frame and send_packet both returned EAGAIN, which is an API violation.");
            // The packet was not taken by the codec, so it is kept for the next round instead of
            // being unreferenced.
            packetPending_ = true;
        } else {
            av_packet_unref(packet_);
        }
    }
}
