// PrefixReplacement: what the relocate and rename dialogs share: the longest common start of
// a set of texts (cut at a character boundary), the replacement of a text's start, and the
// running of a set of command strings as one undo step.
#pragma once

#include <string>
#include <vector>

#include "platform/wxString.h"

// The first text, cut at the first byte where a later text differs from it (never to
// nothing: a text whose first byte differs leaves it as it is).
std::string ProposeCommonPrefix(const std::vector<std::string>& texts);
// A text that starts with the search text gets that start replaced; an empty search text
// puts the replacement in front of every text.
std::string ReplacePrefix(const std::string& text, const std::string& search, const std::string& replace);
// Marks 1, 0, ..., 2 around the commands (one command alone runs with mark 0); false when one
// of them fails (the rest still run, so the group is closed).
bool RunAsOneUndoStep(const std::vector<wxString>& commands, const wxString& label);
