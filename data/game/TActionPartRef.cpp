// TActionPartRef: the if-block and integer-pair commands.
#include "data/game/TActionPartRef.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "platform/TMutex.h"

namespace {

// Plug-ins register while they load and the action runtime reads on the main thread; the lock
// keeps an editor worker's load from racing it.
TMutex& CustomLock() {
    static TMutex lock;
    return lock;
}

std::unordered_set<int32_t>& ConditionalCustomCommands() {
    static std::unordered_set<int32_t> commands;
    return commands;
}

} // namespace

void RegisterConditionalCustomCommand(int32_t command) {
    TMutexLock lock(CustomLock());
    ConditionalCustomCommands().insert(command);
}

void ClearConditionalCustomCommands() {
    TMutexLock lock(CustomLock());
    ConditionalCustomCommands().clear();
}

bool TActionPartRef::IsIfCommand(int32_t command) {
    static constexpr int32_t kIfCommands[] = {69,  79,  84,  92,  95,  103, 122, 123,
                                              140, 160, 161, 163, 171, 177, 178};
    if (command >= kFirstCustomPart) {
        TMutexLock lock(CustomLock());
        return ConditionalCustomCommands().count(command) != 0;
    }
    return std::find(std::begin(kIfCommands), std::end(kIfCommands), command) != std::end(kIfCommands);
}

bool TActionPartRef::IsIntPairCommand(int32_t command) {
    return command == 24 || command == 59 || command == 72 || command == 166;
}
