// StatisticsOverlay: the figures of PerformanceCounters drawn over the game while the
// developer console's statistics switch is on: frame time and memory header, the memory
// record chart, the video memory bar and the frame time graph.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

class GraphicsInterface;
class TFontManager;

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
void DrawStatisticsOverlay(GraphicsInterface& renderer, TFontManager& fonts);
