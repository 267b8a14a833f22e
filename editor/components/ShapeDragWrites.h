// ShapeDragWrites: the writes of a shape tool's drag as one undo step. The press writes the
// settings as every change does (both fields, one group); each move after it writes only the
// settings text, whose command takes over the group's older one and with it the value from
// before the drag (the link list does not change while a drag lasts).
#pragma once

#include <rapidjson/document.h>

#include "data/model/TQelObjRef.h"

class TCommand;

// Folds a move's settings write into the group that ends with the command; false (nothing
// written) when the newest commands are not that group, and the caller writes in full.
bool FoldShapeMoveWrite(const TQelObjRef& component, const rapidjson::Value& document, TCommand* groupEnd);
