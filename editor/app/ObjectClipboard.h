// ObjectClipboard: the texts that name a project object on the clipboard, for the "Copy Lua
// path" and "Copy object id" entries of the object context menu.
#pragma once

#include <string>

#include "data/model/TQelObjRef.h"

// "Scenes.Forest.Objects.Door": the top object's table (or "game"), then each object's name
// after the name of the field that holds it, less its parent table's singular name.
// Names that are not identifiers are written as ["name"], with \ and " escaped.
std::string LuaPathText(const TQelObjRef& object);
void CopyLuaPath(const TQelObjRef& object);
// "(table,id)"; "(-1,-1)" for an empty handle.
void CopyObjectId(const TQelObjRef& object);
