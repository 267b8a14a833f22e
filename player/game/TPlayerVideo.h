// TPlayerVideo: the game's full-screen video. While it plays it presents its own frames in
// place of the game's paint and takes the keys: Escape ends a skippable video, Space pauses
// and resumes it; losing the window's focus pauses it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"

class GraphicsInterface;
class MoviePlayer;
class TPictureIO;
class TQuelvarine;
class TSignalSlot;
union SDL_Event;

namespace soundengine {
class TSoundBase;
}

class TPlayerVideo {
public:
    // The font manager draws the subtitles.
    TPlayerVideo(TQuelvarine& game, GraphicsInterface* renderer, soundengine::TSoundBase* sound,
                 TSignalSlot* fontManager);
    ~TPlayerVideo();
    TPlayerVideo(const TPlayerVideo&) = delete;
    TPlayerVideo& operator=(const TPlayerVideo&) = delete;

    // The mode of a video that a scene or character change follows: it ends on a black frame,
    // so that the scene it leaves does not show again before the change.
    static constexpr int32_t kChangeFollows = 3;

    // Undoes the scrambled heads of exported movies when the game's videos are scrambled.
    void SetMoviePassword(const wxString& password) { moviePassword = password; }
    // A video that cannot be played ends at its first frame, as if it had been watched.
    void Play(const wxString& path, bool skippable, int32_t mode);
    bool IsPlaying() const { return player != nullptr; }
    // Ends the video as Escape does, whether or not it may be skipped by a key.
    void Skip();
    void SetPaused(bool paused);
    // Presents the video's due picture; false when no video plays.
    bool Paint();
    // True when the event went to the video.
    bool TakeEvent(const SDL_Event& event);

private:
    // Drops the closed player and its pause screen.
    void Forget();

    TQuelvarine& game;
    GraphicsInterface* renderer;
    soundengine::TSoundBase* sound;
    TSignalSlot* fontManager;
    std::unique_ptr<MoviePlayer> player;
    // The game's pause screen, shown while the video is paused; lives as long as its video.
    std::unique_ptr<TPictureIO> pauseScreen;
    bool skippable = true;
    wxString moviePassword;
};
