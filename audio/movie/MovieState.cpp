// Movie state: start, the event pump, pausing, seeking, shutdown and the picture timing against
// the master clock: the sound clock while a sound stream plays, else the external clock.
#include "audio/movie/MovieState.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "audio/movie/MovieSettings.h"
#include "audio/movie/PlainTextFromAss.h"
#include "files/TFile.h"
#include "audio/movie/MoviePlayer.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/TVideoFrame.h"
#include "platform/MessageLog.h"
#include "platform/TMutex.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Pictures further from the master clock than this are corrected at once.
constexpr double kSyncThresholdMin = 0.04;
// Also the lag, in seconds, that AdvanceVideo lets its frame timer build up before it restarts the
// timer from the present moment.
constexpr double kSyncThresholdMax = 0.1;
// A picture longer than this is not doubled to wait for the master.
constexpr double kFrameDuplicationThreshold = 0.1;
// A standalone round waits for its picture no longer than this: pictures that do not come (a
// decoder that delivers none, a sound clock that does not run) must not hold the owner's loop.
constexpr double kLongestRound = 0.1;

void SleepMs(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

MovieState::MovieState() = default;

// Shutdown joins the threads before any member goes away. The scaler is a plain C context, so it
// is freed by hand; a null one is accepted.
MovieState::~MovieState() {
    Shutdown();
    sws_freeContext(scaler_);
}

// The reader thread starts last because it works on the queues and clocks set up before it. When a
// queue cannot be set up no thread exists, and a later Shutdown returns at once. The picture and
// sound clocks keep a pointer to their packet queue's serial, so the queues must live as long as
// the clocks.
bool MovieState::Start(const std::string& name) {
    name_ = name;
    if (!pictures_.Init(&videoPackets_, 3, true) || !samples_.Init(&audioPackets_, 9, true) ||
        !subtitles_.Init(&subtitlePackets_, 16, false))
        return false;
    videoClock.Init(&videoPackets_.serial);
    audioClock.Init(&audioPackets_.serial);
    externalClock.Init(nullptr);
    reader_ = std::thread([this] { MovieReaderThread(); });
    return true;
}

void MovieState::PushEvent(int32_t type) {
    std::lock_guard<std::mutex> lock(eventMutex_);
    events_.push_back(type);
}

void MovieState::SignalReader() {
    std::lock_guard<std::mutex> lock(waitMutex_);
    continueReading_.notify_all();
}

// The wait has no condition of its own: it ends on a signal, on the timeout or by a spurious wake,
// so the caller must test its state again. A signal sent while nobody waits is lost, and the
// timeout bounds the delay that causes.
void MovieState::WaitReader(int32_t milliseconds) {
    std::unique_lock<std::mutex> lock(waitMutex_);
    continueReading_.wait_for(lock, std::chrono::milliseconds(milliseconds));
}

double MovieState::MasterClock() const {
    return hasAudio.load() ? audioClock.Get() : externalClock.Get();
}

// With draw set, one pass is enough: if no picture was presented, the last surface is drawn again.
// Without it the round repeats every 2 ms until a picture is presented, the movie finishes or the
// longest round has passed. Running out of time still returns true, since the movie goes on.
bool MovieState::RunFrame(bool draw) {
    bool pictureDone = false;
    const double roundStart = MovieNow();
    while (!pictureDone && !finished.load()) {
        // The exchange uses up the request even when the movie is not paused. While paused,
        // playback resumes with step set, and AdvanceVideo pauses again after the one picture it
        // shows.
        if (stepRequest_.exchange(false) && paused.load()) {
            TogglePause();
            step.store(true);
        }
        // Makes AdvanceVideo present the last shown picture again, although its timing loop stops
        // at the pause.
        if (paused.load() && !forceRefresh_) forceRefresh_ = true;
        PushEvent(kRefreshEvent);
        // Drains the stack newest first, so the refresh just pushed is handled before an older
        // quit event. The lock covers only the removal; the handlers run without it, as Shutdown
        // may wait for other threads.
        for (;;) {
            int32_t type;
            {
                std::lock_guard<std::mutex> lock(eventMutex_);
                if (events_.empty()) break;
                type = events_.back();
                events_.pop_back();
            }
            if (type == kQuitEvent) {
                Shutdown();
                finished.store(true);
            } else if (type == kRefreshEvent) {
                if (finished.load()) return false;
                if (!paused.load() || forceRefresh_) AdvanceVideo(pictureDone);
            }
        }
        if (!pictureDone && draw) {
            DrawSurface();
            DrawSubtitles();
            pictureDone = true;
        }
        // Without pictures, or with a cover that is shown, nothing would end the wait of a
        // standalone round.
        if (!hasVideo.load() || (VideoIsCover() && pictures_.LastShown())) pictureDone = true;
        if (!pictureDone && !finished.load()) {
            if (MovieNow() - roundStart > kLongestRound) break;
            SleepMs(2);
        }
        if (endOfStream.load() && !loop.load()) finished.store(true);
    }
    return !finished.load();
}

// Can be called repeatedly: once the reader is joined, joinable() is false and the call returns at
// once. That lets the quit event, the Escape key and the destructor all use it. It must not run on
// the reader thread, which cannot join itself.
void MovieState::Shutdown() {
    if (!reader_.joinable()) return;
    if (paused.load()) {
        TogglePause();
        step.store(false);
    }
    // The flag and the queue aborts come before the signal, so a reader that wakes finds them
    // already set. The sound thread is looked at only after the reader has ended.
    abort.store(true);
    videoPackets_.Abort();
    audioPackets_.Abort();
    subtitlePackets_.Abort();
    SignalReader();
    reader_.join();
    if (sound_.joinable()) sound_.join();
}

// The clocks are set to their own readings before their pause flags change, so each reading is
// still taken in the old state. frameTimer_ has no lock, so this belongs on the thread that runs
// the pump.
void MovieState::TogglePause() {
    const bool nowPaused = paused.load();
    if (nowPaused) {
        // Moves the frame timer past the time spent paused. If the video clock was last set at
        // 20.0 and it is now 25.0, the timer moves 5 seconds, and the next picture does not count
        // as 5 seconds late.
        frameTimer_ += MovieNow() - videoClock.LastUpdated();
        videoClock.Set(videoClock.Get(), videoClock.Serial());
    } else
        audioClock.Set(audioClock.Get(), audioClock.Serial()); // holds where the sound stops
    externalClock.Set(externalClock.Get(), externalClock.Serial());
    paused.store(!nowPaused);
    audioClock.SetPaused(!nowPaused);
    videoClock.SetPaused(!nowPaused);
    externalClock.SetPaused(!nowPaused);
}

// Holds one seek at a time: further requests are dropped until the flag is cleared. The flag is
// stored last, so whoever sees it set also sees the target and mode that belong to it.
void MovieState::RequestSeek(int64_t target, bool byBytes) {
    if (seekRequest_.load()) return;
    seekTarget_.store(target);
    seekBytesRequest_.store(byBytes);
    seekRequest_.store(true);
    SignalReader();
}

// Returns true when the event was used up. Focus changes return false even when they toggle the
// pause, and gaining focus also ends a pause made with the space bar.
bool MovieState::HandleInput(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused.load()) TogglePause();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused.load()) TogglePause();
        return false;
    }
    if (event.type == SDL_KEYUP) {
        if (event.key.keysym.sym == SDLK_ESCAPE) {
            Shutdown();
            finished.store(true);
            return true;
        }
        if (event.key.keysym.sym == SDLK_SPACE) {
            if (GlobalMovieSettings().pauseAllowed.load()) {
                TogglePause();
                // A step left set would make AdvanceVideo pause again after the next picture.
                step.store(false);
            }
            return true;
        }
        return false;
    }
    // Drags are ignored while a seek is pending, so a fast drag does not pile up requests.
    if (event.type == SDL_MOUSEMOTION && (event.motion.state & SDL_BUTTON_LMASK) && embedded &&
        !seekRequest_.load()) {
        // A destination width of zero or less, such as the default -2, stands for the coded width
        // of the picture.
        const float width = destination[2] > 0 ? destination[2] : float(codedWidth.load());
        if (width <= 0) return true;
        const double fraction = std::clamp(double(int32_t(event.motion.x)) / width, 0.0, 1.0);
        const int64_t total = duration.load();
        // Without a known duration, the position is taken as a share of the file: a quarter of the
        // width in a file of 8,000,000 bytes seeks to byte 2,000,000.
        if (seekByBytes_.load() || total <= 0) {
            RequestSeek(int64_t(double(fileLength.load()) * fraction), true);
            return true;
        }
        // In microseconds: x 160 of width 640 is 0.25, which in a movie of 120 seconds gives
        // 30,000,000. The stream's start time is added only for the request, so the log shows the
        // time from the movie's beginning.
        const int64_t target = int64_t(fraction * double(total));
        const int32_t t = int32_t(target / AV_TIME_BASE), d = int32_t(total / AV_TIME_BASE);
        QEL_LOG(LOG_INFO, u"Seek to %2.0f%% (%2d:%02d:%02d) of total duration (%2d:%02d:%02d)",
                fraction * 100, t / 3600, (t % 3600) / 60, t % 60, d / 3600, (d % 3600) / 60, d % 60);
        RequestSeek(target + startTime.load(), false);
        return true;
    }
    return false;
}

