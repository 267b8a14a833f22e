// TPlayerCursor: draws the item the cursor control drags (held at its anchor) and the cursor it
// shows (a cursor object, or a command button's cursor; the game's cursor when none), in its
// active form over something to act on, its top left corner on the pointer. The first picture
// of the chosen animation is drawn.
#pragma once

#include <memory>

#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"

class TGameControl;
class TItem;
class TPlayerInteraction;

// The shown cursor becomes the active command's, when that command has a cursor.
void ShowActiveCommandCursor(TGameControl& control);

class TPlayerCursor {
public:
    TPlayerCursor(TGameControl& control, TPlayerInteraction& interaction);
    ~TPlayerCursor();
    TPlayerCursor(const TPlayerCursor&) = delete;
    TPlayerCursor& operator=(const TPlayerCursor&) = delete;

    // Outside menus the shown cursor follows the active command when that has a cursor.
    void Update();
    void Draw();
    // The cursor object drawn; empty when none.
    TQelObjRef GetCursorObject() const;

private:
    void DrawDraggedItem();

    TGameControl& control;
    TPlayerInteraction& interaction;
    TQelObjRef shownAnimation;
    TPictureIO picture;
    std::unique_ptr<TItem> dragged;
};
