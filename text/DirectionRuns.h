// Cutting a TrueType text into runs of one writing direction: Arabic runs are shaped right to
// left, the rest laid out unit by unit. A small fixed rule set, not a full bidi algorithm.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

struct TDirectionRun {
    wxString text;
    // 1 right-to-left, 0 left-to-right, -1 no strong character seen.
    int32_t direction = -1;
};

std::vector<TDirectionRun> SplitDirectionRuns(const wxString& text);
