// The waveform cache: loading peaks, building columns, recording and replaying the lines.
#include "editor/controls/WaveformData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "audio/engine/SharedWaveformSummary.h"
#include "audio/engine/WaveformSummary.h"

namespace {

constexpr uint32_t kGridColor = 0xFFFFFF;

// Red in the low byte, as the toolkit's graphics take colours.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    // The first argument lands in the lowest byte: Rgb(100, 255, 127) gives 0x7FFF64.
    return r | g << 8 | b << 16;
}

} // namespace

// Blocks until the shared read is done; an empty path leaves nothing requested, so Collect then
// answers false.
bool WaveformData::Load(const wxString& path) {
    Request(path);
    if (requested) requested->Wait();
    return Collect();
}

void WaveformData::Request(const wxString& path) {
    peaks.clear();
    loudness.clear();
    columns.clear();
    dirty = true;
    // No zoom builds any column: the next draw builds them.
    lastZoom = 0;
    // Every view and clip of the file shares one read of it.
    requested = path.IsEmpty() ? nullptr : RequestWaveformSummary(path);
}

bool WaveformData::Waiting() const {
    // False also when nothing is requested, so it does not by itself mean that peaks are there.
    return requested && !requested->Ready();
}

bool WaveformData::Collect() {
    if (!requested || !requested->Ready()) return false;
    // Moving the pointer out lets a request be collected once: later calls answer false until the
    // next Request, even after a failed read.
    const std::shared_ptr<const SharedWaveformSummary> summary = std::move(requested);
    if (!summary->read) return false;
    peaks = summary->peaks;
    loudness.reserve(summary->levels.size());
    // Levels are unsigned 16-bit: 40000 is stored as 32767, where a plain cast would turn it
    // negative.
    for (uint16_t level : summary->levels)
        loudness.push_back(int16_t(std::min<uint16_t>(level, std::numeric_limits<int16_t>::max())));
    sampleRate = summary->sampleRate;
    channels = summary->channels;
    lengthMs = int32_t(std::clamp<int64_t>(summary->duration, 0, std::numeric_limits<int32_t>::max()));
    dirty = true;
    return true;
}

double WaveformData::EntriesPerSecond() const {
    return std::max(sampleRate, 0) / WaveformFramesPerPeak(channels);
}

void WaveformData::BuildColumns(int32_t first, int32_t last, int32_t offset) {
    columns.clear();
    const double width = zoom;
    // Counted in 64 bits so that last + 1 cannot overflow. With zoom 4 and offset 10, column 3
    // starts at e = 22 and covers peaks 22 to 25 and loudness entries 11 and 12.
    for (int64_t c = first; c <= int64_t(last) + 1; ++c) {
        const double e = double(c) * width + offset;
        // Starting from 0 keeps the zero level inside the column's range, even when its samples
        // all lie on one side.
        int32_t low = 0, high = 0;
        for (int64_t i = std::max<int64_t>(int64_t(e), 0); double(i) < e + width && i < int64_t(peaks.size()); ++i) {
            high = std::max<int32_t>(high, peaks[size_t(i)]);
            low = std::min<int32_t>(low, peaks[size_t(i)]);
        }
        const int64_t h = int64_t(e * 0.5);
        if (h < 0 || h >= int64_t(loudness.size())) return;
        int64_t sum = 0, count = 0;
        for (int64_t i = h; double(i) < (e + width) * 0.5 && i < int64_t(loudness.size()); ++i, ++count)
            sum += loudness[size_t(i)];
        // Keeps a zero count out of the division below, as with zoom 0 and an even offset.
        if (count == 0) return;
        columns.push_back({int32_t(sum / count), low / 2, high / 2});
    }
}

int32_t WaveformData::TimeAtColumn(int32_t column) const {
    if (sampleRate <= 0) return 0;
    const double frames = double(column) * zoom * WaveformFramesPerPeak(channels);
    // Clamped before the cast, since converting a double outside the int32_t range is undefined.
    return int32_t(std::clamp(frames * 1000 / sampleRate, 0.0, double(std::numeric_limits<int32_t>::max())));
}

void WaveformData::RecordLines(int32_t count, int32_t height, bool withGrid) {
    gridLines.clear();
    waveLines.clear();
    // Both must be positive: a step of 0 would never reach 10 by doubling. A step of 3 becomes 12,
    // one line per four seconds.
    if (withGrid && zoom > 0 && sampleRate > 0) {
        // Pixels per second of sound.
        double step = EntriesPerSecond() / double(zoom);
        while (step < 10)
            step *= 2;
        for (double t = 0; t <= count; t += step)
            gridLines.push_back({int32_t(t), 0, int32_t(t), height, kGridColor});
    }
    const int32_t centre = height / 2;
    const double unit = height * 0.004;
    const uint32_t peakColor = grey ? Rgb(100, 100, 100) : Rgb(0, 100, 0);
    const uint32_t levelColor = grey ? Rgb(170, 170, 170) : Rgb(100, 255, 127);
    for (int32_t i = 0; i <= count && size_t(i) < columns.size(); ++i) {
        const WaveformColumn& column = columns[size_t(i)];
        // With height 200, centre is 100 and unit 0.8: a minimum of -5000 gives 60, and a maximum
        // of 16000 gives 228, cut to 200.
        const int32_t low = std::max(int32_t(centre + (column.minimum / 100) * unit), 0);
        const int32_t high = std::min(int32_t(centre + (column.maximum / 100) * unit), height);
        waveLines.push_back({i, low, i, high, peakColor});
        const int32_t a = std::max(std::min(int32_t(column.loudness * unit), centre), 0);
        waveLines.push_back({i, centre + a, i, centre - a, levelColor});
    }
}

void WaveformData::Draw(int32_t x, int32_t y, int32_t width, int32_t height, bool grid, int32_t offset) {
    if (zoom != lastZoom || (x != lastStartX && x < 0) || width != lastWidth || offset != lastOffset) {
        // With x at -30 and width 200 this asks for columns 30 to 201; count below is then 170,
        // and columns[0] is drawn at the left edge.
        BuildColumns(x < 0 ? -x : 0, width, offset);
        lastZoom = zoom;
        lastStartX = x;
        lastWidth = width;
        lastOffset = offset;
        dirty = true;
    }
    const int32_t count = x < 0 ? width + x : width;
    if (dirty) {
        RecordLines(count, height, grid);
        dirty = false;
    }
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics || columns.empty()) return;
    GuiDrawOrigin& origin = DrawOrigin();
    // DrawOrigin hands out a reference, so the move below changes the origin in place until the
    // last line puts it back; the early return above comes before the move.
    const GuiDrawOrigin saved = origin;
    origin.x += float(std::max(x, 0));
    origin.y += float(y);
    // The lines are recorded relative to the moved origin.
    auto shifted = [&](std::vector<GuiLineSegment> lines) {
        for (GuiLineSegment& line : lines) {
            line.x1 += int32_t(origin.x), line.x2 += int32_t(origin.x);
            line.y1 += int32_t(origin.y), line.y2 += int32_t(origin.y);
        }
        return lines;
    };
    if (!gridLines.empty()) {
        const auto lines = shifted(gridLines);
        graphics->DrawLines(lines.data(), int32_t(lines.size()), 0.2f);
    }
    const auto lines = shifted(waveLines);
    graphics->DrawLines(lines.data(), int32_t(lines.size()), 1);
    origin = saved;
}
