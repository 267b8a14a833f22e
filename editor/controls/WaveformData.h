// WaveformData: the cached waveform of one sound file. The peak reader gives a highest and a
// lowest sample per block and one loudness per pair (WaveformFramesPerPeak: the frames of an
// entry for the file's channel count); columns of the view summarise
// `zoom` peak entries each and are kept until zoom, start, width or offset change, and their
// lines are kept until the columns are rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/skin/GuiDrawing.h"
#include "platform/wxString.h"

class SharedWaveformSummary;

struct WaveformColumn {
    int32_t loudness = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

class WaveformData {
public:
    // The file's peaks, read once for every view of the file (it waits for that read); false
    // (and empty lists) when it cannot be read.
    bool Load(const wxString& path);
    // Asks for the file's peaks without waiting: the lists stay empty until Collect finds the
    // summary read.
    void Request(const wxString& path);
    // Takes the asked-for peaks once the summary worker is done with them; true when the file
    // was read. False, and nothing taken, while Waiting.
    bool Collect();
    bool Waiting() const;
    // Peak entries per second of sound: the peak reader's frames per entry at the file's rate.
    double EntriesPerSecond() const;
    // Columns first..last+1 from the given entry offset; stops at the end of the loudness.
    void BuildColumns(int32_t first, int32_t last, int32_t offset);
    // Draws at (x, y) relative to the component being drawn; a negative x scrolls.
    void Draw(int32_t x, int32_t y, int32_t width, int32_t height, bool grid, int32_t offset);
    // Milliseconds of sound at the start of a column; 0 before the start and without a rate.
    int32_t TimeAtColumn(int32_t column) const;

    bool dirty = true;
    int32_t lastStartX = 0;
    int32_t lastWidth = 0;
    int32_t sampleRate = 1000;
    int32_t channels = 1;
    int32_t lengthMs = 0;
    int32_t lastOffset = 0;
    float zoom = 1;
    float lastZoom = 0;
    std::vector<int16_t> peaks;
    std::vector<int16_t> loudness;
    std::vector<WaveformColumn> columns;
    bool grey = false;

private:
    std::shared_ptr<const SharedWaveformSummary> requested;
    void RecordLines(int32_t count, int32_t height, bool withGrid);
    std::vector<GuiLineSegment> gridLines;
    std::vector<GuiLineSegment> waveLines;
};
