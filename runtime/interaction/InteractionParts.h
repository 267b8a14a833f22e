// The action part that executes the saved object through the game's interaction handler.
#pragma once

class TInteractionHandler;

// Registers the part with the interpreter for this handler; null removes it.
void InstallInteractionParts(TInteractionHandler* handler);
