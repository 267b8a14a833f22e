// The running build's process-wide state (one build at a time): its context, its progress
// target and the cancel flag, and the operations that post BuildProgressEvents.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ChildProcess.h"
#include "platform/wxString.h"

class EventHandler;
struct BuildContext;

void SetCurrentBuild(BuildContext* context, EventHandler* target);
BuildContext* GetCurrentBuildContext();
// The receiver going away: from now on nothing is posted to it (a worker's post that
// checked the receiver has already queued its event, which the receiver's end purges).
void ReleaseBuildProgressTarget(EventHandler* target);
EventHandler* GetBuildProgressTarget();

void PostBuildStatus(const wxString& text);
void PostBuildStatus(int32_t ignored, const wxString& text);
// Out of a total of 170.
void PostBuildProgress(int32_t value);
void PostBuildProgressOf(int32_t value, int32_t total);
void PostBuildTotal(int32_t total);
// Posted only when more than 15 ms passed since the last posted step.
void PostBuildStep(int32_t step);
// A step posted at once, whatever the time since the last one.
void PostBuildStepAtOnce(int32_t step);
void PostBuildStepCount(int32_t count);
void PostBuildDone();
void PostBuildCancelled();

void RequestBuildCancel();
void ClearBuildCancel();
bool IsBuildCancelRequested();

// Something other than a file or a folder stands under the name (relative ones below the running
// build's project folder): a FIFO, a device, a socket.
bool HoldsNoFile(const wxString& path);
// "Missing: %s" into the current report and as a status line; a name under which the project
// holds a FIFO, a device or a socket, which the build never reads, is reported as no file.
void ReportMissingFile(const wxString& path);
// A line into the build's report, the log (error level) and the status lines.
void ReportBuildProblem(BuildContext& context, const wxString& line);
// The same into the running build's report, or only the log when no build runs.
void ReportBuildLine(const wxString& line);

// Has the GUI thread run the program (arguments, and variables added to its environment) and
// waits for it; without a progress target nobody would answer, so the program then runs on the
// calling thread. The program's exit status, -1 when it could not be started; its output is
// appended to output.
int32_t RunCommand(const std::vector<wxString>& arguments, const ProcessEnvironment& environment,
                   std::string& output);
// The GUI thread's half: runs the request's program and releases the waiting worker.
void AnswerRunCommand(const class BuildProgressEvent& request);
