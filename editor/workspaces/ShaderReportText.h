// The shader compiler's instruction reports as the shaders workspace shows them: the frame
// cut off, comments removed, and the <font color="#rrggbb"> tags turned into colour runs.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/HighlightSpan.h"

struct ColouredReport {
    std::string text;
    // In text order, never overlapping; colours packed with red in the lowest byte.
    std::vector<HighlightSpan> runs;
};

// Drops the first 29 characters, and the last 5 when the report is longer than 33. A
// report too short to carry the frame is returned whole.
std::string CutShaderReport(const std::string& report);
// Removes every "<!--...-->" comment whose body holds no '-'.
std::string RemoveReportComments(const std::string& report);
// Tags are copied out; a tag with fewer than six digits takes zeros for the missing ones, and
// a close without an open tag only ends the open run.
ColouredReport ParseColouredReport(const std::string& report);
// Cut, comments removed and coloured, as the report editors show it.
ColouredReport PrepareShaderReport(const std::string& report);
