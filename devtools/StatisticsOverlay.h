// StatisticsOverlay: the figures of PerformanceCounters drawn over the game while the
// developer console's statistics switch is on: frame time and memory header, the memory
// record chart, the video memory bar and the frame time graph.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"
#include "platform/wxString.h"

class GraphicsInterface;
class TFontManager;
namespace soundengine {
class TSoundInterface;
}

struct FrameGraphLine {
    wxPoint from, to;
    uint32_t color; // 0xBBGGRR
};

// Colour of the memory chart's record i; the six colours repeat.
uint32_t MemoryRecordColor(size_t index);
// The lines of the frame time graph: three for each completed row of the timing table.
void BuildFrameGraph(std::vector<FrameGraphLine>& lines);
// Frame-dependent numbers drawn as fixed texts, for screenshot comparisons.
void SetStatisticsOverlayFixedNumbers(bool fixed);
bool AreStatisticsOverlayNumbersFixed();
// The sound lines of a sound item: its name (the file as the system names it), volume, position and
// length, play flags and state.
wxString StatisticsSoundLine(const wxString& name, int32_t volume, int32_t positionMs, int32_t lengthMs,
                             bool playing, bool loop, int32_t state);
// The toolkit's default font from the system font "Arial" at 15 pixels in white, when no skin
// loaded it; a failed load is not tried again.
void LoadStatisticsOverlayFallbackFont();
// Sound null: no sound lines and a "Sounds" record of 0 bytes.
void DrawStatisticsOverlay(GraphicsInterface& renderer, TFontManager& fonts,
                           soundengine::TSoundInterface* sound);
