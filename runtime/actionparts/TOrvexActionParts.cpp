// TOrvexActionParts: the installed Orvex runtime.
#include "runtime/actionparts/TOrvexActionParts.h"

#include "runtime/actions/TGAction.h"

namespace {
TOrvexActionParts* installed = nullptr;

void ReleaseRunTask(int32_t task) {
    if (installed) installed->ReleaseTask(task);
}
} // namespace

void TOrvexActionParts::Install(TOrvexActionParts* parts) {
    installed = parts;
    TGAction::SetScriptTaskRelease(parts ? &ReleaseRunTask : nullptr);
}
TOrvexActionParts* TOrvexActionParts::Get() { return installed; }
