// TActionPartRef: the handle to an ActionParts object and the rules on command numbers, with
// the process-wide set of custom commands that open an if-block.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class TActionPartRef : public TQelObjRef {
public:
    TActionPartRef() = default;
    TActionPartRef(const TQelObjRef& actionPart) : TQelObjRef(actionPart) {}

    // Whether the command opens an if-block: the built-in ones and the registered custom ones.
    static bool IsIfCommand(int32_t command);
    // Whether the command binds the pair ActionPartInt and ActionPartAltInt.
    static bool IsIntPairCommand(int32_t command);
};

// The id of a game's first custom action part; the game's list of custom part names numbers
// the others from it.
constexpr int32_t kFirstCustomPart = 1000;

// Custom action parts (ids 1000 and above) registered as conditional open if-blocks.
void RegisterConditionalCustomCommand(int32_t command);
void ClearConditionalCustomCommands();
