// TSavegameStore: savegames and bookmarks of the running game in the savegame folder. A
// savegame is a savegame container with the project's savegame state ("qtp_savedata", the
// binary project form) and a WebP thumbnail; the game control's own lists travel in the game
// object as JSON. Slot codes: n >= 0 a slot; -1 the slot selected in a menu; -2 the second
// selection (nothing sets it, so it never exists); -3 any savegame (existence only). Bookmark
// slot -1 is the quick bookmark.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

class TGameControl;
class TMemoryBuffer;
class TSavegameScriptState;
class TSavegameServices;

class TSavegameStore {
public:
    static constexpr int32_t kSelected = -1;
    static constexpr int32_t kSecondSelection = -2;
    static constexpr int32_t kAny = -3;
    static constexpr int32_t kQuickBookmark = -1;
    // The state member's path in an opened savegame container (added first: index 0).
    static constexpr const char16_t* kStateMember = u"qtp_savedata.#g#-01#00000#";
    static constexpr const char16_t* kThumbnailMember = u"thumbnail.webp#g#-01#00001#";

    // services and scripts may be null (nothing outside the project is saved, no thumbnail).
    TSavegameStore(TGameControl& control, const wxString& folder, const wxString& password,
                   TSavegameServices* services, TSavegameScriptState* scripts);

    void SetThumbnailSize(int32_t width, int32_t height);
    void SetSelectedSlot(int32_t slot) { selectedSlot = slot; }
    const wxString& GetPassword() const { return password; }

    // The file of a slot; empty for a code that names no file.
    wxString GetPath(bool bookmark, int32_t slot) const;
    bool SaveGame(int32_t slot);
    bool SaveBookmark(int32_t slot);
    // Reads the savegame and sends "LoadingSavegameSuccess" or "LoadingSavegameFailed"; on a
    // failure the game is as it was. Call at a frame start (see TGameControl::RequestLoadSavegame).
    bool LoadSavegame(int32_t slot);
    bool LoadBookmark(int32_t slot);
    bool DeleteSavegame(int32_t slot);
    bool SavegameExists(int32_t slot) const;
    bool BookmarkExists(int32_t slot) const;
    bool ListSavegameSlots(std::vector<int32_t>& slots) const;
    bool ListBookmarkSlots(std::vector<int32_t>& slots) const;

    bool Save(const wxString& path);
    bool Load(const wxString& path);

private:
    bool ReadState(const wxString& path);
    bool WriteThumbnail(TMemoryBuffer& bytes);

    TGameControl& control;
    wxString folder;
    wxString password;
    TSavegameServices* services;
    TSavegameScriptState* scripts;
    int32_t thumbnailWidth = 160;
    int32_t thumbnailHeight = 120;
    int32_t selectedSlot = -1;
};
