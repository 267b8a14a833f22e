// The process-wide node-position registry.
#include "script/orvex/compiler/NodePositions.h"

// Built on first call; every later call returns the same map.
IntKeyedNodeMap& NodePositions() {
    static IntKeyedNodeMap map;
    return map;
}

void RegisterNodePosition(int32_t firstToken, INode* node) { NodePositions().Set(firstToken, node); }
