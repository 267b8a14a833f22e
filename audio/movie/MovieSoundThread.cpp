// The movie's sound thread "ffmpeg AL": decoded sound converted to 48 kHz float, filtered by
// the movie mixer's low-pass and high-pass amounts and streamed in 4096-byte buffers into one
// source of the audio layer, or taken at their pace when there is no device. What it hands over
// keeps the audio clock, the movie's master.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "audio/al/AudioLayer.h"
#include "audio/bus/AudioMixer.h"
#include "audio/movie/MovieSettings.h"
#include "audio/movie/MovieState.h"
#include "audio/sound/TSoundBase.h"
#include "platform/MessageLog.h"
#include "platform/TSignalSlot.h"

extern "C" {
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace {

// Plays a movie's decoded sound and derives the audio clock from what has been handed over. The
// thread keeps two buffers going round: each one taken back is filled by FillSoundBuffer, which
// draws bytes from the current frame and calls TakeAudioFrame for the next once that is used up.
// Frames are converted to the target format, and FilterSound runs over a full buffer only when the
// mixer asks for it. The position inside the current frame lives in members, so a frame may span
// several buffers. A lack of sound becomes silence, and abort ends the loops.
constexpr int32_t kSoundBufferBytes = 4096;
constexpr int32_t kSilenceBytes = 512;
constexpr int32_t kMovieSoundKind = 4;
// The shelves sit at 500 Hz with a slope of 0.75.
constexpr float kShelfFrequency = 1.0f / 96;
constexpr float kShelfSlope = 0.75f;

void SoundSleep(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

struct MovieMixerValues {
    float gain = 1, pan = 0, highPass = 0, lowPass = 0;
};

// Without a mixer the defaults stand: full gain, centred, no filtering.
MovieMixerValues ReadMixer(const soundengine::AudioMixer* mixer) {
    MovieMixerValues values;
    if (!mixer) return values;
    values.gain = mixer->effectiveGain;
    values.pan = std::clamp(mixer->pan, -1.0f, 1.0f);
    values.highPass = mixer->effectiveHpf;
    values.lowPass = mixer->effectiveLpf;
    return values;
}

// The sound system answers through the reply signal; without a sound system nothing is muted.
bool SoundSystemMuted(soundengine::TSoundBase* sound) {
    if (!sound) return false;
    TSignal signal, reply;
    signal.type = 0x1001;
    sound->OnSignal(signal, reply);
    return reply.value1 != 0;
}

// The layout is the caller's to release or hand on. A frame that gives just a channel count gets
// the default layout for it, for instance stereo for 2.
void FrameChannelLayout(const AVFrame* frame, AVChannelLayout& layout) {
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &frame->ch_layout);
}

wxString SampleFormatText(int32_t format) {
    const char* name = av_get_sample_fmt_name(AVSampleFormat(format));
    return Utf8CStringToWxString(name ? name : "?");
}

} // namespace

void MovieState::MovieSoundThread() {
    ALuint source = 0, buffers[2] = {0, 0};
    alGenSources(1, &source);
    alGenBuffers(2, buffers);
    soundBuffer_.assign(kSoundBufferBytes / sizeof(float), 0.0f);
    soundengine::TSoundBase* sound = GlobalMovieSettings().soundSystem.load();
    soundengine::AudioMixer* mixer = sound ? sound->FindMixer(audioBus, kMovieSoundKind) : nullptr;
    // Called on each pass of the loop, so gain, pan and mute changes take effect without waiting
    // for a refill, while the returned filter amounts apply to the next buffer filled.
    auto applyMixer = [&] {
        const MovieMixerValues values = ReadMixer(mixer);
        alSourcef(source, AL_GAIN, muted.load() || SoundSystemMuted(sound) ? 0.0f : values.gain);
        alSource3f(source, AL_POSITION, values.pan, -0.1f, 0.0f);
        return values;
    };
    MovieMixerValues values = applyMixer();
    for (ALuint buffer : buffers)
        if (FillSoundBuffer(buffer, kSoundBufferBytes, values.highPass, values.lowPass))
            alSourceQueueBuffers(source, 1, &buffer);
    // Without a device nothing takes the buffers: each is taken when it would have been heard,
    // so that the sound still keeps the movie's clock and the movie lasts as long as its sound.
    const bool heard = AudioLayerHasDevice();
    // Stereo float at 48 kHz takes 384000 bytes a second, so 4096 bytes last about 10.7 ms.
    const double bufferSeconds = double(kSoundBufferBytes) / target_.bytesPerSecond;
    double due = MovieNow() + bufferSeconds;
    if (heard) alSourcePlay(source);
    while (!abort.load() && audioIndex_.load() >= 0) {
        values = applyMixer();
        if (!heard) {
            // The due time moves on by whole buffers, not from the current time, so late wake-ups
            // do not add up. A wake-up 30 ms late takes three buffers of 10.7 ms at once.
            for (; !abort.load() && MovieNow() >= due; due += bufferSeconds)
                FillSoundBuffer(buffers[0], kSoundBufferBytes, values.highPass, values.lowPass);
            SoundSleep(5);
            continue;
        }
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !abort.load(); --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            // Filling fails only on abort; the buffer then stays out of the queue and is deleted
            // below.
            if (FillSoundBuffer(buffer, kSoundBufferBytes, values.highPass, values.lowPass))
                alSourceQueueBuffers(source, 1, &buffer);
        }
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A source that ran out of queued buffers stops by itself and must be started again.
        if (state != AL_PLAYING) alSourcePlay(source);
        SoundSleep(5);
    }
    // OpenAL refuses to delete buffers still attached to a source, so the source goes first.
    alSourceStop(source);
    alDeleteSources(1, &source);
    alDeleteBuffers(2, buffers);
    swr_free(&resampler_);
    av_freep(&conversion_);
    // av_fast_malloc trusts this size, and a stale one would make it take the freed buffer for
    // large enough.
    conversionSize_ = 0;
    av_channel_layout_uninit(&source_.layout);
}

