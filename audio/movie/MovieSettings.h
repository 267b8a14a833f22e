// The settings that every movie shares: the last opened movie decides them for all players.
// Written on the main thread and read by the players' threads.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/TSignalSlot.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TPictureIO;

namespace soundengine {
class TSoundBase;
}

struct MovieSettings {
    std::atomic<soundengine::TSoundBase*> soundSystem{nullptr};
    // Space pauses a full-screen video only while scripts allow it.
    std::atomic<bool> pauseAllowed{true};

    // The languages and the subtitle place, under the lock.
    std::mutex lock;
    wxString subtitleLanguage, audioLanguage;
    wxPoint subtitlePosition{-1, -1};
    int32_t subtitleFont = -1;
    // Draws the subtitles (the game's font manager); none, no subtitles are drawn.
    std::atomic<TSignalSlot*> fontManager{nullptr};
    // Drawn over a paused movie's picture; owned by whoever opened the movie with it.
    std::atomic<TPictureIO*> pausePicture{nullptr};
};

MovieSettings& GlobalMovieSettings();
