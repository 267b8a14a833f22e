// TScriptDevTools: the installed developer-tool functions.
#include "lua/TScriptDevTools.h"

namespace {

TScriptDevTools::Functions installed;

} // namespace

void TScriptDevTools::Install(const Functions& functions) {
    installed = functions;
}

TScriptDevTools::Functions TScriptDevTools::GetInstalled() {
    return installed;
}

void TScriptDevTools::LuaError(lua_State* state, const char* message) {
    if (installed.luaError) installed.luaError(state, message);
}

void TScriptDevTools::ReportError(const char* text) {
    if (installed.reportError) installed.reportError(text);
}

void TScriptDevTools::SetCurrentHookName(const char* name) {
    if (installed.setCurrentHookName) installed.setCurrentHookName(name);
}

void TScriptDevTools::ProfilerBeginSection(int32_t kind, const char* name, int32_t slot) {
    if (installed.profilerBeginSection) installed.profilerBeginSection(kind, name, slot);
}

void TScriptDevTools::ProfilerEndSection(int32_t kind, int32_t slot) {
    if (installed.profilerEndSection) installed.profilerEndSection(kind, slot);
}

void TScriptDevTools::ProfilerCloseLuaSample() {
    if (installed.profilerCloseLuaSample) installed.profilerCloseLuaSample();
}
