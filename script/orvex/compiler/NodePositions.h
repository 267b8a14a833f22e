// The node-position registry: the name nodes of the last analysis by their first token index,
// for the language service, which empties it before it starts a new analysis.
#pragma once

#include <cstdint>

#include "script/orvex/compiler/IntKeyedNodeMap.h"

IntKeyedNodeMap& NodePositions();
// Inserts, or replaces the node of a token index already registered.
void RegisterNodePosition(int32_t firstToken, INode* node);
