// The classes compiled from the block code stored in the open project (its block containers),
// which the editor's component panels and checks find among the game's script classes.
#pragma once

class TQuelvarine;

// Drops the classes compiled before and compiles the project's block containers again; the
// number of units compiled.
int RebuildBlockClasses(TQuelvarine& project);
// Drops them (the editor closes).
void ReleaseBlockClasses();
