// TScriptDevTools: the installed developer-tool functions.
#include "lua/TScriptDevTools.h"

namespace {

// Keeps one table of function pointers for the program and forwards each call through its own
// entry, with the arguments unchanged. Each forwarder tests its pointer at call time, so a partly
// filled set is allowed: the calls whose entries are null do nothing.
TScriptDevTools::Functions installedDevTools;

} // namespace

void TScriptDevTools::Install(const Functions& functions) {
    // Replaces the whole set, so an entry left null here switches off a function installed
    // earlier.
    installedDevTools = functions;
}

TScriptDevTools::Functions TScriptDevTools::GetInstalled() {
    // Answers a copy; changes to it take effect only when passed to Install.
    return installedDevTools;
}

void TScriptDevTools::LuaError(lua_State* state, const char* message) {
    if (installedDevTools.luaError) installedDevTools.luaError(state, message);
}

void TScriptDevTools::ReportError(const char* text) {
    if (installedDevTools.reportError) installedDevTools.reportError(text);
}

void TScriptDevTools::SetCurrentHookName(const char* name) {
    if (installedDevTools.setCurrentHookName) installedDevTools.setCurrentHookName(name);
}

void TScriptDevTools::ProfilerBeginSection(int32_t kind, const char* name, int32_t slot) {
    if (installedDevTools.profilerBeginSection) installedDevTools.profilerBeginSection(kind, name, slot);
}

void TScriptDevTools::ProfilerEndSection(int32_t kind, int32_t slot) {
    if (installedDevTools.profilerEndSection) installedDevTools.profilerEndSection(kind, slot);
}

void TScriptDevTools::ProfilerCloseLuaSample() {
    if (installedDevTools.profilerCloseLuaSample) installedDevTools.profilerCloseLuaSample();
}
