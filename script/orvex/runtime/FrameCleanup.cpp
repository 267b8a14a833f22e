#include "script/orvex/runtime/FrameCleanup.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

struct CleanupFrame {
    char* frame;
    const int32_t* list;
};

// Script code runs under one lock; the frames of each thread's calls are its own. Entering and
// leaving are on every call of such a function: they move the top, and the storage grows apart.
struct CleanupStack {
    CleanupFrame* top = nullptr; // one past the innermost frame
    CleanupFrame* limit = nullptr;
    std::vector<CleanupFrame> storage;

    size_t Size() const { return static_cast<size_t>(top - storage.data()); }
};
thread_local CleanupStack CleanupFrames;

[[gnu::noinline]] void GrowCleanupFrames(CleanupStack& frames) {
    const size_t used = frames.Size();
    frames.storage.resize(std::max<size_t>(64, frames.storage.size() * 2));
    frames.top = frames.storage.data() + used;
    frames.limit = frames.storage.data() + frames.storage.size();
}

void EnterCleanupFrame(char* frame, const int32_t* list) {
    CleanupStack& frames = CleanupFrames;
    if (frames.top == frames.limit) GrowCleanupFrames(frames);
    *frames.top++ = CleanupFrame{frame, list};
}

void LeaveCleanupFrame() {
    --CleanupFrames.top;
}

} // namespace

size_t LiveCleanupFrames() {
    return CleanupFrames.Size();
}

void CleanUpFramesAbove(size_t mark) {
    while (CleanupFrames.Size() > mark) {
        // Taken off first: a destructor run by a release may fail and clean up again.
        const CleanupFrame top = *--CleanupFrames.top;
        const int32_t* entry = top.list;
        for (; *entry >= 0; ++entry)
            reinterpret_cast<ScriptString*>(top.frame + *entry)->Clear();
        for (++entry; *entry >= 0; ++entry) {
            void* object;
            char* slot = top.frame + *entry / 4;
            std::memcpy(&object, slot, sizeof object);
            std::memset(slot, 0, sizeof object);
            if (*entry % 4 == 1)
                ReleaseWeakScriptObject(object);
            else if (*entry % 4 == 2)
                AbandonScriptObject(object);
            else
                ReleaseScriptObject(object);
        }
        // Built-in values: the offset, then the release native's address in two halves.
        for (++entry; *entry >= 0; entry += 3) {
            const uint64_t bits =
                uint64_t{static_cast<uint32_t>(entry[1])} | uint64_t{static_cast<uint32_t>(entry[2])} << 32;
            reinterpret_cast<StructReleaseFunction>(bits)(top.frame + *entry);
        }
    }
}

void RegisterFrameCleanupImports() {
    MirSession& session = MirSession::Get();
    session.SetRuntimeImport("frame::Enter", reinterpret_cast<void*>(&EnterCleanupFrame));
    session.SetRuntimeImport("frame::Leave", reinterpret_cast<void*>(&LeaveCleanupFrame));
}
