// WorkspaceLists: the object lists of the workspaces, each framed in its panel with the add,
// delete, move and search buttons, and the way back from a list to the panel that is docked.
#pragma once

#include "data/model/TQelObjRef.h"

class Component;
class QelObjListCtrl;
class QelObjectList;

// The objects the filter path reaches from the owner (none: from the list it follows).
QelObjListCtrl* MakeFramedList(const char* path, const TQelObjRef& owner);
// The panel around the list; the list itself when it has none.
Component* FramedList(QelObjListCtrl* list);
QelObjectList* ListPanel(QelObjListCtrl* list);
