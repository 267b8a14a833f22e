// Connections between block pins. Each is recorded twice, as an output connection at the
// source and an input connection at the target; every change writes both blocks back inside
// one write group, so that one user action is one undo step. An execution output and a data
// input take one connection each; joining a pin of type any to a typed pin gives the block
// that type where its kind allows it.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

class BlockEditor;
class BlocksEditor;
class FunctionDef;
struct BlockPin;

// Pin codes: input pin i is i, output pin i is 1000 + i. One pin must be an output and the
// other an input, in either order; false (nothing changed) otherwise, or for a pin that the
// block does not have.
bool ConnectPins(BlockEditor& a, int32_t pinA, BlockEditor& b, int32_t pinB);
// The connections of one pin to the peer (every peer when the handle is empty); alsoPeer
// removes the peer's mirror records too.
void DisconnectPin(BlockEditor& block, int32_t pin, const TQelObjRef& peer, bool alsoPeer);
// Every connection of the block, with the mirrors at its peers; optionally its defaults too.
void DisconnectAll(BlockEditor& block, bool clearDefaults);
// DisconnectAll with the defaults of every selected block, as one undo step.
void DisconnectSelected(BlocksEditor& canvas);
// After a load: drops connections to blocks that are gone, to the block itself, on pins that
// do not exist, without a mirror, or repeated; when any was dropped every block is written back,
// unless the command queue holds steps to redo.
void ValidateConnections(BlocksEditor& canvas);
// The function that turns a value of the source pin's type into the target pin's: ToString
// for a string target, else a one-parameter constructor of the target's class; null for none.
FunctionDef* FindConversionFunction(const BlockPin& source, const BlockPin& target);
