// StateMachineInfo: what the lowering of a suspending function records, shared by the function
// and the dispatch method of its state-machine class.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/orvex/compiler/INode.h"

class BlockNode;
class bpParam;
class ClassDef;
class VarDefNode;

struct StateMachineInfo {
    uint8_t needsDispatchLoop = 0; // a lowered loop, switch, if or foreach: dispatch in an endless loop
    std::vector<VarDefNode*> liftedLocals; // definitions turned into fields, loop variables too
    int32_t currentState = -1;             // the block that receives statements now
    std::vector<BlockNode*> stateBlocks;   // by state number; the dispatch switch owns them
    std::vector<bpParam*> capturedParams;
    std::vector<VarDefNode*> loopVariables;
    ClassDef* machineClass = nullptr;
    ClassDef* enumerableClass = nullptr;                  // only for an Enumerable of T
    std::vector<std::unique_ptr<INode>> ownedDefinitions; // the lifted definitions and loop variables
};
