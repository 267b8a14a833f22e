// BuildProgressState: what the build progress dialog shows, kept from the build's events: the
// percentage, the task, the step counter, both bars and the log of status texts stamped with
// the time since the start. The clock is injected so that the stamps can be tested.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BuildProgressEvent;

class BuildProgressState {
public:
    using Clock = std::function<uint64_t()>;

    // Elapsed milliseconds are read from the clock, counted from construction.
    explicit BuildProgressState(Clock clock);

    // Every kind but RunCommand, which the GUI thread answers itself.
    void Apply(const BuildProgressEvent& event);

    // "%d:%02d:%03d " (minutes, seconds, milliseconds) before the status text.
    static std::string LogLine(uint64_t elapsedMs, const std::string& status);

    std::string percentText = "0 %";
    std::string taskText;
    std::string stepText = "     1";
    std::string slashText = "/";
    std::string stepCountText = "1     ";
    int32_t overallValue = 0, overallRange = 0;
    int32_t stepValue = 0, stepRange = 0;
    std::vector<std::string> lines;
    bool done = false;
    bool cancelled = false;

private:
    Clock clock;
    uint64_t start;
};
