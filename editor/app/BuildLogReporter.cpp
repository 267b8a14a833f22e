// Reporting a build's progress to the editor's log (which standard output mirrors).
#include "editor/app/BuildLogReporter.h"

#include <chrono>

#include "editor/build/BuildProgress.h"
#include "editor/build/BuildProgressEvent.h"
#include "platform/MessageLog.h"

// The state gets its clock as a callable in milliseconds; a steady clock keeps elapsed times right
// when the system time changes.
BuildLogReporter::BuildLogReporter()
    : state([] {
          return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
      }) {}

bool BuildLogReporter::HandleEvent(Event* event) {
    if (event->type != BuildProgressEvent::kEventType) return false;
    const auto& progress = static_cast<const BuildProgressEvent&>(*event);
    // Answered before Apply, so a command request is not applied to the state.
    if (progress.kind == kBuildRunCommand) {
        AnswerRunCommand(progress);
        return true;
    }
    // Only lines that Apply appends are logged: with 4 before and 6 after, those at indexes 4 and
    // 5.
    const size_t logged = state.lines.size();
    state.Apply(progress);
    for (size_t i = logged; i < state.lines.size(); ++i)
        QEL_LOG(LOG_INFO, u"%s", Utf8ToWxString(state.lines[i]));
    if (progress.kind == kBuildCancelled) QEL_LOG(LOG_INFO, u"Cancelled");
    return true;
}
