// ObjectPaths: the two text forms that name project objects, the reference "(table,id)" and
// the path "Scenes[Hall].SceneObjects[Door]", resolved against one project.
#pragma once

#include <string_view>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TQuelvarine;

void SetObjectPathGame(TQuelvarine* project);
TQuelvarine* GetObjectPathGame();

// Either text form; "(-2,-2)" is the any-object. On failure the result is emptied; "(-1,-1)"
// succeeds without touching it.
bool ResolveObjectReference(const wxString& text, TQelObjRef& result, bool report);
// The same for the UTF-8 text of a command argument.
bool ResolveObjectReference(std::string_view utf8, TQelObjRef& result, bool report);
// On failure the result holds the last object the walk reached.
bool ParseObjectPath(const wxString& path, TQelObjRef& result, bool report);
// Walks the link steps (from the first dot on) starting at current.
bool ParseFieldPath(const wxString& rest, TQelObjRef& current, bool report);

// The object reference text "(table,id)": "(-2,-2)" for the any-object, "(-1,-1)" for an
// empty handle. A value of its own, so it outlives any number of later texts.
wxString GetObjectIdText(const TQelObjRef& object);
wxString GetObjectIdText(TQuelvarineObject* object);

// The short path (table and name) or the full path from the game object.
wxString GetObjectPathText(const TQelObjRef& object, bool full);
