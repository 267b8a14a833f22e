// Movie clips for the tests: encoders and muxer driven frame by frame.
#include "tests/audio/movie/MovieClipWriter.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
}

namespace {

// Encodes generated pictures and a sine tone and muxes them into one file. WriteMovieClip opens an
// encoder per wanted stream, writes the header, then lets whichever stream is behind in time make
// its next frame. WritePicture and WriteSound fill that frame and pass it to Drain, which moves
// finished packets into the muxer. Each stream's state sits in a ClipStream, whose next counter
// supplies the timestamps and decides whose turn it is. WriteMusicWithCover instead runs the
// ffmpeg program.
struct ClipStream {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    int64_t next = 0; // in the codec's time base
    ~ClipStream() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

bool OpenEncoder(AVFormatContext* output, ClipStream& out, const std::string& name, const MovieClipSpec& spec,
                 bool video) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(name.c_str());
    if (!encoder) return false;
    out.stream = avformat_new_stream(output, nullptr);
    out.codec = avcodec_alloc_context3(encoder);
    out.frame = av_frame_alloc();
    if (!out.stream || !out.codec || !out.frame) return false;
    AVCodecContext* c = out.codec;
    if (video) {
        c->width = spec.width;
        c->height = spec.height;
        // One tick is one picture, so pts is simply the picture number: at 25 fps picture 50 is
        // shown at 2 s.
        c->time_base = {1, spec.fps};
        c->framerate = {spec.fps, 1};
        c->pix_fmt = spec.pixelFormat;
        // A key picture comes at least every 5 pictures, 0.2 s at 25 fps, so a seek has little to
        // decode.
        c->gop_size = 5;
        c->bit_rate = 400000;
    } else {
        c->sample_fmt = spec.sampleFormat;
        c->sample_rate = spec.sampleRate;
        av_channel_layout_default(&c->ch_layout, spec.channels);
        c->time_base = {1, spec.sampleRate};
        c->bit_rate = 128000;
    }
    // Containers with this flag keep the codec's setup data in their header, so the encoder must
    // be told before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (name == "libvpx-vp9") av_dict_set(&options, "deadline", "realtime", 0);
    if (name == "libx264") av_dict_set(&options, "preset", "ultrafast", 0);
    const int opened = avcodec_open2(c, encoder, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, which the caller still
    // owns.
    av_dict_free(&options);
    if (opened < 0 || avcodec_parameters_from_context(out.stream->codecpar, c) < 0) return false;
    out.stream->time_base = c->time_base;
    return true;
}

// Sends one frame and writes out the packets that are ready; a null frame flushes the encoder,
// which then accepts no more frames. EAGAIN (wants more input) and EOF (flushed) are the normal
// ends, anything else is a failure.
bool Drain(AVFormatContext* output, ClipStream& s, AVFrame* frame) {
    if (avcodec_send_frame(s.codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    int result;
    while ((result = avcodec_receive_packet(s.codec, packet)) >= 0) {
        // The muxer may replace the stream's time base when the header is written. If it picks
        // milliseconds, picture 1 at 25 fps goes from pts 1 to 40.
        av_packet_rescale_ts(packet, s.codec->time_base, s.stream->time_base);
        packet->stream_index = s.stream->index;
        if (av_interleaved_write_frame(output, packet) < 0) result = AVERROR_UNKNOWN;
        if (result < 0) break;
    }
    av_packet_free(&packet);
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
}

bool WritePicture(AVFormatContext* output, ClipStream& s, const MovieClipSpec& spec) {
    AVFrame* f = s.frame;
    // The encoder may still hold a reference to the last picture, so each one gets fresh buffers
    // instead of overwriting the old.
    av_frame_unref(f);
    f->format = spec.pixelFormat;
    f->width = spec.width;
    f->height = spec.height;
    if (av_frame_get_buffer(f, 0) < 0) return false;
    const int n = int(s.next);
    for (int y = 0; y < spec.height; ++y)
        std::memset(f->data[0] + y * f->linesize[0], ClipPictureLuma(n), size_t(spec.width));
    // Chroma planes have half the size, rounded up for odd sizes; 128 is neutral, which leaves the
    // picture grey.
    for (int y = 0; y < (spec.height + 1) / 2; ++y) {
        std::memset(f->data[1] + y * f->linesize[1], 128, size_t((spec.width + 1) / 2));
        std::memset(f->data[2] + y * f->linesize[2], 128, size_t((spec.width + 1) / 2));
    }
    // The left half is opaque and the right half fully transparent.
    if (spec.pixelFormat == AV_PIX_FMT_YUVA420P)
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < spec.width; ++x)
                f->data[3][y * f->linesize[3] + x] = uint8_t(x < spec.width / 2 ? 255 : 0);
    f->pts = s.next++;
    return Drain(output, s, f);
}

void PutSample(AVFrame* f, AVSampleFormat format, int channels, int i, int c, double v) {
    const bool planar = av_sample_fmt_is_planar(format);
    uint8_t* base = planar ? f->extended_data[c] : f->extended_data[0];
    // Planar formats have one buffer per channel, packed ones interleave: in stereo, sample 10 of
    // channel 1 is at index 21.
    const int index = planar ? i : i * channels + c;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16:
        reinterpret_cast<int16_t*>(base)[index] = int16_t(v * 32767);
        break;
    case AV_SAMPLE_FMT_S32:
        reinterpret_cast<int32_t*>(base)[index] = int32_t(v * 2147483647.0);
        break;
    case AV_SAMPLE_FMT_FLT:
        reinterpret_cast<float*>(base)[index] = float(v);
        break;
    case AV_SAMPLE_FMT_DBL:
        reinterpret_cast<double*>(base)[index] = v;
        break;
    case AV_SAMPLE_FMT_U8:
        // Unsigned samples have silence at 128, so 0.5 becomes 191.
        base[index] = uint8_t(128 + v * 127);
        break;
    default:
        break;
    }
}

bool WriteSound(AVFormatContext* output, ClipStream& s, const MovieClipSpec& spec) {
    AVFrame* f = s.frame;
    av_frame_unref(f);
    // PCM encoders report a frame size of 0 and take any length. Frames are always whole, so sound
    // can overrun the clip: 2 s at 48000 Hz takes 94 frames of 1024, or 96256 samples.
    const int samples = s.codec->frame_size > 0 ? s.codec->frame_size : 1024;
    f->format = spec.sampleFormat;
    f->sample_rate = spec.sampleRate;
    f->nb_samples = samples;
    av_channel_layout_copy(&f->ch_layout, &s.codec->ch_layout);
    if (av_frame_get_buffer(f, 0) < 0) return false;
    for (int i = 0; i < samples; ++i) {
        // Counting from s.next keeps the sine's phase continuous across frames.
        const double v = 0.5 * std::sin(2 * M_PI * 440.0 * double(s.next + i) / spec.sampleRate);
        for (int c = 0; c < spec.channels; ++c)
            PutSample(f, spec.sampleFormat, spec.channels, i, c, v);
    }
    f->pts = s.next;
    s.next += samples;
    return Drain(output, s, f);
}

} // namespace

int ClipPictureLuma(int picture) {
    // The remainder is taken before 40 is added, so values run from 40 to 236 and repeat after 50
    // pictures: 49 gives 236, 50 gives 40 again.
    return 40 + 4 * picture % 200;
}

std::string TempMoviePath(const std::string& name) {
    return "/tmp/qel-movie-" + std::to_string(getpid()) + "-" + name;
}

bool WriteMovieClip(const std::string& path, const MovieClipSpec& spec) {
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, spec.container.c_str(), path.c_str()) < 0)
        return false;
    bool ok = true;
    {
        ClipStream video, audio;
        const bool hasVideo = !spec.videoCodec.empty(), hasAudio = !spec.audioCodec.empty();
        if (hasVideo) ok = ok && OpenEncoder(output, video, spec.videoCodec, spec, true);
        if (hasAudio) ok = ok && OpenEncoder(output, audio, spec.audioCodec, spec, false);
        ok = ok && avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
        ok = ok && avformat_write_header(output, nullptr) >= 0;
        const bool headerWritten = ok;
        while (ok) {
            // A missing stream counts as far ahead, so it is never chosen and does not hold up the
            // end.
            const double videoTime = hasVideo ? double(video.next) / spec.fps : 1e9;
            const double audioTime = hasAudio ? double(audio.next) / spec.sampleRate : 1e9;
            if (videoTime >= spec.seconds && audioTime >= spec.seconds) break;
            // The stream that is behind goes next, pictures first on a tie. With the default spec,
            // picture 0 is followed by two sound frames (to 0.043 s), then picture 1 at 0.04 s.
            ok = videoTime <= audioTime ? WritePicture(output, video, spec) : WriteSound(output, audio, spec);
        }
        // Encoders may hold back frames, so both are flushed before the trailer.
        if (ok && hasVideo) ok = Drain(output, video, nullptr);
        if (ok && hasAudio) ok = Drain(output, audio, nullptr);
        // Once the header is written the trailer is due even after a failed frame, hence the call
        // stands before the test of ok.
        if (headerWritten) ok = av_write_trailer(output) >= 0 && ok;
    }
    avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}

bool WriteMusicWithCover(const std::string& path, double seconds, int width, int height, const std::string& colour) {
    const std::string length = std::to_string(seconds);
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=f=440:d=" + length +
                                " -f lavfi -i color=c=" + colour + ":s=" + std::to_string(width) + "x" +
                                std::to_string(height) + ":d=" + length +
                                " -frames:v 1 -map 0 -map 1 -c:a libmp3lame -c:v mjpeg "
                                "-disposition:v attached_pic -id3v2_version 3 '" + path + "'";
    // Only exit status 0 counts as success.
    return std::system(command.c_str()) == 0;
}
