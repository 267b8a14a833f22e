// GameKeyActions: the game's own answer to a key that no console or script handler took. A
// key press while a cutscene runs is Escape's: it skips the cutscene. Otherwise every action
// of the game's key actions (GameActions) whose execution type holds the pressed key's code is
// started, in their stored order.
#pragma once

struct TKeyEvent;

// Works on the game of the installed action services; true when the key did something.
bool RunGameKeyActions(const TKeyEvent& event);
