// The build progress dialog's texts and bar values from the build's events.
#include "editor/dialogs/BuildProgressState.h"

#include <cstdio>

#include "editor/build/BuildProgressEvent.h"
#include "editor/objects/LanguageTexts.h"

BuildProgressState::BuildProgressState(Clock clock)
    : taskText(GetLanguageText("PrepareBuild")), clock(std::move(clock)), start(this->clock()) {}

std::string BuildProgressState::LogLine(uint64_t elapsedMs, const std::string& status) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%d:%02d:%03d ", int(elapsedMs / 60000), int(elapsedMs / 1000 % 60),
                  int(elapsedMs % 1000));
    return stamp + status;
}

void BuildProgressState::Apply(const BuildProgressEvent& event) {
    switch (event.kind) {
    case kBuildStatus: {
        // A status is a language key ("#ProgressGame") or a text made by the build; the log
        // and the task label show the text.
        taskText = GetLanguageTextForKey(event.statusText.ToUtf8());
        lines.push_back(LogLine(clock() - start, taskText));
        break;
    }
    case kBuildProgress:
        // Truncated, as a bar's percentage is read.
        percentText =
            std::to_string(event.progressTotal > 0
                               ? int32_t(double(event.progressValue) / double(event.progressTotal) * 100.0)
                               : 0) +
            " %";
        overallValue = event.progressValue;
        break;
    case kBuildProgressTotal:
        overallRange = event.progressTotal;
        overallValue = 0;
        break;
    case kBuildStep:
        stepText = std::to_string(event.step + 1);
        stepValue = event.step;
        break;
    case kBuildStepCount:
        stepCountText = std::to_string(event.stepCount);
        stepRange = event.stepCount;
        stepValue = 0;
        break;
    case kBuildDone:
        // The last steps of a build are fewer than the count of its longest task: a finished
        // build shows its step bar full.
        if (stepRange <= 0) stepRange = 1;
        stepValue = stepRange;
        stepText.clear();
        slashText.clear();
        stepCountText.clear();
        done = true;
        break;
    case kBuildCancelled:
        cancelled = true;
        break;
    default:
        break;
    }
}
