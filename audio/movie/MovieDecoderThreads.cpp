// The movie's decoder threads "ffmpeg Decoder": pictures and sound frames into their queues.
#include <cmath>

#include "audio/movie/MovieState.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
// Clock differences beyond this are not corrected.
constexpr double kMovieNoSyncThreshold = 10.0;
} // namespace

void MovieState::MovieVideoThread() {
    AVFrame* frame = av_frame_alloc();
    if (!frame) return;
    const AVRational timeBase = videoStream_->time_base;
    // The inverse of the frame rate: 25/1 gives 0.04 seconds. A rate with a zero part gives 0 and
    // avoids the division.
    const double frameDuration = videoFrameRate_.num && videoFrameRate_.den
                                     ? av_q2d(AVRational{videoFrameRate_.den, videoFrameRate_.num})
                                     : 0;
    for (;;) {
        const int result = videoDecoder_.Decode(frame, nullptr);
        if (result < 0) break;
        // The end of the stream does not end the thread. It goes back into Decode and waits there
        // for packets of a later seek or for the abort.
        if (result == 0) continue;
        const double pts = frame->pts == AV_NOPTS_VALUE ? NAN : double(frame->pts) * av_q2d(timeBase);
        // Pictures already late for the master clock are dropped before they are queued.
        if (!std::isnan(pts)) {
            // A picture at 4.90 with the master clock at 5.00 is 0.10 late and dropped. It is kept
            // if the master clock is unknown, if the gap reaches 10 seconds, if the video clock is
            // still on another serial, or if no packet is waiting, so the last picture gets
            // through.
            const double difference = pts - MasterClock();
            if (!std::isnan(difference) && std::fabs(difference) < kMovieNoSyncThreshold && difference < 0 &&
                videoDecoder_.packetSerial == videoClock.Serial() && videoPackets_.Count() > 0) {
                droppedEarly.fetch_add(1);
                av_frame_unref(frame);
                continue;
            }
        }
        MovieFrame* slot = pictures_.PeekWritable();
        if (!slot) break;
        slot->width = frame->width;
        slot->height = frame->height;
        slot->format = frame->format;
        slot->pts = pts;
        slot->duration = frameDuration;
        slot->position = frame->pkt_pos;
        slot->serial = videoDecoder_.packetSerial;
        slot->uploaded = false;
        // Moving the reference leaves frame blank for the next Decode. The slot must be complete
        // before Push, after which the consumer may read it.
        av_frame_move_ref(slot->frame, frame);
        pictures_.Push();
    }
    av_frame_free(&frame);
}

void MovieState::MovieAudioThread() {
    AVFrame* frame = av_frame_alloc();
    if (!frame) return;
    for (;;) {
        const int result = audioDecoder_.Decode(frame, nullptr);
        if (result < 0) break;
        if (result == 0) continue;
        MovieFrame* slot = samples_.PeekWritable();
        if (!slot) break;
        // The decoder has already rescaled the pts to samples, so the sample rate turns it into
        // seconds: 24000 / 48000 is 0.5.
        slot->pts = frame->pts == AV_NOPTS_VALUE ? NAN : double(frame->pts) / frame->sample_rate;
        slot->position = frame->pkt_pos;
        slot->serial = audioDecoder_.packetSerial;
        slot->duration = double(frame->nb_samples) / frame->sample_rate;
        av_frame_move_ref(slot->frame, frame);
        samples_.Push();
    }
    av_frame_free(&frame);
}

void MovieState::MovieSubtitleThread() {
    for (;;) {
        // The slot is claimed before decoding because the subtitle is written directly into it.
        // Without a Push the same slot is handed out again, so the early continues lose no space.
        MovieFrame* slot = subtitles_.PeekWritable();
        if (!slot) break;
        const int result = subtitleDecoder_.Decode(nullptr, &slot->subtitle);
        if (result < 0) break;
        if (result == 0) continue;
        // Text subtitles are kept; pictures of subtitles are never shown.
        if (slot->subtitle.format != 1) {
            // Freed by hand: hasSubtitle is not set yet, so the queue would not release it and the
            // next decode would write over it.
            avsubtitle_free(&slot->subtitle);
            continue;
        }
        slot->hasSubtitle = true;
        // Subtitle pts are in microseconds: 2500000 becomes 2.5. One without a pts gets 0, not NaN
        // as pictures and sound do.
        slot->pts = slot->subtitle.pts != AV_NOPTS_VALUE ? double(slot->subtitle.pts) / 1000000.0 : 0;
        slot->serial = subtitleDecoder_.packetSerial;
        subtitles_.Push();
    }
}
