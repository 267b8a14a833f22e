// Boxes: values held in script objects {box table, reference word, descriptor, value at 24}, made
// by "as object" and read back by "as T" and "is T". Reading a box of another type (or null, or
// an object that is no box) fails the script call with the null check.
#pragma once

// The method table every box points at.
const void* BoxClassTable();
// Enters "BoxInteger", "BoxFloat", "BoxDouble", "BoxString", "BoxStruct", "UnboxInteger",
// "UnboxFloat", "UnboxDouble", "PUnboxCast", "UnboxStruct" and "UnboxCastCheck" into the runtime
// import table. A struct is copied into and out of its box by generated code (its Clone).
void RegisterBoxImports();
