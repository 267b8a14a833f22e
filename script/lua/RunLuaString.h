// RunLuaString: running a Lua text in the engine's state for one result.
#pragma once

// Runs the UTF-8 text as a chunk of the name, expecting one result, under the global
// "debugfunc" as message handler. On success the result stays on top of the stack (one value
// higher than before); on failure the error is logged and the stack keeps its former height.
// Does nothing while no Lua state exists.
void RunLuaStringWithResult(const char* text, const char* chunkName);