// Seconds from one picture to the next, taken from their timestamps: 1.00 and 1.04 give 0.04.
// Across a change of serial it is 0, so the first picture after a seek is due at once. A gap that
// is unknown, not positive or implausibly long falls back to the picture's own duration.
double MovieState::PictureDuration(const MovieFrame& frame, const MovieFrame& next) const {
    if (frame.serial != next.serial) return 0.0;
    const double gap = next.pts - frame.pts;
    if (std::isnan(gap) || gap <= 0 || gap > maxFrameDuration_) return frame.duration;
    return gap;
}

double MovieState::TargetDelay(double delay) const {
    const double difference = videoClock.Get() - MasterClock();
    const double threshold = std::clamp(delay, kSyncThresholdMin, kSyncThresholdMax);
    if (std::isnan(difference) || std::fabs(difference) >= maxFrameDuration_) return delay;
    if (difference <= -threshold) return std::max(0.0, delay + difference);
    if (difference >= threshold && delay > kFrameDuplicationThreshold) return delay + difference;
    if (difference >= threshold) return 2 * delay;
    return delay;
}

void MovieState::UpdateVideoPts(double pts, int32_t serial) {
    videoClock.Set(pts, serial);
    externalClock.SyncTo(videoClock);
}

// Moves on by at most one shown picture and presents it, or presents the last one again when a
// refresh is forced. pictureDone is only ever set here, not cleared. Without a video stream only
// the subtitles are advanced, by the sound clock.
void MovieState::AdvanceVideo(bool& pictureDone) {
    if (!hasVideo.load()) {
        if (hasAudio.load()) ExpireSubtitles(audioClock.Pts());
        return;
    }
    while (pictures_.Remaining() > 0) {
        MovieFrame* last = pictures_.PeekLast();
        MovieFrame* picture = pictures_.Peek();
        // Pictures decoded under an older serial are discarded unseen; this comes before the pause
        // test, so it also happens while paused.
        if (picture->serial != videoPackets_.serial.load()) {
            pictures_.Next();
            continue;
        }
        if (last->serial != picture->serial) frameTimer_ = MovieNow();
        if (paused.load()) break;
        const double delay = TargetDelay(PictureDuration(*last, *picture));
        const double now = MovieNow();
        if (now < frameTimer_ + delay) break;
        // The timer advances by the planned delay and not to the present, so small lateness does
        // not add up: due at 10.04 and shown at 10.05, it becomes 10.04. Beyond 0.1 seconds of lag
        // it jumps to now, or the following pictures would rush to catch up.
        frameTimer_ += delay;
        if (delay > 0 && now - frameTimer_ > kSyncThresholdMax) frameTimer_ = now;
        if (!std::isnan(picture->pts)) UpdateVideoPts(picture->pts, picture->serial);
        // A picture is dropped as late only when another waits behind it. With the timer at 10.04
        // and a duration of 0.04 that happens after 10.08. A step never drops, as its one picture
        // has to appear.
        if (pictures_.Remaining() > 1) {
            MovieFrame* next = pictures_.PeekNext();
            // The master is never the pictures' own clock: a late picture always gives way.
            if (!step.load() && now > frameTimer_ + PictureDuration(*picture, *next)) {
                droppedLate.fetch_add(1);
                pictures_.Next();
                continue;
            }
        }
        ExpireSubtitles(videoClock.Pts());
        // Makes this picture the last shown one, which is what PresentPicture reads through
        // PeekLast.
        pictures_.Next();
        forceRefresh_ = true;
        if (step.load() && !paused.load()) TogglePause();
        break;
    }
    if (forceRefresh_ && pictures_.LastShown()) {
        PresentPicture();
        pictureDone = true;
    }
    forceRefresh_ = false;
}

