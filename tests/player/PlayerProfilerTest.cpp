// The profiler option: "-prof frame" with the debugger installs the frame profiler for the
// picture code and the Lua runs until it is stopped; "-prof lua" turns on the Lua call profile.
#include <gtest/gtest.h>

#include "devtools/LuaProfiler.h"
#include "devtools/TFrameProfiler.h"
#include "lua/TScriptDevTools.h"
#include "player/startup/PlayerProfiler.h"
#include "tests/platform/LogRecorder.h"

namespace {

PlayerOptions PlayerProfilerOptions(std::initializer_list<const char*> words) {
    std::vector<const char*> argv{"qelplayer"};
    argv.insert(argv.end(), words);
    return ParsePlayerOptions(int(argv.size()), argv.data());
}

TEST(PlayerProfiler, FrameProfilingCollectsPictureAndLuaSectionsUntilStopped) {
    std::unique_ptr<TFrameProfiler> profiler =
        StartProfiler(PlayerProfilerOptions({"-deb", "host:4000", "-prof", "frame", "g"}));
    ASSERT_NE(profiler, nullptr);
    ProfilerBeginSection(PROFILE_PICTURES, "create ", kProfilerOwnSlot, "hall.png");
    TScriptDevTools::ProfilerBeginSection(7, "MainLoop tick", -1);
    TScriptDevTools::ProfilerEndSection(7, -1);
    ProfilerEndSection(PROFILE_PICTURES, kProfilerOwnSlot);
    const std::string report = profiler->TakeFrameReport();
    EXPECT_NE(report.find(";15;create hall.png;1;7;"), std::string::npos) << report;
    EXPECT_NE(report.find(";13;MainLoop tick;0;"), std::string::npos) << report;

    StopProfiler(profiler);
    EXPECT_EQ(profiler, nullptr);
    // Nothing is installed any more: these go nowhere.
    ProfilerBeginSection(PROFILE_PICTURES, "late", kProfilerOwnSlot);
    TScriptDevTools::ProfilerBeginSection(7, "late", -1);
}

TEST(PlayerProfiler, LuaProfilingAndProfilingWithoutTheDebuggerInstallNoFrameProfiler) {
    const struct {
        std::initializer_list<const char*> words;
        bool lua;
    } kCases[] = {{{"-deb", "host:4000", "-prof", "lua", "g"}, true}, {{"-prof", "frame", "g"}, false}, {{"g"}, false}};
    for (const auto& item : kCases) {
        LogRecorder log(LOG_WARNING);
        EXPECT_EQ(StartProfiler(PlayerProfilerOptions(item.words)), nullptr);
        EXPECT_EQ(IsLuaProfiling(), item.lua);
        EXPECT_FALSE(IsFrameProfiling());
        EXPECT_TRUE(log.Lines().empty());
    }
    SetProfilingModes(false, false);
}

} // namespace
