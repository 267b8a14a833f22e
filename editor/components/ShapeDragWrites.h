// ShapeDragWrites: the writes of a shape tool's drag, or of the keystrokes of one typed edit of a
// settings row, as one undo step. The press (the first keystroke) writes the settings as every
// change does (both fields, one group); each write after it writes only the settings text,
// whose command takes over the group's older one and with it the value from before the drag
// (the link list does not change while a drag or an edit lasts).
#pragma once

#include <rapidjson/document.h>

#include "data/model/TQelObjRef.h"

class TCommand;

// Folds a move's settings write into the group that ends with the command; false (nothing
// written) when the newest commands are not that group, and the caller writes in full.
bool FoldShapeMoveWrite(const TQelObjRef& component, const rapidjson::Value& document, TCommand* groupEnd);
