// Boxes: values held in script objects {box table, reference word, descriptor, value at 24}, made
// by "as object" and read back by "as T" and "is T". Reading a box of another type (or null, or
// an object that is no box) fails the script call with the null check.
#pragma once

// The method table every box points at.
const void* BoxClassTable();
// Enters "BoxInteger", "BoxFloat", "BoxDouble", "BoxString", "UnboxInteger", "UnboxFloat",
// "UnboxDouble", "PUnboxCast" and "UnboxCastCheck" into the runtime import table.
void RegisterBoxImports();
