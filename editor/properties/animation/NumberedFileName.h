// NumberedFileName: how a picture file name is taken apart into the text before and after its
// last run of digits, and how the number of another file of the same sequence is read.
#pragma once

#include <optional>

#include "platform/wxString.h"

// Appends the text before the last run of "0123456789" to prefix and the text after it to
// suffix. False, outputs unchanged, for an empty name, a name without digit, or a name of 1024
// characters or more.
bool SplitNumberedFileName(const wxString& name, wxString& prefix, wxString& suffix);

// The number of a name that starts with the prefix and ends with the suffix (letter case
// ignored, both matched as plain text): after the prefix come optional blanks, an optional
// sign and at least one digit, read up to the first non-digit ("walk_12b.png" gives 12) and
// clamped to the int range. None when the name does not fit or holds no number there.
std::optional<int> ReadSequenceNumber(const wxString& name, const wxString& prefix, const wxString& suffix);
