// TPlayerGameOperations: the action parts' savegame, bookmark and video operations in the
// player: savegames go through the game control and its savegame store (loads at the next
// frame start); slot -1 is the entry selected in the shown menu's savegame list, which
// scrolls here too; a load with no entry selected is a failed load to the game's scripts.
// Videos play full screen through the player's video.
#pragma once

#include "runtime/actionparts/TGameOperations.h"

class TGameControl;
class THScene;
class TMSavegame;
class TPlayerScenes;
class TPlayerVideo;

class TPlayerGameOperations final : public TGameOperations {
public:
    TPlayerGameOperations(TGameControl& control, TPlayerScenes& scenes, TPlayerVideo& video)
        : control(control), scenes(scenes), video(video) {}

    void SaveGame(int32_t slot) override;
    void SaveBookmark(int32_t slot) override;
    void LoadSavegame(int32_t slot) override;
    void DeleteSavegame(int32_t slot) override;
    bool SavegameExists(int32_t slot) override;
    void ScrollSavegames(bool backwards) override;
    void PlayVideo(const wxString& path, bool skippable, int32_t mode) override;
    bool IsVideoPlaying() override;
    void SkipVideo() override;
    void PauseVideo() override;
    void ResumeVideo() override;

private:
    // The shown menu's selected entry for slot -1 (logged when there is none), any other slot
    // as it is; -1 when nothing is to be done.
    int32_t ResolveSlot(int32_t slot, bool create, const char16_t* what);
    THScene* ShownMenu() const;

    TGameControl& control;
    TPlayerScenes& scenes;
    TPlayerVideo& video;
};
