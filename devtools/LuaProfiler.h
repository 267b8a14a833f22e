// LuaProfiler: the player's profiling modes, and the Lua call profile ("-prof lua"): a tree of
// Lua call paths with their times, grown by the Lua hook's call and return events and sent to
// the editor as "PFLU": the profile so far once a second while the game runs, and the whole of
// it when the player shuts down.
#pragma once

#include <string>
#include <vector>

struct lua_State;
struct lua_Debug;

// Frame and Lua profiling are never on together; both are off without "-prof".
void SetProfilingModes(bool frame, bool lua);
bool IsFrameProfiling();
bool IsLuaProfiling();

// A call or return event: the time since the last event goes to the function that ran, and the
// running function's call path becomes the current node (none once the outermost call returned). The path is kept between events and
// walked again only when the stack is not one level deeper or shallower as expected.
void UpdateLuaProfile(lua_State* state, const lua_Debug& event);
// The same with the call path given, outermost first (keys "source:line of the call[:name]").
void EnterLuaProfilePath(const std::vector<std::string>& path);
// After the engine's call into Lua returned: time outside Lua is charged to no function.
void LuaProfileEndCall();

// The "PFLU" payload; empty when no Lua code ran. The running function's time so far counts.
std::string BuildLuaProfileReport();
// At the end of a frame: the report, when a second has passed since the last one.
void SendLuaProfileWhenDue();
// Sends the report and waits five seconds for the editor to take it; nothing without a profile.
void SendLuaProfile();

// Forgets the profile (tests).
void ResetLuaProfile();
