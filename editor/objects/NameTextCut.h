// NameTextCut: the beginning of a text that names an object after it.
#pragma once

#include <cstddef>

#include "platform/wxString.h"

// The text when it has at most limit UTF-16 units, else its first limit - 3 units and "...",
// one unit fewer where the cut would split a surrogate pair.
wxString CutNameText(const wxString& text, size_t limit);
