// TMSavegame: one savegame or bookmark as a menu lists it: its slot and file, and while it is
// shown, its thumbnail and its text (the saved GameSaveGameName and the file's date), placed
// into one of the menu's areas and drawn there.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/pictures/TPictureIO.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class Matrix3;
class TCFont;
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

    // The picture at the area's top-left; the text at its left, textOffsetY below its bottom.
    void SetArea(const TRect& area, int32_t textOffsetY);
    const wxPoint& GetPicturePosition() const { return picturePosition; }
    const wxPoint& GetTextPosition() const { return textPosition; }
    void DrawPicture(const Matrix3& transform);
    // Nothing without a font; alignment as the text alignment kinds.
    void DrawText(const Matrix3& transform, TCFont* font, int32_t alignment);

private:
    void ReadThumbnail();
    void ReadText();

    const TSavegameStore& store;
    bool bookmark;
    int32_t slot;
    int32_t width, height;
    wxString path;
    bool shown = false;
    std::unique_ptr<TPictureIO> thumbnail; // its texture is made when first drawn
    wxPoint picturePosition, textPosition;
    wxString text;
};
