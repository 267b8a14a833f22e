// PlayerProfiler: the player's profiler option. "-prof frame" (only with -deb) installs a frame
// profiler that the picture code, the Lua runs and the run loop open their sections on, and that
// the run loop ends each frame; "-prof lua" turns the script debugger's Lua hook into the Lua
// call profile, sent at shutdown.
#pragma once

#include <memory>

#include "player/startup/PlayerOptions.h"

class TFrameProfiler;

// Null without frame profiling.
std::unique_ptr<TFrameProfiler> StartProfiler(const PlayerOptions& options);
// After the threads that report sections (the picture preloaders) have ended.
void StopProfiler(std::unique_ptr<TFrameProfiler>& profiler);
