// The movie player object: opening, the per-frame calls and the close order.
#include "audio/movie/MoviePlayer.h"

#include <algorithm>
#include <cmath>

#include "audio/movie/MovieSettings.h"
#include "audio/movie/MovieState.h"
#include "files/GameFileAccess.h"
#include "graphics/render/GraphicsInterface.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {
std::vector<MoviePlayer*>& PlayerList() {
    // Built on first use, so even a player constructed during static initialisation finds a ready
    // list. It has no lock and relies on use from one thread.
    static std::vector<MoviePlayer*> players;
    return players;
}

void ForgetPlayer(MoviePlayer* player) {
    std::vector<MoviePlayer*>& players = PlayerList();
    const auto found = std::find(players.begin(), players.end(), player);
    // A player that is no longer listed is fine: the destructor comes here again after Close.
    if (found != players.end()) players.erase(found);
}
} // namespace

MoviePlayer::MoviePlayer() {
    PlayerList().push_back(this);
}

MoviePlayer::~MoviePlayer() {
    ForgetPlayer(this);
    state_.reset(); // an owner that forgot Close still joins the threads
    ForgetPausePicture();
}

void MoviePlayer::ForgetPausePicture() {
    // The picture is its owner's: no other player may draw it once this one is closed.
    TPictureIO* mine = pausePicture_;
    // Clears the shared picture only if it is still this player's; one set by a later Open of
    // another player stays. The exchange writes to mine on failure, hence the local copy.
    if (mine) GlobalMovieSettings().pausePicture.compare_exchange_strong(mine, nullptr);
    pausePicture_ = nullptr;
}

const std::vector<MoviePlayer*>& MoviePlayer::Players() {
    return PlayerList();
}

bool MoviePlayer::Init(bool) {
    initialised_ = true;
    return true;
}

bool MoviePlayer::Open(const MovieOpenRequest& request) {
    if (!initialised_) return false;
    auto state = std::make_unique<MovieState>();
    state->owner = this;
    state->renderer = request.renderer;
    state->audioBus = request.audioBus;
    state->scrambled = request.scrambled;
    state->password = request.password;
    // The loop flag lives in the player as well, so a SetLoop made before Open takes effect here.
    state->loop.store(loop_);
    renderer_ = request.renderer;
    blackAfterClose_ = request.blackAfterClose;
    MovieSettings& settings = GlobalMovieSettings();
    if (request.soundSystem) settings.soundSystem.store(request.soundSystem);
    if (request.fontManager) settings.fontManager.store(request.fontManager);
    // Stored even when null, unlike the two settings above: opening a movie without a pause
    // picture removes the one set by an earlier player.
    settings.pausePicture.store(request.pausePicture);
    pausePicture_ = request.pausePicture;
    {
        // The strings and the position are not atomic, so they are written together under the
        // settings lock.
        std::lock_guard<std::mutex> lock(settings.lock);
        settings.subtitleLanguage = request.subtitleLanguage;
        settings.audioLanguage = request.audioLanguage;
        settings.subtitlePosition = request.subtitlePosition;
        settings.subtitleFont = request.subtitleFont;
    }
    av_log_set_flags(AV_LOG_SKIP_REPEATED);
    wxString native = request.path;
    MakeNativePath(native);
    moviePath = request.path;
    // When no file is resolved, the native path is listed instead, so openPath is filled either
    // way.
    if (!ResolveMovieFile(native, openPath)) openPath = native;
    // If Start fails, the new state is destroyed on return and state_ keeps what it had. With
    // nothing there from before, the next StartPlayback or Update returns false.
    if (state->Start(WxStringToUtf8(native))) state_ = std::move(state);
    return true;
}

bool MoviePlayer::RunState(bool draw) {
    if (!state_) return false;
    if (state_->RunFrame(draw)) return true;
    // Close destroys the state, so nothing after it may use state_. Later calls stop at the null
    // check above.
    Close();
    return false;
}

bool MoviePlayer::StartPlayback(float x, float y, float width, float height) {
    if (!state_) return false;
    // The rectangle is set on each call, so the picture follows an owner that moves or resizes it.
    state_->destination[0] = x;
    state_->destination[1] = y;
    state_->destination[2] = width;
    state_->destination[3] = height;
    state_->embedded = true;
    return RunState(true);
}

