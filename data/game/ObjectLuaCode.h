// ObjectLuaCode: the Lua code a game object holds, as it runs: a script's text or an action
// part's string, with the editor's "<br/>" line breaks turned into real ones. Chunks run from it
// are named after the object's reference text "(table,id)".
#pragma once

#include <string>

class TQelObjRef;

// Action parts: their string; every other object: its script text (empty when it has none).
std::string ObjectLuaCode(const TQelObjRef& object);
