// LuaOutlineSource: the mark of a Lua language service. Services of Lua scripts derive from
// it too; the script editor keeps a function outline of the text only for them.
#pragma once

class LuaOutlineSource {
public:
    virtual ~LuaOutlineSource() = default;
};
