// TPlayerCursor: draws the cursor the cursor control shows (a cursor object, or a command
// button's cursor; the game's cursor when none), in its active form over something to act on,
// its top left corner on the pointer. The first picture of the chosen animation is drawn.
#pragma once

#include "data/model/TQelObjRef.h"
#include "graphics/pictures/TPictureIO.h"

class TGameControl;
class TPlayerInteraction;

class TPlayerCursor {
public:
    TPlayerCursor(TGameControl& control, TPlayerInteraction& interaction);

    // Outside menus the shown cursor follows the active command when that has a cursor.
    void Update();
    void Draw();
    // The cursor object drawn; empty when none.
    TQelObjRef GetCursorObject() const;

private:
    TGameControl& control;
    TPlayerInteraction& interaction;
    TQelObjRef shownAnimation;
    TPictureIO picture;
};
