// Fuzz step of the object-path parser: any text parses or is refused, and a parsed filter's
// text form parses back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/TQelObjFilter.h"
#include "platform/MessageLog.h"

void FuzzObjectPathFilter(const uint8_t* data, size_t size) {
    static TQuelvarineGame* game = [] {
        SetLogLevel(-1);
        return new TQuelvarineGame();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    TQelObjFilter filter;
    if (!filter.InitPathFromString(game, text)) return;
    const std::string written = filter.ToString().ToUtf8();
    TQelObjFilter again;
    if (!again.InitPathFromString(game, written) || again.ToString().ToUtf8() != written) std::abort();
}
