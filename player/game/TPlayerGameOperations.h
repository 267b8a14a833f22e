// TPlayerGameOperations: the action parts' savegame, bookmark and video operations in the
// player: savegames go through the game control and its savegame store (loads at the next
// frame start). The menus' savegame lists and videos are not in this build: scrolling does
// nothing and a video is logged and skipped.
#pragma once

#include "runtime/actionparts/TGameOperations.h"

class TGameControl;

class TPlayerGameOperations final : public TGameOperations {
public:
    explicit TPlayerGameOperations(TGameControl& control) : control(control) {}

    void SaveGame(int32_t slot) override;
    void SaveBookmark(int32_t slot) override;
    void LoadSavegame(int32_t slot) override;
    void DeleteSavegame(int32_t slot) override;
    bool SavegameExists(int32_t slot) override;
    void ScrollSavegames(bool) override {}
    void PlayVideo(const wxString& path, bool skippable, int32_t mode) override;
    bool IsVideoPlaying() override { return false; }

private:
    TGameControl& control;
};
