// Installing and removing the frame profiler.
#include "player/startup/PlayerProfiler.h"

#include "devtools/LuaProfiler.h"
#include "devtools/TFrameProfiler.h"
#include "lua/TScriptDevTools.h"
#include "platform/MessageLog.h"

namespace {

// The Lua layer's sections go to the same profiler as the picture code's.
void BeginLuaSection(int32_t kind, const char* name, int32_t slot) {
    ProfilerBeginSection(kind, name, slot);
}
void EndLuaSection(int32_t kind, int32_t slot) {
    ProfilerEndSection(kind, slot);
}

} // namespace

// Returns the profiler to the caller, who owns it; the section sink gets a bare pointer, so the
// object must live until StopProfiler. Both modes are set on each call, so a start with neither
// option switches both off.
std::unique_ptr<TFrameProfiler> StartProfiler(const PlayerOptions& options) {
    SetProfilingModes(options.profile == TProfileOption::Frame, options.profile == TProfileOption::Lua);
    if (options.profile == TProfileOption::Lua) QEL_LOG(LOG_INFO, u"qelplayer: Lua profiling on");
    if (options.profile != TProfileOption::Frame) return nullptr;
    auto profiler = std::make_unique<TFrameProfiler>();
    SetProfilerSections(profiler.get());
    // The installed set is read, changed and put back, so that the other script hooks stay as they
    // were.
    TScriptDevTools::Functions functions = TScriptDevTools::GetInstalled();
    functions.profilerBeginSection = BeginLuaSection;
    functions.profilerEndSection = EndLuaSection;
    TScriptDevTools::Install(functions);
    QEL_LOG(LOG_INFO, u"qelplayer: frame profiling on");
    return profiler;
}

// Does nothing without a profiler. The Lua hooks and the section pointer are cleared before the
// reset, because a section opened after it would reach a destroyed object.
void StopProfiler(std::unique_ptr<TFrameProfiler>& profiler) {
    if (!profiler) return;
    TScriptDevTools::Functions functions = TScriptDevTools::GetInstalled();
    functions.profilerBeginSection = nullptr;
    functions.profilerEndSection = nullptr;
    TScriptDevTools::Install(functions);
    SetProfilerSections(nullptr);
    profiler.reset();
}
