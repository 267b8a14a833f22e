// ObjectAtPoint: the project object that a window shows at a point, with the rectangle of the
// control or row that shows it. Drag-to-link drops and the context menus ask it.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/TRectF.h"

class Component;

// Window coordinates in and out. The handle is empty where no object is shown; the rectangle
// is written whenever an object or link combo box, a link control, a list row or a tree item with an object was found
// (a list row even without one), and left as it was otherwise.
TQelObjRef GetObjectAtPoint(Component* root, float x, float y, TRectF& rect);
