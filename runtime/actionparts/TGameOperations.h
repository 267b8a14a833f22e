// TGameOperations: the savegame, bookmark and video operations of the running game that
// action parts call. Slots: 0 and above a savegame or bookmark, -1 the one selected in the
// current menu, -2 the game control's second selection, -3 (SavegameExists only) any.
// The game control's savegame and video code installs its implementation; without one these
// parts change nothing and no savegame exists.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TGameOperations {
public:
    virtual void SaveGame(int32_t slot) = 0;
    // Bookmark slots 0 to 99.
    virtual void SaveBookmark(int32_t slot) = 0;
    virtual void LoadSavegame(int32_t slot) = 0;
    virtual void DeleteSavegame(int32_t slot) = 0;
    virtual bool SavegameExists(int32_t slot) = 0;
    // The current menu's savegame list by its scroll step.
    virtual void ScrollSavegames(bool backwards) = 0;
    // Mode 1 plays over the scene, 3 keeps the screen dark for a scene change that follows.
    virtual void PlayVideo(const wxString& path, bool skippable, int32_t mode) = 0;
    virtual bool IsVideoPlaying() = 0;
    // The playing full-screen video ends as by Escape, pauses or resumes; nothing without one.
    virtual void SkipVideo() = 0;
    virtual void PauseVideo() = 0;
    virtual void ResumeVideo() = 0;

    // Null uninstalls; the caller keeps ownership.
    static void Install(TGameOperations* operations);
    static TGameOperations* Get();

protected:
    ~TGameOperations() = default;
};
