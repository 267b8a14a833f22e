// MoviePlayer: one playing movie. The owner opens it, then once per frame either draws it
// inside its own frame (StartPlayback, embedded) or lets it present whole frames (Update,
// standalone); both answer false once the movie has ended, the player having closed itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TSignalSlot.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class GraphicsInterface;
class MovieState;
class TPictureIO;
union SDL_Event;

namespace soundengine {
class TSoundBase;
}

struct MovieOpenRequest {
    wxString path;                                  // engine path: on disk or a member of the packed game
    soundengine::TSoundBase* soundSystem = nullptr; // replaces the shared one when given
    GraphicsInterface* renderer = nullptr;          // null: pictures are timed but not drawn
    wxPoint subtitlePosition{-1, -1};
    wxString subtitleLanguage, audioLanguage;
    int32_t subtitleFont = -1;
    TSignalSlot* fontManager = nullptr; // draws the subtitles; null keeps the shared one
    TPictureIO* pausePicture = nullptr; // shown over a paused picture; the caller's
    bool blackAfterClose = false;
    TQelObjRef audioBus; // empty: the game's default movie bus
    // Exported movies of the game build have their head scrambled with the movie-file password.
    bool scrambled = false;
    wxString password;
};

class MoviePlayer {
public:
    MoviePlayer();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Every caller passes false; the embedded mode starts with the first StartPlayback.
    bool Init(bool embedded);
    // True whenever the player had a state; a movie that cannot be played ends at the first
    // StartPlayback or Update.
    bool Open(const MovieOpenRequest& request);
    bool StartPlayback(float x, float y, float width, float height);
    bool Update();
    void Close();
    void Pause();
    void Resume();
    bool IsPaused() const;
    void Seek(float seconds);
    // Seconds of the audio clock; 0 without state, video or a known clock.
    float GetTime() const;
    float GetDuration() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // 0 replaces what lies below, 1 adds, 2 adds the underlying colour times the picture.
    void SetBlendMode(int32_t mode);
    bool IsBlended() const;
    // Red, green, blue, alpha.
    void SetColor(const uint8_t rgba[4]);
    void GetColor(uint8_t rgba[4]) const;
    void SetLoop(bool loop);
    bool GetLoop() const;
    // Silences the movie's sound (its clock keeps running); the open movie's only.
    void SetMuted(bool muted);
    bool HandleEvent(const SDL_Event& event);
    // Pictures dropped because they came too late (statistics).
    int32_t DroppedPictures() const;
    // The state's clocks for measurements: audio minus video, NaN while either is unknown.
    double ClockDifference() const;

    static const std::vector<MoviePlayer*>& Players();

    // Called after every presented picture: first A, then B.
    std::function<void()> frameCallbackA, frameCallbackB;
    std::function<void()> ownerHandler;
    void* finishHandler = nullptr;
    int32_t finishReference = -1;
    wxString openTraceback;
    // The path as given to Open, and the file read for it (listed for scripts).
    wxString moviePath, openPath;
    bool pausedByGame = false;

private:
    bool RunState(bool draw);
    void ForgetPausePicture();

    std::unique_ptr<MovieState> state_;
    GraphicsInterface* renderer_ = nullptr;
    bool blackAfterClose_ = false;
    bool initialised_ = false;
    bool loop_ = false;
    TPictureIO* pausePicture_ = nullptr;
};