// The length must match the size of soundBuffer_, since filtering covers all of it. Returns false
// only on abort.
bool MovieState::FillSoundBuffer(uint32_t buffer, int32_t length, float highPass, float lowPass) {
    static const uint8_t kSilence[kSilenceBytes] = {};
    // Taken before any frame is fetched or converted, so that this work does not shift the clock.
    const double fillTime = MovieNow();
    auto* out = reinterpret_cast<uint8_t*>(soundBuffer_.data());
    int32_t wanted = length;
    while (wanted > 0 && !abort.load()) {
        if (audioIndexBytes_ >= audioSize_) {
            const int32_t size = TakeAudioFrame();
            if (size < 0) {
                audioData_ = kSilence;
                // Rounded down to whole sample frames, so that the channels cannot swap places.
                // The short piece lets sound resume inside a buffer once a frame is there.
                audioSize_ = kSilenceBytes / target_.frameBytes * target_.frameBytes;
            } else {
                audioSize_ = size;
            }
            audioIndexBytes_ = 0;
        }
        const int32_t n = std::min(audioSize_ - audioIndexBytes_, wanted);
        std::memcpy(out, audioData_ + audioIndexBytes_, size_t(n));
        out += n;
        wanted -= n;
        audioIndexBytes_ += n;
    }
    if (abort.load()) return false;
    if (highPass != 0 || lowPass != 0) FilterSound(highPass, lowPass);
    const int32_t unwritten = audioSize_ - audioIndexBytes_;
    // Silence fed while paused is no part of the movie's time.
    if (!std::isnan(audioPts_) && !paused.load()) {
        // The bytes still to be heard: what is left of the frame, this buffer and the one
        // queued before it.
        const double pending = double(2 * length + unwritten) / target_.bytesPerSecond;
        // audioPts_ is the end of the current frame. In stereo, with 1024 bytes unwritten, 9216
        // bytes or 24 ms are pending, so an end at 5.000 s sets the clock to 4.976 s.
        audioClock.SetAt(audioPts_ - pending, audioPtsSerial_, fillTime);
        externalClock.SyncTo(audioClock);
    }
    // Two formats suffice because OpenStream makes the target either mono or stereo.
    const ALenum format = target_.layout.nb_channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    alBufferData(buffer, format, soundBuffer_.data(), length, kMovieSoundRate);
    return true;
}

