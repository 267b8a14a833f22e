// LuaLabelSegments: the Lua side of generated names. A set of globals (such as "command" or
// "link1") is saved, set to objects for the segments of one name, and restored afterwards;
// each "{...}" segment runs as a Lua chunk whose topmost result becomes its text.
#pragma once

#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class LuaLabelGlobals {
public:
    // Nothing is touched until the first Set.
    LuaLabelGlobals(std::vector<const char*> names, std::vector<TQelObjRef> values);
    // Restores the saved values in reverse order of the names.
    ~LuaLabelGlobals();
    LuaLabelGlobals(const LuaLabelGlobals&) = delete;
    LuaLabelGlobals& operator=(const LuaLabelGlobals&) = delete;

    void Set();

private:
    std::vector<const char*> names;
    std::vector<TQelObjRef> values;
    int base = -1;
};

// Runs the code, compiled once per text and Lua state; false (the value empty) when it
// failed or left no value on the stack. A value without a text form gives the empty text.
bool EvaluateLuaLabelSegment(const wxString& code, wxString& value);
