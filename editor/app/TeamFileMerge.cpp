/*
 * Keeps the one merge starter of the process in a function-local static, empty until one is
 * installed.
 */
#include "editor/app/TeamFileMerge.h"

namespace {

TeamFileMergeStarter& Installed() {
    static TeamFileMergeStarter starter;
    return starter;
}

} // namespace

void InstallTeamFileMerge(TeamFileMergeStarter starter) {
    Installed() = std::move(starter);
}

const TeamFileMergeStarter& GetTeamFileMerge() {
    return Installed();
}