void MovieState::FilterSound(float highPass, float lowPass) {
    const int32_t channels = target_.layout.nb_channels;
    const int32_t frames = int32_t(soundBuffer_.size()) / channels;
    filterIn_.resize(size_t(frames));
    filterOut_.resize(size_t(frames));
    // The low-pass amount lowers the high shelf and the high-pass amount the low shelf. Amount 0
    // gives gain 1, no change; 25.25 gives 1 - sqrt(0.25) = 0.5. Amounts must be at least 0 and
    // below 101 to keep the gain positive.
    const float highShelfGain = 1 - std::sqrt(lowPass / 101), lowShelfGain = 1 - std::sqrt(highPass / 101);
    const int32_t mode = (highShelfGain != 1 ? 1 : 0) | (lowShelfGain != 1 ? 2 : 0);
    for (int32_t c = 0; c < channels; ++c) {
        for (int32_t i = 0; i < frames; ++i)
            filterIn_[size_t(i)] = soundBuffer_[size_t(i * channels + c)];
        // Each channel has its own pair of filters, since their history must not mix between
        // channels.
        BiquadFilter& high = shelves_[c][0];
        BiquadFilter& low = shelves_[c][1];
        BiquadFilter::Setup(high, BIQUAD_HIGH_SHELF, highShelfGain, kShelfFrequency,
                            ReciprocalQFromSlope(highShelfGain, kShelfSlope));
        BiquadFilter::Setup(low, BIQUAD_LOW_SHELF, lowShelfGain, kShelfFrequency,
                            ReciprocalQFromSlope(lowShelfGain, kShelfSlope));
        // The negated comparison also catches NaN, which would otherwise stay in the feedback and
        // spoil all later sound.
        for (BiquadFilter* filter : {&high, &low})
            for (float* history : {&filter->y1, &filter->y2})
                if (!(std::fabs(*history) <= 1)) *history = 0;
        // The output is read through the returned pointer, not assumed to be in filterOut_.
        const float* result = RunFilterPair(high, low, filterOut_.data(), filterIn_.data(), frames, mode);
        for (int32_t i = 0; i < frames; ++i)
            soundBuffer_[size_t(i * channels + c)] = result[i];
    }
}

// Returns the number of converted bytes at audioData_, or -1, which the caller turns into silence.
// Called only when the previous frame is used up, because conversion_ is overwritten.
int32_t MovieState::TakeAudioFrame() {
    if (paused.load() || abort.load()) return -1;
    MovieFrame* taken = nullptr;
    // Frames whose serial differs from the packet queue's current one are dropped.
    do {
        taken = samples_.PeekReadable();
        if (!taken) return -1;
        samples_.Next();
    } while (taken->serial != audioPackets_.serial.load());
    const AVFrame* frame = taken->frame;
    AVChannelLayout layout{};
    FrameChannelLayout(frame, layout);
    // Every input format goes through the converter, so none plays as silence.
    if (!resampler_ || frame->format != source_.format || frame->sample_rate != source_.rate ||
        av_channel_layout_compare(&layout, &source_.layout) != 0) {
        swr_free(&resampler_);
        if (swr_alloc_set_opts2(&resampler_, &target_.layout, target_.format, target_.rate, &layout,
                                AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(resampler_) < 0) {
            QEL_LOG(LOG_ERROR,
                    u"Cannot create sample rate converter for conversion of %d Hz %s %d channels to %d Hz %s "
                    u"%d channels!",
                    frame->sample_rate, SampleFormatText(frame->format), layout.nb_channels, target_.rate,
                    SampleFormatText(target_.format), target_.layout.nb_channels);
            // Leaves the converter null, so the next frame tries to create it again.
            swr_free(&resampler_);
            av_channel_layout_uninit(&layout);
            return -1;
        }
        av_channel_layout_uninit(&source_.layout);
        // The layout's ownership moves to source_ here, so only the other branch releases it.
        source_.layout = layout;
        source_.rate = frame->sample_rate;
        source_.format = AVSampleFormat(frame->format);
    } else {
        av_channel_layout_uninit(&layout);
    }
    // Computed in 64 bits to avoid overflow; the extra 256 leave room for samples the converter
    // still holds. 1024 samples at 44100 Hz give 1114 + 256 = 1370.
    const int32_t outCount = int32_t(int64_t(frame->nb_samples) * target_.rate / frame->sample_rate + 256);
    const int outSize =
        av_samples_get_buffer_size(nullptr, target_.layout.nb_channels, outCount, target_.format, 0);
    if (outSize < 0) {
        QEL_LOG(LOG_ERROR, u"av_samples_get_buffer_size() failed");
        return -1;
    }
    av_fast_malloc(&conversion_, &conversionSize_, size_t(outSize));
    if (!conversion_) return -1;
    const int converted = swr_convert(resampler_, &conversion_, outCount,
                                      const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (converted < 0) {
        QEL_LOG(LOG_ERROR, u"swr_convert() failed");
        return -1;
    }
    // A completely filled output may mean that samples were left in the converter. Initialising it
    // again drops them, and if that fails it is freed and rebuilt with the next frame.
    if (converted == outCount) {
        QEL_LOG(LOG_WARNING, u"audio buffer is probably too small");
        if (swr_init(resampler_) < 0) swr_free(&resampler_);
    }
    audioData_ = conversion_;
    // The time of the frame's end, not its start: 1024 samples at 48 kHz from 2.000 s give 2.021
    // s. NaN makes FillSoundBuffer leave the clocks alone.
    audioPts_ = std::isnan(taken->pts) ? NAN : taken->pts + double(frame->nb_samples) / frame->sample_rate;
    audioPtsSerial_ = taken->serial;
    return converted * target_.frameBytes;
}