// Converts the last shown picture once, then draws it. Without a renderer it is only marked as
// uploaded, so the timing runs on with nothing drawn. A standalone movie holds the texture mutex
// until this returns, after EndFrame; an embedded one takes neither that lock nor a frame of its
// own.
void MovieState::PresentPicture() {
    MovieFrame* picture = pictures_.PeekLast();
    if (!renderer) {
        picture->uploaded = true;
        return;
    }
    std::unique_ptr<TMutexLock> renderLock;
    if (!embedded) {
        renderLock = std::make_unique<TMutexLock>(GetTextureMutex());
        renderer->BeginFrame(true, 0);
    }
    // A picture presented again, as during a pause, skips the conversion and reuses the surface.
    if (!picture->uploaded) {
        // The surface keeps the size of the first picture; later pictures of another size are
        // scaled to it.
        if (!surface_)
            surface_ = std::make_unique<TVideoFrame>(*renderer, picture->width, picture->height, true);
        AVFrame* frame = picture->frame;
        const auto format = AVPixelFormat(frame->format);
        const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
        const bool alpha = descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA);
        const int32_t w = surface_->width, h = surface_->height;
        VideoPlanes planes;
        // Full-range pictures (a JPEG cover) are converted like any other layout: the surface
        // takes the limited range of video.
        const bool direct = (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVA420P) &&
                            frame->width == w && frame->height == h;
        if (direct) {
            // These planes point into the decoded frame without a copy, so the frame must stay
            // untouched until ConvertYuv returns.
            planes = {
                frame->data[0],
                frame->data[1],
                frame->data[2],
                alpha ? frame->data[3] : nullptr,
                {frame->linesize[0], frame->linesize[1], frame->linesize[2], alpha ? frame->linesize[3] : 0}};
        } else {
            // Other layouts and sizes become the surface's YUV 4:2:0 first.
            const AVPixelFormat wanted = alpha ? AV_PIX_FMT_YUVA420P : AV_PIX_FMT_YUV420P;
            scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height, format, w, h, wanted,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr);
            // Chroma is half size, rounded up so that odd sizes keep their last column and row.
            // For 5 by 3 it is 3 by 2: 15 bytes of luma and 12 of chroma, 27 in all, or 42 with
            // alpha.
            const int32_t cw = (w + 1) / 2, ch = (h + 1) / 2;
            scaled_.resize(size_t(w) * h * (alpha ? 2 : 1) + size_t(cw) * ch * 2);
            uint8_t* y = scaled_.data();
            uint8_t* u = y + size_t(w) * h;
            uint8_t* v = u + size_t(cw) * ch;
            uint8_t* a = alpha ? v + size_t(cw) * ch : nullptr;
            uint8_t* out[4] = {y, u, v, a};
            const int strides[4] = {w, cw, cw, alpha ? w : 0};
            if (scaler_) sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, out, strides);
            planes = {y, u, v, a, {w, cw, cw, alpha ? w : 0}};
        }
        surface_->ConvertYuv(planes);
        pictureHasAlpha_ = alpha;
        picture->uploaded = true;
    }
    // The order is the stacking order: movie, whatever the callbacks draw, the pause picture, then
    // subtitles on top. In a standalone movie the callbacks run with the texture mutex held.
    DrawSurface();
    if (owner) {
        if (owner->frameCallbackA) owner->frameCallbackA();
        if (owner->frameCallbackB) owner->frameCallbackB();
    }
    if (paused.load())
        if (TPictureIO* pausePicture = GlobalMovieSettings().pausePicture.load())
            pausePicture->Draw(Matrix3(), 1.0f, 0xFFFFFFFF, 1.0f, nullptr);
    DrawSubtitles();
    if (!embedded) {
        renderer->EndFrame(true, false);
    }
}

