// PlayerLanguages: the languages a game starts in. The text language is the one named by the
// player (the -lang option, else config.ini's LANGUAGE), else the game's standard language; the
// speech language is the game's speech language (none: speech follows the text language).
#pragma once

#include "platform/wxString.h"

class TQuelvarine;

// A name the game does not know is logged and the standard language is used.
void SelectStartLanguages(TQuelvarine& game, const wxString& requested);
