// The static class Debug: Print writes a script's text to the message log at info level; Break
// stops in an attached debugger and only logs without one. The free function Debug(object) logs
// each string an enumerable of strings yields.
#pragma once

class CheckContext;

void RegisterDebugClass(CheckContext& context);
