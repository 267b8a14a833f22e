// Object and script movies drawn inside the game's frame.
#include "player/game/TObjectMoviePlayer.h"

// Adapts the audio library's movie player to the interface that scene objects and scripts use.
// Open gathers the movie's settings and the three pointers stored here into one request; the other
// methods pass straight to the inner player. The renderer, sound system and font manager are not
// owned and are handed over again at each Open.
TObjectMoviePlayer::TObjectMoviePlayer(GraphicsInterface* renderer, soundengine::TSoundBase* sound,
                                       TSignalSlot* fontManager)
    : renderer(renderer), sound(sound), fontManager(fontManager) {}

bool TObjectMoviePlayer::Open(const TMovieOpening& opening) {
    MovieOpenRequest request;
    request.path = opening.file;
    request.soundSystem = sound;
    request.renderer = renderer;
    request.subtitlePosition = opening.subtitlePosition;
    request.subtitleLanguage = opening.subtitleLanguage;
    request.audioLanguage = opening.audioLanguage;
    // Only the font's id number goes into the request, not the whole object reference.
    request.subtitleFont = opening.subtitleFont.id;
    request.audioBus = opening.audioBus;
    request.fontManager = fontManager;
    // If Init fails, Open is not tried and the result is false.
    return player.Init(false) && player.Open(request);
}

// Sets the same blend mode as SetBlendMode, so whichever is called last wins.
void TObjectMoviePlayer::SetAdditive(bool additive) {
    player.SetBlendMode(additive ? 1 : 0);
}

void TObjectMoviePlayer::SetLoop(bool loop) {
    player.SetLoop(loop);
}

int32_t TObjectMoviePlayer::GetWidth() const {
    return player.GetWidth();
}

int32_t TObjectMoviePlayer::GetHeight() const {
    return player.GetHeight();
}

// An array parameter is only a pointer in C++, so the compiler does not check the size; callers
// must supply four bytes.
void TObjectMoviePlayer::SetColor(const uint8_t rgba[4]) {
    player.SetColor(rgba);
}

void TObjectMoviePlayer::GetColor(uint8_t rgba[4]) const {
    player.GetColor(rgba);
}

bool TObjectMoviePlayer::GetLoop() const {
    return player.GetLoop();
}

bool TObjectMoviePlayer::IsBlended() const {
    return player.IsBlended();
}

bool TObjectMoviePlayer::StartPlayback(float x, float y, float width, float height) {
    return player.StartPlayback(x, y, width, height);
}

void TObjectMoviePlayer::Close() {
    player.Close();
}

void TObjectMoviePlayer::Seek(float seconds) {
    player.Seek(seconds);
}

float TObjectMoviePlayer::GetTime() const {
    return player.GetTime();
}

float TObjectMoviePlayer::GetDuration() const {
    return player.GetDuration();
}

void TObjectMoviePlayer::Pause() {
    player.Pause();
}

void TObjectMoviePlayer::Resume() {
    player.Resume();
}

// The number goes through unconverted, so it must already be one of the inner player's modes.
void TObjectMoviePlayer::SetBlendMode(int32_t mode) {
    player.SetBlendMode(mode);
}

void TObjectMoviePlayer::SetOpenTraceback(const wxString& traceback) {
    player.openTraceback = traceback;
}
