// The movie's reader thread "ffmpeg Read": opens the file through the engine's file layer,
// chooses and opens the streams, fills the packet queues, runs seeks and handles the end
// of the file and looping.
#include <cstring>

#include "audio/al/AudioLayer.h"
#include "audio/engine/CodecLock.h"
#include "audio/movie/MovieLanguages.h"
#include "audio/movie/MovieSettings.h"
#include "audio/movie/MovieState.h"
#include "files/GameFileAccess.h"
#include "files/TFile.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/TMutex.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace {

constexpr int32_t kMovieIoBufferSize = 32768;
// Buffering limits: all queues together, and enough packets per stream.
constexpr int64_t kMaxQueueBytes = 15 * 1024 * 1024;
constexpr int32_t kMinPackets = 20;
// The demuxers of movie files; outside bytes pick among these only.
constexpr const char* kMovieFormats =
    "mov,mp4,matroska,webm,avi,mpeg,mpegts,ogg,flv,asf,mp3,wav,aac,flac,ivf";
// TFile positions are 32-bit.
constexpr int64_t kLargestMovieFile = 0xFFFFFFFFll;

int MovieReadCallback(void* opaque, uint8_t* buffer, int size) {
    const uint32_t read = static_cast<TFile*>(opaque)->Read(buffer, uint32_t(size));
    return read == 0 ? AVERROR_EOF : int(read);
}

int64_t MovieSeekCallback(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<TFile*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return file->GetLength();
    int64_t target = offset;
    if (whence == SEEK_CUR) target = file->GetPosition() + offset;
    if (whence == SEEK_END) target = file->GetLength() + offset;
    if (target < 0 || target > kLargestMovieFile || !file->Seek(uint32_t(target), 0)) return -1;
    return file->GetPosition();
}

int MovieInterruptCallback(void* opaque) {
    return static_cast<std::atomic<bool>*>(opaque)->load() ? 1 : 0;
}

// FFmpeg's own VP8 and VP9 decoders drop the alpha plane that WebM carries beside the
// picture; libvpx decodes it.
const AVCodec* MovieStreamDecoder(const AVStream* stream) {
    const AVDictionaryEntry* alpha = av_dict_get(stream->metadata, "alpha_mode", nullptr, 0);
    const AVCodecID id = stream->codecpar->codec_id;
    if (alpha && std::strcmp(alpha->value, "1") == 0 && (id == AV_CODEC_ID_VP8 || id == AV_CODEC_ID_VP9))
        if (const AVCodec* codec =
                avcodec_find_decoder_by_name(id == AV_CODEC_ID_VP8 ? "libvpx" : "libvpx-vp9"))
            return codec;
    return avcodec_find_decoder(id);
}

} // namespace

void MovieState::MovieReaderThread() {
    const bool played = OpenInput() && ReadLoop();
    CloseStream(audioIndex_.load());
    CloseStream(videoIndex_.load());
    CloseStream(subtitleIndex_.load());
    {
        TMutexLock lock(CodecLock());
        AVIOContext* io = input_ ? input_->pb : ioContext_;
        avformat_close_input(&input_);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        ioContext_ = nullptr;
    }
    file_.reset();
    if (!played) PushEvent(kQuitEvent);
}

