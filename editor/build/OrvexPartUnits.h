// CompileOrvexPartsWithoutUnit: an Orvex action part (If Orvex, Exec Orvex) saved by an editor
// that did not yet store its body's unit has its source but an empty unit, which the player
// would take as no code at all (an If Orvex always true). The build makes the missing units
// from the sources, so that the game runs as the parts' texts say.
#pragma once

class TQuelvarine;

// A body with syntax errors keeps its empty unit; stored units are never replaced.
void CompileOrvexPartsWithoutUnit(TQuelvarine& game);
