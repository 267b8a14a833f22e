// BuildProgressEvent: the progress of a game build, posted from the build thread (and its
// picture conversion jobs) to the progress dialog. Kind 7 asks the GUI thread to run a
// program for a waiting worker.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ChildProcess.h"
#include "platform/Event.h"
#include "platform/wxString.h"

class TSemaphore;

enum BuildProgressKind : int32_t {
    kBuildStatus = 0,
    kBuildProgress = 1,
    kBuildProgressTotal = 2,
    kBuildStep = 3,
    kBuildStepCount = 4,
    kBuildDone = 5,
    kBuildCancelled = 6,
    kBuildRunCommand = 7,
};

class BuildProgressEvent : public Event {
public:
    static constexpr uint32_t kEventType = 29;

    explicit BuildProgressEvent(int32_t kind) : Event(kEventType), kind(kind) {}
    Event* Clone() const override { return new BuildProgressEvent(*this); }

    int32_t kind;
    wxString statusText;
    int32_t progressValue = 0;
    int32_t progressTotal = 0;
    int32_t step = 0;
    int32_t stepCount = 0;
    // RunCommand only: objects of the requesting thread.
    int32_t* result = nullptr;
    const std::vector<wxString>* arguments = nullptr;
    const ProcessEnvironment* environment = nullptr;
    TSemaphore* semaphore = nullptr;
    std::string* output = nullptr;
    std::string* secondOutput = nullptr;
};