bool MovieState::OpenInput() {
    const wxString path = Utf8ToWxString(name_);
    file_ = std::make_unique<TFile>();
    // An exported movie's scrambled head is undone as it is read; the file is never written.
    bool opened = scrambled && TransformMovieFile(path, *file_, password);
    if (!opened) {
        wxString ownFile;
        opened = ResolveMovieFile(path, ownFile) ? file_->Open(ownFile) : file_->Open(path);
    }
    if (!opened) {
        QEL_LOG(LOG_ERROR, u"Could not open file %s", ToShownPath(path));
        return false;
    }
    if (file_->GetLength() > kLargestMovieFile) {
        QEL_LOG(LOG_ERROR, u"Movie file %s is larger than 4 GiB and cannot be read", ToShownPath(path));
        return false;
    }
    auto* buffer = static_cast<uint8_t*>(av_malloc(kMovieIoBufferSize));
    ioContext_ = buffer ? avio_alloc_context(buffer, kMovieIoBufferSize, 0, file_.get(), MovieReadCallback,
                                             nullptr, MovieSeekCallback)
                        : nullptr;
    input_ = avformat_alloc_context();
    if (!ioContext_ || !input_) {
        if (!ioContext_) av_free(buffer);
        QEL_LOG(LOG_ERROR, u"Could not allocate context (ffmpeg)");
        return false;
    }
    input_->pb = ioContext_;
    input_->interrupt_callback = {MovieInterruptCallback, &abort};
    input_->format_whitelist = av_strdup(kMovieFormats);
    if (avformat_open_input(&input_, "", nullptr, nullptr) < 0) {
        QEL_LOG(LOG_WARNING, u"Could not open video file '%s'", ToShownPath(path));
        return false; // the format context is gone; the I/O context stays ours
    }
    {
        TMutexLock lock(CodecLock());
        if (avformat_find_stream_info(input_, nullptr) < 0) {
            QEL_LOG(LOG_ERROR, u"Could not find codec parameters '%s'", ToShownPath(path));
            return false;
        }
    }
    input_->pb->eof_reached = 0;
    const bool discontinuous = input_->iformat->flags & AVFMT_TS_DISCONT;
    seekByBytes_.store(discontinuous && std::strcmp(input_->iformat->name, "ogg") != 0);
    maxFrameDuration_ = discontinuous ? 10.0 : 3600.0;
    duration.store(input_->duration > 0 ? input_->duration : 0);
    startTime.store(input_->start_time != AV_NOPTS_VALUE ? input_->start_time : 0);
    fileLength.store(file_->GetLength());

    for (unsigned i = 0; i < input_->nb_streams; ++i)
        input_->streams[i]->discard = AVDISCARD_ALL;
    // A music file's cover picture is its video stream: shown once, while the sound plays.
    const int32_t video = av_find_best_stream(input_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int32_t audio = av_find_best_stream(input_, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
    // Wanted languages choose among the tagged streams, the last match winning.
    std::string subtitleLanguage, audioLanguage;
    {
        MovieSettings& settings = GlobalMovieSettings();
        std::lock_guard<std::mutex> lock(settings.lock);
        subtitleLanguage = WxStringToUtf8(settings.subtitleLanguage).substr(0, 99);
        audioLanguage = WxStringToUtf8(settings.audioLanguage).substr(0, 99);
    }
    int32_t subtitle = -1;
    for (unsigned i = 0; i < input_->nb_streams; ++i) {
        if (!subtitleLanguage.empty() &&
            StreamMatchesLanguage(input_, int32_t(i), AVMEDIA_TYPE_SUBTITLE, subtitleLanguage))
            subtitle = int32_t(i);
        if (!audioLanguage.empty() && StreamMatchesLanguage(input_, int32_t(i), AVMEDIA_TYPE_AUDIO, audioLanguage))
            audio = int32_t(i);
    }
    // The sound thread takes the sound at its pace all the same: the movie ends when its
    // longest stream does, its cover picture shown as long as the sound lasts.
    if (audio >= 0 && !AudioLayerHasDevice())
        QEL_LOG(LOG_WARNING, u"No audio device: '%s' plays without sound", ToShownPath(path));
    if (audio >= 0) OpenStream(audio);
    if (video >= 0) OpenStream(video);
    if (subtitle >= 0) OpenStream(subtitle);
    if (!hasVideo.load() && !hasAudio.load()) {
        QEL_LOG(LOG_ERROR, u"%s: could not open codecs", ToShownPath(path));
        return false;
    }
    return true;
}

bool MovieState::OpenStream(int32_t index) {
    TMutexLock lock(CodecLock());
    AVStream* stream = input_->streams[index];
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    if (!context) return false;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
        avcodec_free_context(&context);
        return false;
    }
    context->pkt_timebase = stream->time_base;
    const AVCodec* codec = MovieStreamDecoder(stream);
    if (!codec) {
        QEL_LOG(LOG_ERROR, u"No codec could be found with id %d", int32_t(stream->codecpar->codec_id));
        avcodec_free_context(&context);
        return false;
    }
    // The byte positions of the pictures come with their frames: this FFmpeg copies no opaque
    // packet data into frames, so only the thread count is asked for.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", 0);
    const bool opened = avcodec_open2(context, codec, &options) >= 0;
    av_dict_free(&options);
    if (!opened) {
        avcodec_free_context(&context);
        return false;
    }
    stream->discard = AVDISCARD_DEFAULT;
    auto wake = [this] { SignalReader(); };
    switch (context->codec_type) {
    case AVMEDIA_TYPE_AUDIO: {
        const int32_t channels = context->ch_layout.nb_channels;
        av_channel_layout_uninit(&target_.layout);
        if (channels == 1)
            target_.layout = AV_CHANNEL_LAYOUT_MONO;
        else if (channels == 2)
            target_.layout = AV_CHANNEL_LAYOUT_STEREO;
        else
            target_.layout = AV_CHANNEL_LAYOUT_STEREO_DOWNMIX;
        target_.rate = kMovieSoundRate;
        target_.format = AV_SAMPLE_FMT_FLT;
        target_.frameBytes = target_.layout.nb_channels * int32_t(sizeof(float));
        target_.bytesPerSecond = target_.rate * target_.frameBytes;
        audioStream_ = stream;
        if (!audioDecoder_.Init(context, &audioPackets_, wake)) return false;
        // Sound of a format without timestamps counts its samples from the stream's start.
        if (input_->iformat->flags & AVFMT_NOTIMESTAMPS) {
            audioDecoder_.startPts = stream->start_time;
            audioDecoder_.startPtsTimeBase = stream->time_base;
        }
        audioIndex_.store(index);
        hasAudio.store(true);
        audioDecoder_.Start([this] { MovieAudioThread(); });
        sound_ = std::thread([this] { MovieSoundThread(); });
        break;
    }
    case AVMEDIA_TYPE_VIDEO:
        videoStream_ = stream;
        videoFrameRate_ = av_guess_frame_rate(input_, stream, nullptr);
        codedWidth.store(stream->codecpar->width);
        codedHeight.store(stream->codecpar->height);
        if (!videoDecoder_.Init(context, &videoPackets_, wake)) return false;
        videoIndex_.store(index);
        hasVideo.store(true);
        videoDecoder_.Start([this] { MovieVideoThread(); });
        attachmentRequest_.store(true);
        break;
    case AVMEDIA_TYPE_SUBTITLE:
        subtitleStream_ = stream;
        if (!subtitleDecoder_.Init(context, &subtitlePackets_, wake)) return false;
        subtitleIndex_.store(index);
        subtitleDecoder_.Start([this] { MovieSubtitleThread(); });
        break;
    default:
        avcodec_free_context(&context);
        stream->discard = AVDISCARD_ALL;
        return false;
    }
    return true;
}

void MovieState::CloseStream(int32_t index) {
    if (index < 0) return;
    TMutexLock lock(CodecLock());
    if (index == audioIndex_.load()) {
        audioIndex_.store(-1);
        audioDecoder_.Abort(samples_);
        audioDecoder_.Close();
    } else if (index == videoIndex_.load()) {
        videoIndex_.store(-1);
        videoDecoder_.Abort(pictures_);
        videoDecoder_.Close();
    } else if (index == subtitleIndex_.load()) {
        subtitleIndex_.store(-1);
        subtitleDecoder_.Abort(subtitles_);
        subtitleDecoder_.Close();
    }
    input_->streams[index]->discard = AVDISCARD_ALL;
}

bool MovieState::QueuesFull() const {
    if (videoPackets_.Bytes() + audioPackets_.Bytes() + subtitlePackets_.Bytes() > kMaxQueueBytes) return true;
    auto enough = [](int32_t index, const MoviePacketQueue& queue) {
        return index < 0 || queue.Aborted() || queue.Count() > kMinPackets;
    };
    // A sparse subtitle stream keeps the reader reading ahead (up to the byte limit), so that
    // each subtitle is queued before the pictures it belongs to are shown. The file holds
    // nothing more of a cover than its one picture.
    return (VideoIsCover() || enough(videoIndex_.load(), videoPackets_)) &&
           enough(audioIndex_.load(), audioPackets_) && enough(subtitleIndex_.load(), subtitlePackets_);
}

bool MovieState::VideoIsCover() const {
    return videoIndex_.load() >= 0 && videoStream_ && (videoStream_->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

bool MovieState::QueueCover() {
    AVPacket* cover = av_packet_alloc();
    if (!cover || av_packet_ref(cover, &videoStream_->attached_pic) < 0) {
        av_packet_free(&cover);
        return false;
    }
    videoPackets_.Put(cover);
    av_packet_free(&cover);
    // The decoder drains behind the one picture, so the stream counts as played once it shows.
    videoPackets_.PutEmpty(videoIndex_.load());
    return true;
}

bool MovieState::Drained(int32_t index, const MovieDecoder& decoder, const MoviePacketQueue& queue,
                         const MovieFrameQueue& frames) const {
    return index < 0 || (decoder.finished.load() == queue.serial.load() && frames.Remaining() == 0);
}

bool MovieState::PlaybackDone() const {
    return Drained(audioIndex_.load(), audioDecoder_, audioPackets_, samples_) &&
           Drained(videoIndex_.load(), videoDecoder_, videoPackets_, pictures_);
}

void MovieState::ExecuteSeek() {
    const int64_t target = seekTarget_.load();
    const bool byBytes = seekBytesRequest_.load();
    if (avformat_seek_file(input_, -1, INT64_MIN, target, INT64_MAX, byBytes ? AVSEEK_FLAG_BYTE : 0) < 0) {
        QEL_LOG(LOG_ERROR, u"%s: error while seeking", Utf8ToWxString(name_));
    } else {
        if (audioIndex_.load() >= 0) audioPackets_.Flush();
        if (videoIndex_.load() >= 0) videoPackets_.Flush();
        if (subtitleIndex_.load() >= 0) subtitlePackets_.Flush();
        externalClock.Set(byBytes ? NAN : double(target) / AV_TIME_BASE, 0);
    }
    attachmentRequest_.store(true);
    seekRequest_.store(false);
    endOfStream.store(false);
    eofMarked_ = false;
    if (paused.load()) stepRequest_.store(true);
}

bool MovieState::ReadLoop() {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return false;
    bool failed = false;
    while (!abort.load()) {
        const bool nowPaused = paused.load();
        if (nowPaused != lastPaused_) {
            lastPaused_ = nowPaused;
            if (nowPaused)
                av_read_pause(input_);
            else
                av_read_play(input_);
        }
        if (seekRequest_.load()) ExecuteSeek();
        if (attachmentRequest_.exchange(false) && VideoIsCover() && !QueueCover()) {
            failed = true;
            break;
        }
        if (QueuesFull()) {
            WaitReader(10);
            continue;
        }
        if (eofMarked_) {
            // The file is read: wait until everything has been shown and heard.
            if (!nowPaused && PlaybackDone()) {
                if (loop.load())
                    RequestSeek(startTime.load(), false);
                else
                    endOfStream.store(true);
            }
            WaitReader(2);
            continue;
        }
        // A full subtitle queue alone never holds the reading back: its subtitles may belong to
        // pictures the file holds further on, which would then never be read.
        const int result = av_read_frame(input_, packet);
        if (result < 0) {
            // A damaged file ends where it can no longer be read.
            if (result == AVERROR_EOF || avio_feof(input_->pb) || (input_->pb && input_->pb->error)) {
                if (audioIndex_.load() >= 0) audioPackets_.PutEmpty(audioIndex_.load());
                if (videoIndex_.load() >= 0) videoPackets_.PutEmpty(videoIndex_.load());
                if (subtitleIndex_.load() >= 0) subtitlePackets_.PutEmpty(subtitleIndex_.load());
                eofMarked_ = true;
            } else {
                WaitReader(10);
            }
            continue;
        }
        endOfStream.store(false);
        if (packet->stream_index == audioIndex_.load())
            audioPackets_.Put(packet);
        else if (packet->stream_index == videoIndex_.load() && !VideoIsCover())
            videoPackets_.Put(packet);
        else if (packet->stream_index == subtitleIndex_.load())
            subtitlePackets_.Put(packet);
        else
            av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return !failed;
}