void MovieState::DrawSurface() {
    if (!renderer || !surface_) return;
    TGraphicsSubSystem& device = *renderer->GetDevice();
    // Whatever the frame clipped before, the movie shows whole.
    device.DisableScissor();
    // Blend 0 replaces, 1 adds, 2 adds the underlying colour times the picture; an alpha
    // plane overrides the mode.
    static constexpr int32_t kDestination[3] = {BLEND_ZERO, BLEND_ONE, BLEND_SRC_COLOR};
    if (pictureHasAlpha_)
        device.SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    else if (blendMode >= 0 && blendMode <= 2)
        device.SetBlendFunc(BLEND_ONE, kDestination[blendMode], BLEND_ONE, kDestination[blendMode]);
    // Packed with red in the lowest byte: 255, 128, 0, 255 becomes 0xFF0080FF.
    const uint32_t tint =
        uint32_t(color[0]) | uint32_t(color[1]) << 8 | uint32_t(color[2]) << 16 | uint32_t(color[3]) << 24;
    if (embedded)
        surface_->Draw(nullptr, destination[0], destination[1], destination[2], destination[3], tint);
    else
        surface_->Draw(nullptr, -1, -1, -2, -2, tint);
    // Leaves a fixed blend mode for later drawing, not the one that was set before.
    device.SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
}

