// How a container writer on the build thread reports progress without knowing the GUI:
// the GUI toolkit implements the sink by posting a BuildProgressEvent (event type 29) into
// its event queue.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

struct TBuildProgress {
    enum Kind : int32_t { LogLine = 0, Percentage = 1, NewTotal = 2, FileWritten = 3, Seconds = 4 };
    int32_t kind = LogLine;
    wxString text;
    int32_t current = 0;
    int32_t total = 0;
    int32_t memberIndex = 0;
    int32_t seconds = 0;
};

class TBuildProgressSink {
public:
    virtual ~TBuildProgressSink() = default;
    // Called on the writer's thread; implementations queue the record and return.
    virtual void PostBuildProgress(const TBuildProgress& progress) = 0;
};
