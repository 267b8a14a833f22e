// PositionPicking: the pick buttons of the property pages. A pick opens the position dialog
// at nine tenths of the page's GUI root and, when it is confirmed, writes the picked point (or
// only its height) to the object that was on the page when the dialog opened.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class Component;

struct PositionPick {
    int32_t mode = 0;  // PositionDialog::Mode
    TQelObjRef scene;
    TQelObjRef shownObject;
    bool sceneFixed = false;
    bool waySystemsHidden = false;
    int32_t x = 0;
    int32_t y = 0;
    // Where the confirmed position goes: a point field, or an integer field in line mode.
    TQelObjRef target;
    int32_t fieldId = -1;
};

// False when nothing opened: no target, no root or no dialog installed.
bool OpenPositionPick(Component& page, const PositionPick& pick);
// Whether the object is still part of its project (not deleted meanwhile).
bool IsLiveObject(const TQelObjRef& object);