// Works from the oldest subtitle and stops at the first that still holds. Display times are
// milliseconds after the timestamp: with pts 10 and an end of 2500 it is over after 12.5. A
// started successor also ends it. With an unknown clock the comparisons are false, so only an
// outdated serial removes anything.
void MovieState::ExpireSubtitles(double clock) {
    while (subtitles_.Remaining() > 0) {
        const MovieFrame* first = subtitles_.Peek();
        const MovieFrame* second = subtitles_.Remaining() > 1 ? subtitles_.PeekNext() : nullptr;
        const bool over = first->serial != subtitlePackets_.serial.load() ||
                          clock > first->pts + first->subtitle.end_display_time / 1000.0 ||
                          (second && clock > second->pts + second->subtitle.start_display_time / 1000.0);
        if (!over) return;
        subtitles_.Next();
    }
}

void MovieState::DrawSubtitles() {
    if (subtitleIndex_.load() < 0 || subtitles_.Remaining() == 0 || !renderer || !surface_) return;
    const MovieFrame* subtitle = subtitles_.Peek();
    const MovieFrame* shown = pictures_.PeekLast();
    // Written as a negated comparison so that an unknown timestamp draws nothing.
    if (!shown || !(shown->pts >= subtitle->pts + subtitle->subtitle.start_display_time / 1000.0)) return;
    MovieSettings& settings = GlobalMovieSettings();
    TSignalSlot* fonts = settings.fontManager.load();
    if (!fonts) return;
    TSignal signal;
    signal.type = kDrawSubtitleSignal;
    {
        // Position and font are read under one lock so that they belong together; it is released
        // before the signals go out. A position of -1, -1 means the middle, 100 above the bottom:
        // 640, 620 on a 1280 by 720 target.
        std::lock_guard<std::mutex> lock(settings.lock);
        const wxPoint place = settings.subtitlePosition;
        const bool centred = place.x == -1 && place.y == -1;
        signal.value1 = centred ? renderer->GetTargetWidth() / 2 : place.x;
        signal.value2 = centred ? renderer->GetTargetHeight() - 100 : place.y;
        signal.value3 = settings.subtitleFont;
    }
    // Each rectangle goes out as its own signal with the same place and font. Its plain text is
    // preferred, and the ASS form is used when that is missing or empty.
    for (unsigned i = 0; i < subtitle->subtitle.num_rects; ++i) {
        const AVSubtitleRect* rect = subtitle->subtitle.rects[i];
        const std::string text =
            rect->text && *rect->text ? std::string(rect->text) : PlainTextFromAss(rect->ass ? rect->ass : "");
        if (text.empty()) continue;
        signal.text = Utf8ToWxString(text);
        TSignal reply;
        fonts->OnSignal(signal, reply);
    }
}
