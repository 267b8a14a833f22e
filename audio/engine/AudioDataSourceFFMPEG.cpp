// The FFmpeg source: custom I/O over the image, decoding every frame of every packet until
// the decoder is drained, and conversion to 16-bit 48 kHz (or the file's own rate) through a
// resampler that is rebuilt whenever the decoded format changes.
#include "audio/engine/AudioDataSourceFFMPEG.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <cstdio>
#include <cstring>

#include "audio/al/AudioLayer.h"
#include "audio/engine/CodecLock.h"
#include "audio/engine/RiffChunkCheck.h"
#include "platform/MessageLog.h"
#include "platform/TMutex.h"

namespace soundengine {

// Turns a sound image into a stream of 16-bit samples that callers pull with Read. Open builds the
// demuxer and decoder and must succeed before Read yields anything. Read hands out the bytes
// waiting in output_ and, when they run out, calls DecodeNext, which feeds packets to the decoder
// and passes the frames to ConvertFrame, which refills output_. pendingBytes_ and consumedBytes_
// mark what is left there, while draining_ and finished_ track the end of the sound. The first
// decoded frame fixes the output channels for the life of the object, and Seek resets the rest of
// the decoding state.
struct AudioDataSourceFFMPEG::SampleLayout {
    int32_t rate = 0;
    AVChannelLayout layout{};
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    ~SampleLayout() { av_channel_layout_uninit(&layout); }
};

namespace {

constexpr int kIoBufferSize = 4096;

// The demuxers of the sound files the engine plays; outside bytes pick among these only.
constexpr const char* kSoundFormats = "mp3,flac,wav,w64,aiff,au,voc,ogg,m4a,matroska,caf,wv,asf,aac,ac3";

// Every decoded sample becomes 48000 / rate output samples, converted a frame at a time: a
// rate of 1 Hz turns a few hundred bytes into minutes of work. Sounds use far narrower rates.
constexpr int32_t kLowestRate = 1000;
constexpr int32_t kHighestRate = 768000;

// Both limits are allowed. At 1000 Hz a frame of 1152 samples already grows to 55296 at 48 kHz.
// Open checks the rate in the stream's header and EnsureResampler that of the frame, because the
// two can differ.
bool PlayableRate(int32_t rate) {
    if (rate >= kLowestRate && rate <= kHighestRate) return true;
    QEL_LOG(LOG_ERROR, u"Sound file refused: its sample rate of %d Hz is outside %d to %d Hz", rate,
            kLowestRate, kHighestRate);
    return false;
}

// A frame's layout with a known channel order, so that the resampler can build its matrix.
void FrameLayout(const AVFrame* frame, AVChannelLayout& layout) {
    // An unspecified order carries a channel count alone, so the default layout for that count
    // stands in, such as stereo for 2. The caller must uninit the result.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &frame->ch_layout);
}

wxString SampleFormatName(AVSampleFormat format) {
    const char* name = av_get_sample_fmt_name(format);
    return name ? Utf8CStringToWxString(name) : wxString();
}

} // namespace

AudioDataSourceFFMPEG::AudioDataSourceFFMPEG(bool atFileRate)
    : input_(std::make_unique<SampleLayout>()), outputLayout_(std::make_unique<SampleLayout>()),
      atFileRate_(atFileRate) {}

// Also runs after an Open that stopped halfway, which works because these calls accept null
// pointers. The format context goes before the I/O context it reads through.
AudioDataSourceFFMPEG::~AudioDataSourceFFMPEG() {
    TMutexLock lock(CodecLock());
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avformat_close_input(&formatContext_);
    swr_free(&resampler_);
    avcodec_free_context(&codecContext_);
    // avio_context_free leaves the buffer alone, and FFmpeg may have replaced the one given in
    // Open, so the current one is freed through the context.
    if (ioContext_) av_freep(&ioContext_->buffer);
    avio_context_free(&ioContext_);
}

// Serves the demuxer from the image. With 10000 bytes, position 8192 and size 4096 it copies 1808
// bytes, and the next call reports the end with AVERROR_EOF, since FFmpeg does not take 0 for
// that.
int AudioDataSourceFFMPEG::AvioRead(void* opaque, uint8_t* buffer, int size) {
    auto* source = static_cast<AudioDataSourceFFMPEG*>(opaque);
    if (source->position < 0) source->position = 0;
    const int64_t left = source->length - source->position;
    const int64_t k = size < left ? size : left;
    if (k <= 0) return AVERROR_EOF;
    std::memcpy(buffer, source->data + source->position, static_cast<size_t>(k));
    source->position += k;
    return static_cast<int>(k);
}

int64_t AudioDataSourceFFMPEG::AvioSeek(void* opaque, int64_t offset, int whence) {
    auto* source = static_cast<AudioDataSourceFFMPEG*>(opaque);
    if (!source) return -1;
    // AVSEEK_FORCE is a flag added to the mode and would spoil the comparisons below. AVSEEK_SIZE
    // asks for the length and must not move the position.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return source->length;
    if (whence == SEEK_SET)
        source->position = offset;
    else if (whence == SEEK_END)
        source->position = source->length + offset;
    else
        source->position += offset;
    // Keeps the position within 0 to length: in a 1000-byte image a seek to 1100 lands on 1000,
    // where the next read reports the end.
    if (source->position < 0) source->position = 0;
    if (source->position > source->length) source->position = source->length;
    return source->position;
}

// Expects a fresh object, as the contexts are assigned without freeing earlier ones. A failure
// returns at once and leaves what was allocated to the destructor. The image is not copied, so it
// must outlive the source.
bool AudioDataSourceFFMPEG::Open(const uint8_t* image, int64_t imageLength) {
    int64_t faultAt = 0;
    if (const char16_t* fault = CheckRiffChunks(image, imageLength, faultAt)) {
        QEL_LOG(LOG_ERROR, u"FFmpeg sound refused: at byte %lld %s", static_cast<long long>(faultAt), fault);
        return false;
    }
    TMutexLock lock(CodecLock());
    data = image;
    length = imageLength;
    position = 0;
    audioStream_ = -1;
    avformat_network_init();
    packet_ = av_packet_alloc();
    auto* ioBuffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    // Read-only I/O with no write callback. The callbacks get this object's address, so it must
    // stay where it is while the context lives.
    ioContext_ = avio_alloc_context(ioBuffer, kIoBufferSize, 0, this, AvioRead, nullptr, AvioSeek);
    formatContext_ = avformat_alloc_context();
    if (!formatContext_ || !packet_ || !ioContext_) {
        // Without a context nothing else owns the buffer; otherwise the destructor frees it
        // through the context.
        if (!ioContext_) av_free(ioBuffer);
        QEL_LOG(LOG_ERROR, u"Could not allocate context (ffmpeg)");
        return false;
    }
    formatContext_->pb = ioContext_;
    formatContext_->interrupt_callback = AVIOInterruptCB{};
    // The format context frees this string itself, so it needs a copy from FFmpeg's allocator.
    formatContext_->format_whitelist = av_strdup(kSoundFormats);
    // The name is empty because the bytes come through pb. On failure FFmpeg frees the context and
    // sets the pointer to null, so the destructor does not close it twice.
    if (avformat_open_input(&formatContext_, "", nullptr, nullptr) < 0) {
        QEL_LOG(LOG_WARNING, u"avformat_open_input failed");
        return false;
    }
    avformat_find_stream_info(formatContext_, nullptr);
    // Takes the first audio stream; packets of others, such as cover pictures, are dropped while
    // decoding.
    for (unsigned i = 0; i < formatContext_->nb_streams; ++i)
        if (formatContext_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            audioStream_ = static_cast<int32_t>(i);
            break;
        }
    if (audioStream_ < 0) {
        QEL_LOG(LOG_WARNING, u"no audio stream found");
        return false;
    }
    codecContext_ = avcodec_alloc_context3(nullptr);
    const AVCodecParameters* parameters = formatContext_->streams[audioStream_]->codecpar;
    if (codecContext_) avcodec_parameters_to_context(codecContext_, parameters);
    if (!PlayableRate(parameters->sample_rate)) return false;
    decoder_ = avcodec_find_decoder(parameters->codec_id);
    if (!decoder_ || !codecContext_) {
        QEL_LOG(LOG_ERROR, u"Codec not found");
        return false;
    }
    if (avcodec_open2(codecContext_, decoder_, nullptr) < 0) {
        QEL_LOG(LOG_ERROR, u"Could not open codec");
        return false;
    }
    frame_ = av_frame_alloc();
    if (!frame_) {
        QEL_LOG(LOG_ERROR, u"Could not allocate audio frame");
        return false;
    }
    sampleWidth = 2;
    outputLayout_->format = AV_SAMPLE_FMT_S16;
    outputLayout_->rate = atFileRate_ ? parameters->sample_rate : 48000;
    av_channel_layout_uninit(&outputLayout_->layout);
    outputLayout_->layout = AV_CHANNEL_LAYOUT_STEREO;
    // -1 means that no frame has been seen yet. Until ChooseOutputLayout runs, the stereo layout
    // and the count of 2 are provisional, even for a mono file.
    bufferFormat = -1;
    channels = 2;
    sampleRate = outputLayout_->rate;
    pendingBytes_ = consumedBytes_ = 0;
    return true;
}

// Mono stays mono and everything else becomes two channels, so a 6-channel file is mixed down.
// Later frames with another channel count are converted to this choice.
void AudioDataSourceFFMPEG::ChooseOutputLayout(const AVFrame* frame) {
    av_channel_layout_uninit(&outputLayout_->layout);
    const int frameChannels = frame->ch_layout.nb_channels;
    if (frameChannels == 1) {
        bufferFormat = AL_FORMAT_MONO16;
        outputLayout_->layout = AV_CHANNEL_LAYOUT_MONO;
        channels = 1;
        return;
    }
    bufferFormat = AL_FORMAT_STEREO16;
    if (frameChannels == 2)
        outputLayout_->layout = AV_CHANNEL_LAYOUT_STEREO;
    else
        outputLayout_->layout = AV_CHANNEL_LAYOUT_STEREO_DOWNMIX;
    channels = 2;
}

// Keeps the current resampler while rate, sample format and layout match those it was built for.
// On failure resampler_ is left null.
bool AudioDataSourceFFMPEG::EnsureResampler(const AVFrame* frame) {
    if (!PlayableRate(frame->sample_rate)) return false;
    AVChannelLayout layout{};
    FrameLayout(frame, layout);
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const bool same = resampler_ && input_->rate == frame->sample_rate && input_->format == format &&
                      av_channel_layout_compare(&input_->layout, &layout) == 0;
    if (same) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    swr_free(&resampler_);
    const bool made =
        swr_alloc_set_opts2(&resampler_, &outputLayout_->layout, outputLayout_->format, outputLayout_->rate,
                            &layout, format, frame->sample_rate, 0, nullptr) == 0 &&
        swr_init(resampler_) == 0;
    if (!made) {
        QEL_LOG(LOG_ERROR,
                u"Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s %d "
                u"channels!",
                frame->sample_rate, SampleFormatName(format), layout.nb_channels, outputLayout_->rate,
                SampleFormatName(outputLayout_->format), outputLayout_->layout.nb_channels);
        swr_free(&resampler_);
        av_channel_layout_uninit(&layout);
        return false;
    }
    input_->rate = frame->sample_rate;
    input_->format = format;
    av_channel_layout_uninit(&input_->layout);
    // The struct copy hands over whatever the layout owns, so this path must not uninit it as the
    // two returns above do.
    input_->layout = layout;
    return true;
}

// A null frame asks for the samples the resampler still holds. False with a negative result is an
// error that Read passes on; a failed swr_convert instead ends the sound with result 0. True with
// no pending bytes means that more input is needed.
bool AudioDataSourceFFMPEG::ConvertFrame(const AVFrame* frame, int32_t& result) {
    pendingBytes_ = consumedBytes_ = 0;
    if (frame) {
        if (frame->nb_samples < 0) {
            QEL_LOG(LOG_ERROR, u"Error while decoding audio file.");
            result = frame->nb_samples;
            return false;
        }
        // The first frame decides the output channels, and with them the bytes of an output frame.
        if (bufferFormat == -1) ChooseOutputLayout(frame);
        AVChannelLayout layout{};
        FrameLayout(frame, layout);
        // A frame already in the output format skips the resampler, but not once one exists: it
        // may hold earlier samples, which must come out first.
        const bool direct = frame->format == outputLayout_->format &&
                            frame->sample_rate == outputLayout_->rate &&
                            av_channel_layout_compare(&layout, &outputLayout_->layout) == 0 && !resampler_;
        av_channel_layout_uninit(&layout);
        if (direct) {
            // Copied because DecodeNext releases the frame right after this call, while Read may
            // need the bytes over several calls.
            output_.assign(frame->data[0],
                           frame->data[0] + static_cast<size_t>(frame->nb_samples) * OutputFrameBytes());
            pendingData_ = output_.data();
            pendingBytes_ = static_cast<int32_t>(output_.size());
            return true;
        }
        if (!EnsureResampler(frame)) {
            result = -1;
            return false;
        }
    } else if (!resampler_) {
        return true; // nothing held back
    }
    const int inFrames = frame ? frame->nb_samples : 0;
    // An upper bound that counts the samples held back: 1024 at 44100 Hz need about 1115 places at
    // 48 kHz, plus those. The bytes to deliver therefore come from converted, not from room.
    const int room = swr_get_out_samples(resampler_, inFrames);
    if (room <= 0) return true;
    output_.resize(static_cast<size_t>(room) * OutputFrameBytes());
    uint8_t* out[] = {output_.data()};
    const int converted = swr_convert(
        resampler_, out, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inFrames);
    if (converted < 0) {
        QEL_LOG(LOG_ERROR, u"swr_convert() failed");
        std::fputs("swr_convert() failed\n", stderr);
        finished_ = true;
        result = 0;
        return false;
    }
    pendingData_ = output_.data();
    pendingBytes_ = converted * OutputFrameBytes();
    return true;
}

// Returns true once bytes are pending. False means either an error, with result negative, or the
// end, with finished_ set.
bool AudioDataSourceFFMPEG::DecodeNext(int32_t& result) {
    result = 0;
    for (;;) {
        const int received = avcodec_receive_frame(codecContext_, frame_);
        if (received == 0) {
            const bool converted = ConvertFrame(frame_, result);
            av_frame_unref(frame_);
            if (!converted) return false;
            if (pendingBytes_ > 0) return true;
            // The resampler can swallow a short frame without giving output, so the next one is
            // fetched.
            continue;
        }
        // After the drain has begun, any code but success ends the sound; without the draining_
        // test a decoder that kept failing would loop here forever.
        if (received == AVERROR_EOF || draining_) {
            // Drained: what the resampler still holds is the end of the sound.
            finished_ = true;
            return ConvertFrame(nullptr, result) && pendingBytes_ > 0;
        }
        // The decoder wants input (or rejected a broken frame): feed it the next packet.
        for (;;) {
            av_packet_unref(packet_);
            if (av_read_frame(formatContext_, packet_) < 0) {
                // A null packet makes the decoder give up its delayed frames, which the outer loop
                // collects until AVERROR_EOF.
                avcodec_send_packet(codecContext_, nullptr);
                draining_ = true;
                break;
            }
            if (packet_->stream_index != audioStream_) continue;
            // A packet without a timestamp keeps the last known one, from which GetPosition works.
            lastDts_ = packet_->dts == AV_NOPTS_VALUE ? lastDts_ : packet_->dts;
            avcodec_send_packet(codecContext_, packet_);
            break;
        }
    }
}

int32_t AudioDataSourceFFMPEG::Read(uint8_t* buffer, int32_t count) {
    if (!codecContext_ || !frame_) return 0;
    int32_t delivered = 0;
    while (delivered < count) {
        const int32_t left = pendingBytes_ - consumedBytes_;
        if (left > 0) {
            // Rounds down to whole 16-bit samples: with count 5 and plenty pending, 4 bytes are
            // copied, then the remaining 1 rounds to 0 and the loop ends.
            int32_t k = left < count - delivered ? left : (count - delivered) & ~1;
            if (k <= 0) break;
            std::memcpy(buffer + delivered, pendingData_ + consumedBytes_, static_cast<size_t>(k));
            consumedBytes_ += k;
            delivered += k;
            continue;
        }
        // Tested after the pending bytes, because DecodeNext sets finished_ while the resampler's
        // last samples still wait to be delivered.
        if (finished_) break;
        int32_t result = 0;
        if (!DecodeNext(result)) {
            if (result < 0) return result;
            if (finished_) break;
        }
    }
    return delivered;
}

// FFmpeg counts in microseconds, so 3500000 becomes 3500 ms. An unknown duration gives 0, a source
// without a format context 1.
int64_t AudioDataSourceFFMPEG::GetDuration() {
    if (!formatContext_) return 1;
    return formatContext_->duration == AV_NOPTS_VALUE ? 0 : formatContext_->duration / 1000;
}

// The time of the last packet read, not of the last sample delivered, so it moves in packet steps.
// With a time base of 1/44100, a timestamp of 88200 gives 2000 ms.
int64_t AudioDataSourceFFMPEG::GetPosition() {
    if (!formatContext_ || audioStream_ < 0) return 0;
    return static_cast<int64_t>(av_q2d(formatContext_->streams[audioStream_]->time_base) *
                                static_cast<double>(lastDts_) * 1000.0);
}

// Goes back to the start and reads forward, so the cost grows with the target. Sound resumes at
// the start of a packet, not at the exact millisecond.
int32_t AudioDataSourceFFMPEG::Seek(int64_t milliseconds) {
    if (!formatContext_ || !codecContext_ || audioStream_ < 0) return 0;
    av_seek_frame(formatContext_, audioStream_, 0, AVSEEK_FLAG_BACKWARD);
    // The decoder may have been drained: it starts afresh from the new position.
    avcodec_flush_buffers(codecContext_);
    // Drops samples from before the jump that would otherwise sound after it; ConvertFrame builds
    // a new resampler if the next frame needs one.
    swr_free(&resampler_);
    draining_ = finished_ = false;
    pendingBytes_ = consumedBytes_ = 0;
    lastDts_ = 0;
    // Skips the packets that end before the target; the one that reaches past it is decoded,
    // so that no sound after the target is lost.
    const double timeBase = av_q2d(formatContext_->streams[audioStream_]->time_base);
    for (;;) {
        av_packet_unref(packet_);
        // For a target past the end no packet is sent, and the next Read finds the end of the
        // sound.
        if (av_read_frame(formatContext_, packet_) < 0) break;
        if (packet_->stream_index != audioStream_) continue;
        if (packet_->dts != AV_NOPTS_VALUE) lastDts_ = packet_->dts;
        // With packets of 1152 samples at 44100 Hz and a target of 100 ms, the third ends at 78.4
        // and is skipped; the fourth ends at 104.5 and is decoded.
        const double end = timeBase * static_cast<double>(lastDts_ + packet_->duration) * 1000.0;
        if (end > static_cast<double>(milliseconds)) {
            avcodec_send_packet(codecContext_, packet_);
            break;
        }
    }
    return 0;
}

std::string AudioDataSourceFFMPEG::Describe() {
    if (!formatContext_) return {};
    wxString name;
    if (decoder_ && decoder_->name) name = Utf8CStringToWxString(decoder_->name);
    return wxString::Format(u"%s %dHz %d Channels %.2fs", name, sampleRate, channels,
                            static_cast<double>(GetDuration()) / 1000.0)
        .ToUtf8();
}

} // namespace soundengine
