// TMSavegame: one savegame or bookmark as a menu lists it: its slot and file, and while it is
// shown, its thumbnail and its text (the saved GameSaveGameName and the file's date). Drawing
// belongs to the menu scene.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"

class TPictureMEM;
class TSavegameStore;

class TMSavegame {
public:
    // width and height: the thumbnail size the menu shows; a thumbnail of another size is
    // not read.
    TMSavegame(const TSavegameStore& store, bool bookmark, int32_t slot, int32_t width, int32_t height);
    ~TMSavegame();
    TMSavegame(const TMSavegame&) = delete;
    TMSavegame& operator=(const TMSavegame&) = delete;

    int32_t GetSlot() const { return slot; }
    bool IsBookmark() const { return bookmark; }
    const wxString& GetPath() const { return path; }
    // Shown: reads the text and thumbnail from the file; hidden: releases them.
    void SetShown(bool shown);
    bool IsShown() const { return shown; }
    // Null while hidden or when the file has no readable thumbnail.
    const TPictureMEM* GetThumbnail() const { return thumbnail.get(); }
    const wxString& GetText() const { return text; }
    bool Delete();

private:
    void ReadThumbnail();
    void ReadText();

    const TSavegameStore& store;
    bool bookmark;
    int32_t slot;
    int32_t width, height;
    wxString path;
    bool shown = false;
    std::unique_ptr<TPictureMEM> thumbnail;
    wxString text;
};
