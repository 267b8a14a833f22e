// WriteGameUnit: a game's unit made from Orvex source, as the editor stores it in a block
// container: an action part's body (a statement list) or classes, parsed only, since the built-in
// library it names is the game's and the game's load checks it. The unit tool writes it, and a
// build makes it for a part whose stored unit is missing.
#pragma once

#include <string>

class CheckContext;

// "#" and the Base64 text of the unit with its token table; false with the syntax errors in the
// context's diagnostics, or for a tree the format cannot hold (logged).
bool WriteGameUnit(const std::string& source, bool body, CheckContext& context, std::string& unit);
