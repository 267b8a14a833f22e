// A sound preview player that records what it is asked to play and stop, installed while it
// lives.
#pragma once

#include <string>
#include <vector>

#include "editor/controls/SoundPreview.h"

class RecordingSoundPreview : public SoundPreviewPlayer {
public:
    RecordingSoundPreview() { SetSoundPreviewPlayer(this); }
    ~RecordingSoundPreview() override { SetSoundPreviewPlayer(nullptr); }
    int32_t PlayPreview(const wxString& path, int32_t volume, int32_t balance) override {
        calls.push_back("play " + WxStringToUtf8(path) + " " + std::to_string(volume) + " " + std::to_string(balance));
        playing = nextId;
        return nextId++;
    }
    void StopPreview(int32_t id) override {
        calls.push_back("stop " + std::to_string(id));
        if (id == playing) playing = -1;
    }
    bool IsPreviewPlaying(int32_t id) override { return id == playing; }

    std::vector<std::string> calls;
    int32_t nextId = 7;
    // The id that still plays; -1 once it ended or was stopped.
    int32_t playing = -1;
};
