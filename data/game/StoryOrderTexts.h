// StoryOrderTexts: the texts of a game in the order a player meets them, for text export:
// scenes, items, comment sets, characters, game actions, buttons, interfaces and frames.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

class TQuelvarine;

// GetObjects for every table but Texts; for Texts the collected texts are appended (a text
// reached twice is there twice) and sorted is not used.
void GetObjectsForTextExport(TQuelvarine& project, int32_t tableId, std::vector<TQelObjRef>& out,
                             bool sorted);
// The Texts objects that the action's parts link, in part order.
void CollectActionTexts(std::vector<TQelObjRef>& out, const TQelObjRef& action);
// The texts of the dialog's parts, following next dialogs in place; a dialog already being
// collected is skipped, so dialogs that lead back to each other end.
void CollectDialogTexts(std::vector<TQelObjRef>& out, const TQelObjRef& dialog);
