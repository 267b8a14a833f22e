// Installing and removing the frame profiler.
#include "player/startup/PlayerProfiler.h"

#include "devtools/TFrameProfiler.h"
#include "platform/MessageLog.h"
#include "script/lua/TScriptDevTools.h"

namespace {

// The Lua layer's sections go to the same profiler as the picture code's.
void BeginLuaSection(int32_t kind, const char* name, int32_t slot) {
    ProfilerBeginSection(kind, name, slot);
}
void EndLuaSection(int32_t kind, int32_t slot) {
    ProfilerEndSection(kind, slot);
}

} // namespace

std::unique_ptr<TFrameProfiler> StartProfiler(const PlayerOptions& options) {
    if (options.profile == TProfileOption::Lua)
        QEL_LOG(LOG_WARNING, u"qelplayer: the Lua profiler is not built yet; -prof lua is ignored");
    if (options.profile != TProfileOption::Frame) return nullptr;
    auto profiler = std::make_unique<TFrameProfiler>();
    SetProfilerSections(profiler.get());
    TScriptDevTools::Functions functions;
    functions.profilerBeginSection = BeginLuaSection;
    functions.profilerEndSection = EndLuaSection;
    TScriptDevTools::Install(functions);
    QEL_LOG(LOG_INFO, u"qelplayer: frame profiling on");
    return profiler;
}

void StopProfiler(std::unique_ptr<TFrameProfiler>& profiler) {
    if (!profiler) return;
    TScriptDevTools::Install({});
    SetProfilerSections(nullptr);
    profiler.reset();
}
