// LuaVariableAssignment: how a tweened value reaches the Lua variable that a script named:
// a plain name is set as a global, a dotted name ("door.alpha") by running an assignment.
#pragma once

#include <string>

// Sets the global, or runs "<name> = <value>" through the runners for a name with a dot.
void AssignLuaVariable(const std::string& name, double value);
// The shortest text that reads back as the same float in Lua, whatever the process locale:
// "0.1", "2.0", "1e+300", "math.huge", "(0/0)".
std::string FormatLuaFloat(double value);