bool MoviePlayer::Update() {
    return RunState(false);
}

void MoviePlayer::Close() {
    ForgetPlayer(this);
    // The state goes first, while the shared pause picture is still set and before the renderer is
    // used for the black frame. The renderer is borrowed and must still exist at this point.
    state_.reset();
    ForgetPausePicture();
    if (blackAfterClose_ && renderer_) {
        // Held over the whole frame, from BeginFrame to EndFrame.
        TMutexLock lock(GetTextureMutex());
        renderer_->BeginFrame(true, 0);
        // The cleared frame is transparent: copied into the window it would leave the last
        // picture standing.
        renderer_->FillRectF(0, 0, float(renderer_->GetTargetWidth()), float(renderer_->GetTargetHeight()), 0,
                             1.0f);
        renderer_->EndFrame(true, false);
    }
}

void MoviePlayer::Pause() {
    // TogglePause flips the state, so without this check a second Pause would resume the movie.
    if (state_ && !state_->paused.load()) {
        state_->TogglePause();
        state_->step.store(false);
    }
}

void MoviePlayer::Resume() {
    if (state_ && state_->paused.load()) {
        state_->TogglePause();
        state_->step.store(false);
    }
}

bool MoviePlayer::IsPaused() const {
    return state_ && state_->paused.load();
}

void MoviePlayer::Seek(float seconds) {
    // Seconds are cut to whole milliseconds, then widened to microseconds: 1.2345 becomes 1234 and
    // then 1234000.
    if (state_) state_->RequestSeek(int64_t(seconds * 1000) * 1000, false);
}

float MoviePlayer::GetTime() const {
    if (!state_ || !state_->hasVideo.load()) return 0;
    const double time = state_->audioClock.Get();
    return std::isnan(time) ? 0.0f : float(time);
}

float MoviePlayer::GetDuration() const {
    if (!state_ || state_->endOfStream.load()) return 0;
    const int64_t duration = state_->duration.load();
    // Microseconds are cut to whole milliseconds before the division: 12345678 gives 12.345. Zero
    // or a negative duration is reported as 0.
    return duration > 0 ? float(double(duration / 1000) / 1000.0) : 0.0f;
}

int32_t MoviePlayer::GetWidth() const {
    return state_ ? state_->codedWidth.load() : 0;
}

int32_t MoviePlayer::GetHeight() const {
    return state_ ? state_->codedHeight.load() : 0;
}

void MoviePlayer::SetBlendMode(int32_t mode) {
    // Blend mode, colour and mute are held by the state alone. Set before Open they are lost, and
    // a newly opened movie starts with the state's own defaults.
    if (state_) state_->blendMode = mode;
}

bool MoviePlayer::IsBlended() const {
    return state_ && state_->blendMode != 0;
}

void MoviePlayer::SetColor(const uint8_t rgba[4]) {
    if (state_) std::copy(rgba, rgba + 4, state_->color);
}

void MoviePlayer::GetColor(uint8_t rgba[4]) const {
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    // Without a state the answer is opaque white; rgba must have room for four bytes.
    std::copy_n(state_ ? state_->color : kWhite, 4, rgba);
}

void MoviePlayer::SetLoop(bool loop) {
    loop_ = loop;
    if (state_) state_->loop.store(loop);
}

void MoviePlayer::SetMuted(bool muted) {
    if (state_) state_->muted.store(muted);
}

bool MoviePlayer::GetLoop() const {
    return loop_;
}

bool MoviePlayer::HandleEvent(const SDL_Event& event) {
    return state_ && state_->HandleInput(event);
}

int32_t MoviePlayer::DroppedPictures() const {
    // Adds the pictures dropped in the decoder thread to those counted as late in the state. The
    // counts go with the state, so after Close this is 0.
    return state_ ? state_->droppedLate.load() + state_->droppedEarly.load() : 0;
}

double MoviePlayer::ClockDifference() const {
    // A NaN from either clock passes through the subtraction and needs no test. Audio at 5.2 and
    // video at 5.0 give 0.2, positive when the sound is ahead.
    return state_ ? state_->audioClock.Get() - state_->videoClock.Get() : NAN;
}
