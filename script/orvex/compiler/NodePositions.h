// The node-position registry: the latest checked variable reference per first token index,
// for the language service, which empties it when it starts a new analysis. Not owning.
#pragma once

#include <cstdint>

#include "script/orvex/compiler/IntKeyedNodeMap.h"

IntKeyedNodeMap& NodePositions();
void RegisterNodePosition(int32_t firstToken, INode* node);
