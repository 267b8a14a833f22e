// Posting a build's progress, its cancel flag and the missing-file report.
#include "editor/build/BuildProgress.h"

#include <atomic>

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgressEvent.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/ChildProcess.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/PostedEvents.h"
#include "platform/ShownPath.h"
#include "platform/SystemServices.h"
#include "platform/TMutex.h"
#include "platform/wxFile.h"

namespace {

constexpr uint64_t kStepIntervalMs = 15;

// Each field is atomic by itself, as the build thread, its conversion jobs and the GUI thread
// share them without a lock; nothing makes a change of two fields one step.
struct RunningBuild {
    std::atomic<BuildContext*> context{nullptr};
    std::atomic<EventHandler*> target{nullptr};
    std::atomic<uint64_t> lastStepTime{0};
    // A build's first step always goes out, however early on the clock it comes.
    std::atomic<bool> stepPosted{false};
    std::atomic<bool> cancelRequested{false};
};

RunningBuild& Running() {
    static RunningBuild running;
    return running;
}

void PostBuildEvent(const BuildProgressEvent& event) {
    PostEventToReceiver(Running().target, event);
}

void PostKind(int32_t kind) {
    PostBuildEvent(BuildProgressEvent(kind));
}

} // namespace

// Restarts the step throttle but leaves the cancel flag alone: a request from an earlier build
// holds until ClearBuildCancel. lastStepTime may stay old, since PostBuildStep does not look at it
// while stepPosted is false.
void SetCurrentBuild(BuildContext* context, EventHandler* target) {
    Running().context = context;
    SetPostedEventReceiver(Running().target, target);
    Running().stepPosted = false;
}

BuildContext* GetCurrentBuildContext() {
    return Running().context.load();
}

// Only the target goes; the context stays, so lines still reach the build's report.
void ReleaseBuildProgressTarget(EventHandler* target) {
    ClearPostedEventReceiver(Running().target, target);
}

EventHandler* GetBuildProgressTarget() {
    return Running().target.load();
}

void PostBuildStatus(const wxString& text) {
    BuildProgressEvent event(kBuildStatus);
    event.statusText = text;
    PostBuildEvent(event);
}

void PostBuildStatus(int32_t, const wxString& text) {
    PostBuildStatus(text);
}

void PostBuildProgress(int32_t value) {
    PostBuildProgressOf(value, 170);
}

void PostBuildProgressOf(int32_t value, int32_t total) {
    BuildProgressEvent event(kBuildProgress);
    event.progressValue = value;
    event.progressTotal = total;
    PostBuildEvent(event);
}

void PostBuildTotal(int32_t total) {
    BuildProgressEvent event(kBuildProgressTotal);
    event.progressTotal = total;
    PostBuildEvent(event);
}

// After a step posted at 100 ms, those at 110 and 115 are dropped and one at 116 goes out. A
// dropped step is not kept for later, so one that has to arrive needs PostBuildStepAtOnce, which
// neither checks nor moves the time of the last step.
void PostBuildStep(int32_t step) {
    const uint64_t now = GetTicks();
    if (Running().stepPosted && now - Running().lastStepTime.load() <= kStepIntervalMs) return;
    Running().stepPosted = true;
    Running().lastStepTime = now;
    PostBuildStepAtOnce(step);
}

void PostBuildStepAtOnce(int32_t step) {
    BuildProgressEvent event(kBuildStep);
    event.step = step;
    PostBuildEvent(event);
}

void PostBuildStepCount(int32_t count) {
    BuildProgressEvent event(kBuildStepCount);
    event.stepCount = count;
    PostBuildEvent(event);
}

void PostBuildDone() {
    PostKind(kBuildDone);
}

void PostBuildCancelled() {
    PostKind(kBuildCancelled);
}

// Only raises the flag: work ends where running code asks IsBuildCancelRequested.
void RequestBuildCancel() {
    Running().cancelRequested = true;
}

void ClearBuildCancel() {
    Running().cancelRequested = false;
}

bool IsBuildCancelRequested() {
    return Running().cancelRequested.load();
}

bool HoldsNoFile(const wxString& path) {
    const BuildContext* context = GetCurrentBuildContext();
    // Folder and name are joined as they are, so sourceFolder has to end with a separator.
    return IsSpecialFile(context && !IsAbsolutePath(path) ? ToNativePath(context->sourceFolder + path)
                                                          : path);
}

void ReportMissingFile(const wxString& path) {
    BuildContext* context = GetCurrentBuildContext();
    const wxString line = HoldsNoFile(path) ? GetLanguageTextWith("#BuildNoFile%s", ToShownPath(path))
                                            : wxString::Format(u"Missing: %s", ToShownPath(path));
    if (context) {
        // A repeated path ends here, before the status line too, so a file that many objects miss
        // is told once; without a context nothing is filtered.
        if (!context->FirstReportOf(path)) return;
        context->WriteReportLine(line);
    }
    PostBuildStatus(line);
}

void ReportBuildProblem(BuildContext& context, const wxString& line) {
    QEL_LOG(LOG_ERROR, u"%s", line);
    context.WriteReportLine(line);
    PostBuildStatus(line);
}

void ReportBuildLine(const wxString& line) {
    if (BuildContext* context = GetCurrentBuildContext())
        ReportBuildProblem(*context, line);
    else
        QEL_LOG(LOG_ERROR, u"%s", line);
}

// The request carries pointers to this call's locals and to the caller's arguments, which stay
// valid because the call blocks until AnswerRunCommand signals. While a target is set, it must not
// be called on the thread that handles the target's events: that thread would wait for its own
// answer.
int32_t RunCommand(const std::vector<wxString>& arguments, const ProcessEnvironment& environment,
                   std::string& output) {
    EventHandler* target = GetBuildProgressTarget();
    if (!target) return RunProgram(arguments, environment, output);
    int32_t result = -1;
    TSemaphore done;
    std::string second;
    BuildProgressEvent request(kBuildRunCommand);
    request.result = &result;
    request.arguments = &arguments;
    request.environment = &environment;
    request.semaphore = &done;
    request.output = &output;
    request.secondOutput = &second;
    PostEvent(target, request);
    done.Wait();
    return result;
}

void AnswerRunCommand(const BuildProgressEvent& request) {
    if (request.kind != kBuildRunCommand || !request.semaphore) return;
    *request.result = RunProgram(*request.arguments, *request.environment, *request.output);
    // Has to come last: once signalled, RunCommand may return, and the result, the output and the
    // semaphore itself may be gone.
    request.semaphore->Signal();
}
