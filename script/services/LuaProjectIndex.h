// LuaProjectIndex: what a Lua language service reads of the project's index of Lua names (the
// editor's project search builds it from ScanLuaScript). Each call holds the index's own mutex
// for its whole duration, so workers may change the index between calls. A service works
// without one: the player and the tests pass none.
#pragma once

#include <functional>
#include <string>
#include <vector>

class LuaProjectIndex {
public:
    virtual ~LuaProjectIndex() = default;
    // Whether the index has an entry for the name with an occurrence that is an assignment.
    virtual bool IsAssigned(const std::string& name) = 0;
    // Every global name of the index.
    virtual void ForEachName(const std::function<void(const std::string& name)>& visit) = 0;
    // The child names of the entry that path names (a global name, then field names); none
    // when there is no such entry.
    virtual void ForEachChildName(const std::vector<std::string>& path,
                                  const std::function<void(const std::string& name)>& visit) = 0;
};
