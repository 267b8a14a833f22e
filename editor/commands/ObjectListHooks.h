// ObjectListHooks: what the object lists call after creating an object (a new action's
// execution type, first part and name; a new item's first animation) and the row labels of
// action and text lists.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

void InitNewAction(const TQelObjRef& action);
void AddItemAnimation(const TQelObjRef& item);
// The author's name for execution type 5, else the generated one; an action whose kind
// generates no name (no label for its execution type) keeps its own, as a list names its rows
// with this.
wxString GetActionRowLabel(const TQelObjRef& action);
// "Id: %d - %s" with the text in the current language; empty for an empty handle.
wxString GetTextRowLabel(const TQelObjRef& text);
