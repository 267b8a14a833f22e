// The classes, enums and events that the game's block containers declare, for the choosers,
// the pins and the compile: declared from the declaration blocks and replaced by the stored
// compiled definitions of each container, then their members declared. Rebuilt before every
// load of a container (which leaves itself and a block being removed out) and when the blocks
// workspace is left; while none of the stored blocks and units it read has changed, a rebuild
// keeps the tables as they are, so an edit inside one container rebuilds nothing; reloading the
// game's units drops them.
// Names that the game's compiled classes do not hold are also entered among them, so that block
// pins resolve against the blocks' own classes.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "script/orvex/compiler/SymbolMap.h"

class ClassDef;
class EnumDef;
class FunctionDef;

SymbolMap<ClassDef*>& BlockClassTable();
SymbolMap<EnumDef*>& BlockEnumTable();
// Event functions, members of their owner classes.
const std::vector<FunctionDef*>& BlockEventFunctions();
// Top-level functions of the stored units.
const std::vector<FunctionDef*>& BlockGlobalFunctions();

void RebuildBlockSymbols(const TQelObjRef& excludedBlock, const TQelObjRef& excludedContainer);
// Empties the tables (the project closes).
void ReleaseBlockSymbols();
// Counts the times the tables were freed: records that point into them (the choosers') are
// stale once it moves.
uint64_t BlockSymbolsGeneration();
