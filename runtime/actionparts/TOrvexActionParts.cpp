// TOrvexActionParts: the installed Orvex runtime.
#include "runtime/actionparts/TOrvexActionParts.h"

#include "runtime/actions/TGAction.h"

namespace {
// Holds the installed Orvex runtime and connects it to the release of script tasks.
TOrvexActionParts* installedOrvexParts = nullptr;

void ReleaseRunTask(int32_t task) {
    if (installedOrvexParts) installedOrvexParts->ReleaseTask(task);
}
} // namespace

void TOrvexActionParts::Install(TOrvexActionParts* parts) {
    installedOrvexParts = parts;
    // The release hook is set and cleared with the runtime, so both change together.
    TGAction::SetScriptTaskRelease(parts ? &ReleaseRunTask : nullptr);
}
TOrvexActionParts* TOrvexActionParts::Get() {
    return installedOrvexParts;
}
