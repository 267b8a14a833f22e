#include "script/orvex/runtime/ScriptGuard.h"

#include <csetjmp>
#include <cstdlib>
#include <mutex>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/runtime/FrameCleanup.h"

namespace {

struct GuardStack {
    sigjmp_buf records[ScriptGuardCapacity];
    const void* stackTop[ScriptGuardCapacity] = {};
    size_t cleanupFrames[ScriptGuardCapacity] = {};
    int64_t machineDepth[ScriptGuardCapacity] = {};    // the count of machine-code calls on entry
    size_t interpreterDepth[ScriptGuardCapacity] = {}; // the interpreter's calls on entry
    int32_t depth = -1;
};

thread_local GuardStack Guards;

std::recursive_mutex& ScriptLock() {
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

std::unique_lock<std::recursive_mutex> HoldScriptCalls() {
    return std::unique_lock<std::recursive_mutex>(ScriptLock());
}

// No object with a destructor lives in this frame across the call: a failure resumes here.
int64_t RunUnderScriptGuard(int64_t (*call)(void*), void* argument) {
    ScriptLock().lock();
    if (Guards.depth + 1 >= ScriptGuardCapacity) {
        QEL_LOG(LOG_ERROR, u"script call refused: calls nested deeper than %d", ScriptGuardCapacity);
        ScriptLock().unlock();
        return 0;
    }
    MirSession& session = MirSession::Get();
    const int32_t index = ++Guards.depth;
    Guards.stackTop[index] = __builtin_frame_address(0);
    Guards.cleanupFrames[index] = LiveCleanupFrames();
    Guards.machineDepth[index] = session.callDepth;
    Guards.interpreterDepth[index] = MIR_interp_depth(session.Context());
    if (sigsetjmp(Guards.records[index], 0) != 0) {
        // JumpToScriptGuard counted the calls the failure left out before it jumped.
        Guards.depth = index - 1;
        ScriptLock().unlock();
        return 0;
    }
    const int64_t result = call(argument);
    Guards.depth = index - 1;
    ScriptLock().unlock();
    return result;
}

void JumpToScriptGuard() {
    if (Guards.depth < 0) {
        QEL_LOG(LOG_ERROR, u"script failure outside any script call: stopping");
        std::abort();
    }
    // The frames the jump leaves are still intact here, below this one. Their calls are counted out
    // first: the destructors that the releases run have the depth the guard's caller had, not
    // that of the failing call, which may be at the limit.
    MirSession& session = MirSession::Get();
    session.callDepth = Guards.machineDepth[Guards.depth];
    MIR_interp_unwind(session.Context(), Guards.interpreterDepth[Guards.depth]);
    CleanUpFramesAbove(Guards.cleanupFrames[Guards.depth]);
    siglongjmp(Guards.records[Guards.depth], 1);
}

const void* ScriptStackTop() {
    return Guards.depth >= 0 ? Guards.stackTop[Guards.depth] : nullptr;
}

int32_t ScriptGuardDepth() {
    return Guards.depth;
}

void SetScriptInterpreterMode(bool interpret) {
    MirSession::Get().interpreterMode = interpret;
}

bool ScriptInterpreterMode() {
    return MirSession::Get().interpreterMode;
}
