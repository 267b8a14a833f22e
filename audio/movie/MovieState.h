// MovieState: everything of one playing movie below its MoviePlayer: the reader thread and
// the inputs, the three packet and frame queues with their decoders, the clocks, the sound
// thread with its audio-layer source, the picture timing and the drawing.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/al/BiquadFilter.h"
#include "audio/movie/MovieClock.h"
#include "audio/movie/MovieDecoder.h"
#include "audio/movie/MovieFrameQueue.h"
#include "audio/movie/MoviePacketQueue.h"
#include "data/model/TQelObjRef.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct AVFormatContext;
struct AVIOContext;
struct AVStream;
struct SwrContext;
struct SwsContext;
class GraphicsInterface;
class MoviePlayer;
class TFile;
class TVideoFrame;
union SDL_Event;

constexpr int32_t kMovieSoundRate = 48000;

struct MovieAudioFormat {
    int32_t rate = 0;
    AVChannelLayout layout{};
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    int32_t frameBytes = 0;
    int32_t bytesPerSecond = 0;
};

class MovieState {
public:
    // Event types of the pump's stack.
    static constexpr int32_t kRefreshEvent = 0x8001;
    static constexpr int32_t kQuitEvent = 0x8002;
    // The font manager's signal that draws a subtitle's lines.
    static constexpr int32_t kDrawSubtitleSignal = 0x2004;

    MovieState();
    ~MovieState();
    MovieState(const MovieState&) = delete;
    MovieState& operator=(const MovieState&) = delete;

    // Starts the reader on the file (engine path: on disk or in a packed container).
    bool Start(const std::string& name);
    // One round of the event pump; true while the movie plays.
    bool RunFrame(bool draw);
    void Shutdown();
    void TogglePause();
    void RequestSeek(int64_t target, bool byBytes);
    bool HandleInput(const SDL_Event& event);
    // The master clock in seconds, NaN while unknown: the sound clock while a sound stream is
    // open, else the external clock, which starts from the first shown picture.
    double MasterClock() const;

    // Settings written by the owner.
    std::atomic<bool> loop{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> step{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> endOfStream{false};
    std::atomic<bool> abort{false};
    std::atomic<bool> muted{false}; // the sound plays at gain 0
    bool embedded = false;
    float destination[4] = {-1, -1, -2, -2};
    int32_t blendMode = 0;
    uint8_t color[4] = {255, 255, 255, 255}; // red, green, blue, alpha
    TQelObjRef audioBus;
    bool scrambled = false;
    wxString password; // the movie-file password; never logged
    GraphicsInterface* renderer = nullptr;
    MoviePlayer* owner = nullptr;

    // Read by the owner's getters.
    std::atomic<int32_t> codedWidth{0}, codedHeight{0};
    std::atomic<int64_t> duration{0}; // microseconds, 0 when unknown
    std::atomic<int64_t> startTime{0};
    std::atomic<int64_t> fileLength{0};
    std::atomic<bool> hasVideo{false}, hasAudio{false};
    std::atomic<int32_t> droppedLate{0}, droppedEarly{0};
    MovieClock audioClock, videoClock, externalClock;

private:
    // Reader thread and streams.
    void MovieReaderThread();
    bool OpenInput();
    bool OpenStream(int32_t index);
    void CloseStream(int32_t index);
    // False when it ended with a failure.
    bool ReadLoop();
    bool QueuesFull() const;
    // A music file's cover: a video stream of one picture, queued at the start and after seeks.
    bool VideoIsCover() const;
    bool QueueCover();
    bool Drained(int32_t index, const MovieDecoder& decoder, const MoviePacketQueue& queue,
                 const MovieFrameQueue& frames) const;
    bool PlaybackDone() const;
    void ExecuteSeek();
    void SignalReader();
    void WaitReader(int32_t milliseconds);
    void PushEvent(int32_t type);

    // Decoder threads.
    void MovieVideoThread();
    void MovieAudioThread();
    void MovieSubtitleThread();
    bool QueuePicture(AVFrame* frame, double pts, double duration, int32_t serial);

    // Sound thread.
    void MovieSoundThread();
    bool FillSoundBuffer(uint32_t buffer, int32_t length, float highPass, float lowPass);
    void FilterSound(float highPass, float lowPass);
    int32_t TakeAudioFrame();

    // Picture timing and drawing on the owner's thread.
    void AdvanceVideo(bool& pictureDone);
    double PictureDuration(const MovieFrame& frame, const MovieFrame& next) const;
    double TargetDelay(double delay) const;
    void UpdateVideoPts(double pts, int32_t serial);
    void PresentPicture();
    void DrawSurface();
    // Releases the subtitles that are over at the clock's time.
    void ExpireSubtitles(double clock);
    // The first queued subtitle once the shown picture has reached its start.
    void DrawSubtitles();

    std::string name_;
    std::unique_ptr<TFile> file_;
    AVIOContext* ioContext_ = nullptr;
    AVFormatContext* input_ = nullptr;
    std::thread reader_, sound_;
    std::mutex waitMutex_;
    std::condition_variable continueReading_;
    std::mutex eventMutex_;
    std::vector<int32_t> events_;

    std::atomic<bool> seekRequest_{false};
    std::atomic<bool> attachmentRequest_{false};
    std::atomic<int64_t> seekTarget_{0};
    std::atomic<bool> seekBytesRequest_{false};
    // Seeks go to byte positions in formats with broken timestamps.
    std::atomic<bool> seekByBytes_{false};
    // A seek while paused shows one picture: the reader asks the owner's thread to step.
    std::atomic<bool> stepRequest_{false};
    bool lastPaused_ = false;
    bool forceRefresh_ = false;
    bool eofMarked_ = false;
    double maxFrameDuration_ = 3600.0;

    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVStream* subtitleStream_ = nullptr;
    AVRational videoFrameRate_{0, 1};
    std::atomic<int32_t> videoIndex_{-1}, audioIndex_{-1}, subtitleIndex_{-1};
    MoviePacketQueue videoPackets_, audioPackets_, subtitlePackets_;
    MovieFrameQueue pictures_, samples_, subtitles_;
    MovieDecoder videoDecoder_, audioDecoder_, subtitleDecoder_;

    // Sound (the sound thread's own, but for the formats set when the stream opens).
    MovieAudioFormat source_, target_;
    SwrContext* resampler_ = nullptr;
    uint8_t* conversion_ = nullptr;
    unsigned conversionSize_ = 0;
    const uint8_t* audioData_ = nullptr;
    int32_t audioSize_ = 0, audioIndexBytes_ = 0;
    double audioPts_ = 0;
    int32_t audioPtsSerial_ = -1;
    std::vector<float> soundBuffer_;
    BiquadFilter shelves_[2][2]; // per channel: high shelf, low shelf
    std::vector<float> filterIn_, filterOut_;

    // Drawing.
    double frameTimer_ = 0;
    std::unique_ptr<TVideoFrame> surface_;
    bool pictureHasAlpha_ = false;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> scaled_;
};
