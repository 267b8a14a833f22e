/*
 * Guards the project with one process-wide shared mutex: the outermost write scope of a thread
 * takes it exclusively, counted by a per-thread depth, while read scopes share it.
 */
#include "script/commands/ProjectAccessLock.h"

#include <shared_mutex>

namespace {

std::shared_mutex& ProjectMutex() {
    static std::shared_mutex mutex;
    return mutex;
}

thread_local int writeDepth = 0;

} // namespace

ProjectWriteScope::ProjectWriteScope() {
    if (writeDepth++ == 0) ProjectMutex().lock();
}

ProjectWriteScope::~ProjectWriteScope() {
    if (--writeDepth == 0) ProjectMutex().unlock();
}

ProjectReadScope::ProjectReadScope() {
    // Does not consult the write depth, so a thread that holds a write scope must not open a read
    // scope: std::shared_mutex does not allow relocking by its owner.
    ProjectMutex().lock_shared();
}

ProjectReadScope::~ProjectReadScope() {
    ProjectMutex().unlock_shared();
}
