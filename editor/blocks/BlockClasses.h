// The classes compiled from the block code stored in the open project (its block containers),
// which the editor's component panels and checks find among the game's script classes.
#pragma once

class TQuelvarine;

// Drops the classes compiled before, with the process-wide handlers and text hooks that may hold
// their functions (the plug-ins add theirs again as they load), and compiles the project's block
// containers again; the number of units compiled.
int RebuildBlockClasses(TQuelvarine& project);
// Drops them (the editor closes).
void ReleaseBlockClasses();
