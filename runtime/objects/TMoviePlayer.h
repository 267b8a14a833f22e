// TMoviePlayer: a movie player as scene objects use it, and TMovieServices, which makes
// players and runs their finish callbacks. The movie and script subsystems install the
// services at start-up; without them no object movie plays.
#pragma once

#include <cstdint>
#include <memory>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

struct TMovieOpening {
    wxString file; // native path
    wxPoint subtitlePosition{0, 0};
    wxString subtitleLanguage;
    wxString audioLanguage;
    TObjectId subtitleFont;
    TQelObjRef audioBus;
};

class TMoviePlayer {
public:
    virtual ~TMoviePlayer() = default;
    // Opens the movie with its sound and subtitles; false when it cannot be played.
    virtual bool Open(const TMovieOpening& opening) = 0;
    virtual void SetAdditive(bool additive) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool GetLoop() const = 0;
    // Whether the picture is added to what lies below (blend mode other than 0).
    virtual bool IsBlended() const = 0;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Red, green, blue, alpha.
    virtual void SetColor(const uint8_t rgba[4]) = 0;
    virtual void GetColor(uint8_t rgba[4]) const = 0;
    // Presents the current frame in the screen rectangle; false when the movie has ended or
    // failed, the player being closed then.
    virtual bool StartPlayback(float x, float y, float width, float height) = 0;
    virtual void Close() = 0;

    // What scripts do with their movies. Seconds; 0 without a state.
    virtual void Seek(float seconds) = 0;
    virtual float GetTime() const = 0;
    virtual float GetDuration() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // 0 replaces what lies below, 1 adds, 2 adds the underlying colour times the picture.
    virtual void SetBlendMode(int32_t mode) = 0;
    // The Lua call stack of the script that opened the movie (listed by openedVideos).
    virtual void SetOpenTraceback(const wxString& traceback) = 0;

    // The finish callbacks scripts gave the player: a script callback object (null when
    // none) and a Lua reference (-1 when none).
    void* scriptCallback = nullptr;
    int32_t luaCallback = -1;
};

class TMovieServices {
public:
    // A new player, initialised with audio; null when movies cannot be played.
    virtual std::unique_ptr<TMoviePlayer> CreateMoviePlayer() = 0;
    // The game's videos switch: off, component movies do not start.
    virtual bool AreVideosEnabled() = 0;
    // The script callback under the script error guard; the Lua reference with no arguments.
    virtual void CallScriptCallback(void* callback) = 0;
    virtual void CallLuaReference(int32_t reference) = 0;
    virtual void ReleaseScriptCallback(void* callback) = 0;
    virtual void ReleaseLuaReference(int32_t reference) = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TMovieServices* services);
    static TMovieServices* Get();

protected:
    ~TMovieServices() = default;
};
