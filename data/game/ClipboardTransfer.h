// ClipboardTransfer: copy and paste of objects and animation frames through the system
// clipboard, as the XML text of a clipboard project made for each call.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

class TQuelvarine;

// Puts copies of the objects, with what they own, on the clipboard.
bool CopyObjectsToClipboard(const std::vector<TQelObjRef>& objects);
// Puts a copy of the selected frames of an Animations object on the clipboard.
bool CopyValueToClipboard(const TQelObjRef& animation, const std::vector<int32_t>& frameIndices);
// Creates copies of the clipboard's objects under the parent's field; created lists the new
// top-level objects in the clipboard's order.
bool PasteObjectsFromClipboard(TQuelvarine& project, const TQelObjRef& parent, int32_t fieldId,
                               std::vector<TQelObjRef>& created);
// Inserts the clipboard's frames into the animation at the index.
bool PasteValueFromClipboard(TQuelvarine& project, const TQelObjRef& animation,
                             std::vector<TQelObjRef>& created, int32_t index);
