// Drawing the statistics overlay.
#include "devtools/StatisticsOverlay.h"

#include <lua.hpp>

#include "audio/sound/TSoundBase.h"
#include "audio/sound/TSoundItem.h"
#include "devtools/PerformanceCounters.h"
#include "devtools/SoundDataProvider.h"
#include "graphics/Matrix3.h"
#include "graphics/render/GraphicsInterface.h"
#include "gui/core/GuiFont.h"
#include "lua/LuaState.h"
#include "platform/ShownPath.h"
#include "platform/SystemFonts.h"
#include "platform/wxString.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TextAlignment.h"

namespace {

// As 0xBBGGRR the first entry is blue. The second and the last are the same colour, so records 1
// and 5 look alike.
constexpr uint32_t kRecordColors[] = {0xff0000, 0xffff00, 0x00ff00, 0x0000ff, 0x00ffff, 0xffff00};
// The y of the graph's zero line. Screen y grows downwards, so subtracting from it draws upwards.
constexpr int32_t kGraphBase = 960;
constexpr int64_t kOverlayMebibyte = 1 << 20;
constexpr double kOverlayDrawBuffers = double(kEstimatedDrawBufferBytes);
constexpr double kOverlayFrameBuffer = double(kEstimatedFrameBufferBytes);
bool g_fixedNumbers = false;
bool g_fallbackFontFailed = false;

// Draws with the font that is current in the manager, so DrawStatisticsOverlay selects one before
// any helper runs. Without a current font the text is skipped.
void OverlayText(TFontManager& fonts, const wxString& text, int32_t x, int32_t y) {
    if (TCFont* font = fonts.GetCurrentFont())
        font->DrawText(Matrix3::Identity(), text, TextAlignLeft, x, y, 1.0f, -1, false);
}

// The limits themselves belong to the better class: 20 ms is still green, 21 is yellow, 50 still
// yellow, 51 red and 401 pink.
uint32_t FrameColor(int32_t ms) {
    if (ms > 400) return 0x7f00ff;
    if (ms > 50) return 0x0000ff;
    if (ms > 20) return 0x00ffff;
    return 0x00ff00;
}

// Rounds towards zero, so anything under one mebibyte shows as 0.
int32_t Megabytes(int64_t bytes) {
    return int32_t(bytes / kOverlayMebibyte);
}

// One line per sound item; the bytes of their sound data.
int64_t DrawSoundLines(TFontManager& fonts, soundengine::TSoundInterface* sound) {
    auto* base = dynamic_cast<soundengine::TSoundBase*>(sound);
    if (!base) return 0;
    int64_t bytes = 0;
    int32_t row = 0;
    for (const auto& item : base->Items()) {
        if (!item) continue;
        // The row number advances only for items that are drawn, so an empty entry leaves no gap
        // in the 30-pixel rows.
        OverlayText(fonts,
                    StatisticsSoundLine(item->path, item->GetVolume(), item->GetOffset(), item->GetDuration(),
                                        item->IsPlaying(), item->IsLooping(), SoundSourceState(*item)),
                    400, 30 * row++);
        bytes += SoundDataBytes(*item);
    }
    return bytes;
}

// The memory records with the two of the moment (Lua, sounds) as a bar of the private bytes.
void DrawMemoryChart(GraphicsInterface& renderer, TFontManager& fonts, int32_t lineHeight,
                     double privateBytes, int64_t soundBytes) {
    renderer.FillRect(TRect(10, 40, 30, 500), 0xcccccc, 0.5f);
    // This is the shared list itself, not a copy. The two records added below must come off again
    // before returning, or the list would grow with each frame; an early return in between would
    // break that.
    std::vector<MemoryRecord>& records = MemoryRecords();
    lua_State* lua = GetLuaState();
    // LUA_GCCOUNT reports kilobytes, hence the factor 1024.
    records.push_back({lua ? int64_t(lua_gc(lua, LUA_GCCOUNT, 0)) * 1024 : 0, u"LUA"});
    records.push_back({soundBytes, u"Sounds"});
    int32_t offset = 0, labelRow = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        MemoryRecord& record = records[i];
        if (record.bytes < 0) record.bytes = 1;
        // A label sits beside the start of its block unless that would overlap the previous label;
        // then it moves one line below it. With 20-pixel lines, a first label at 40 pushes one
        // whose block starts at 45 down to 60.
        const int32_t y = offset + 40 - labelRow >= lineHeight ? offset + 40 : labelRow + lineHeight;
        labelRow = y;
        const uint32_t color = MemoryRecordColor(i);
        renderer.FillRect(TRect(45, y + 15, 15, 20), color, 1.0f);
        OverlayText(fonts, record.caption + wxString::Format(u" %dMB", Megabytes(record.bytes)), 60, y);
        // Also keeps the division below from a zero total, which is what fixed numbers pass in.
        // The labels are still drawn.
        if (privateBytes <= 0) continue; // no total: no chart
        const double share = double(record.bytes) / privateBytes;
        renderer.FillRect(TRect(10, offset + 40, 30, int32_t(share * 500)), color, 0.8f);
        // Blocks are scaled to 500 pixels but advance by 490. A first record with a quarter of the
        // total is 125 pixels high and moves the next block by 122.
        offset = int32_t(share * 490 + offset);
    }
    // Takes off the Lua and sound records added at the top, leaving the shared list with the
    // records it came with.
    records.resize(records.size() - 2);
}

void DrawVideoMemoryBar(GraphicsInterface& renderer, TFontManager& fonts, int32_t lineHeight) {
    const double total = double(EstimateVideoMemory());
    // Pixels per byte, with the full 500-pixel bar standing for the whole estimate, which has to
    // be above zero.
    const double scale = 500.0 / total;
    renderer.FillRect(TRect(460, 40, 30, 500), 0xcccccc, 0.5f);
    const double cached = double(renderer.GetCachedTextureBytes()),
                 used = double(renderer.GetUsedTextureBytes());
    renderer.FillRect(TRect(460, 40, 30, int32_t(cached * scale)), 0x0000ff, 0.5f);
    // Each block starts where the sum of those before it ends. If cached takes 100 pixels and used
    // 150, used starts at 140 and the draw buffers at 290.
    renderer.FillRect(TRect(460, int32_t(cached * scale + 40), 30, int32_t(used * scale)), 0x00ffff, 0.5f);
    renderer.FillRect(
        TRect(460, int32_t((cached + used) * scale + 40), 30, int32_t(scale * kOverlayDrawBuffers)), 0xff0000,
        0.5f);
    renderer.FillRect(TRect(460, int32_t((cached + used + kOverlayDrawBuffers) * scale + 40), 30,
                            int32_t(scale * kOverlayFrameBuffer)),
                      0x00ff00, 0.5f);
    OverlayText(fonts, wxString::Format(u"VRAM Bytes  %dMB", Megabytes(int64_t(total))), 490, 40);
    // The last two rows hold literal megabytes, while the blocks they describe are sized from the
    // constants at the top.
    const struct {
        const char16_t* label;
        int32_t megabytes;
        uint32_t color;
    } legend[] = {{u"Cached ", Megabytes(int64_t(cached)), 0x662db0},
                  {u"Used  ", Megabytes(int64_t(used)), 0x65acb1},
                  {u"Draw Buffers ", 9, 0xff0000},
                  {u"Framebuffer ", 7, 0x00ff00}};
    for (int32_t i = 0; i < 4; ++i) {
        // The legend starts two lines under the caption: with 20-pixel lines the rows are at 80,
        // 100, 120 and 140.
        const int32_t y = (i + 2) * lineHeight + 40;
        renderer.FillRect(TRect(495, y + 15, 10, 20), legend[i].color, 0.8f);
        OverlayText(fonts, wxString(legend[i].label) + wxString::Format(u" %dMB", legend[i].megabytes), 510,
                    y);
    }
}

} // namespace

uint32_t MemoryRecordColor(size_t index) {
    return kRecordColors[index % std::size(kRecordColors)];
}

void BuildFrameGraph(std::vector<FrameGraphLine>& lines) {
    // Stops two short of the current row number, so a number below 2 gives no lines. Lines are
    // appended to whatever the caller's vector already holds.
    for (int32_t row = 0; row <= GetFrameTimingRow() - 2; ++row) {
        const int32_t* slots = GetFrameTimingSlots(row);
        const int32_t x = 10 + row;
        lines.push_back({wxPoint(x, kGraphBase - slots[3]), wxPoint(x, kGraphBase), FrameColor(slots[3])});
        // Comes after the frame time line at the same x and so paints over its foot: with 25 in
        // slot 3 and 10 in slot 2, the lowest 10 pixels turn blue and the 15 above stay yellow.
        // Slot 0 hangs below the zero line.
        lines.push_back({wxPoint(x, kGraphBase - slots[2]), wxPoint(x, kGraphBase), 0xff0000});
        lines.push_back({wxPoint(x, kGraphBase + slots[0]), wxPoint(x, kGraphBase), 0xff0000});
    }
}

void SetStatisticsOverlayFixedNumbers(bool fixed) {
    g_fixedNumbers = fixed;
}

bool AreStatisticsOverlayNumbersFixed() {
    return g_fixedNumbers;
}

wxString StatisticsSoundLine(const wxString& name, int32_t volume, int32_t positionMs, int32_t lengthMs,
                             bool playing, bool loop, int32_t state) {
    // The words carry no leading space: a playing, looping item in state 2 ends in " true
    // loopPlays". A state outside 0 to 2 adds nothing, which also keeps the index in range.
    static const char16_t* const kStates[] = {u"Stopped", u"Pause", u"Plays"};
    return ToShownPath(name) + u" " + wxString::Format(u"%f %f %d %d", 0.0, double(volume), positionMs, lengthMs) + u" " +
           (playing ? u" true" : u"") + (loop ? u" loop" : u"") +
           (state >= 0 && state <= 2 ? kStates[state] : u"");
}

void LoadStatisticsOverlayFallbackFont() {
    // Without the toolkit's fonts (no inspector built yet) there is no default font to load.
    GuiFont* font = GetDefaultFont();
    if (!font || font->loaded || g_fallbackFontFailed) return;
    // The system fonts answer "Arial" with the nearest installed family (DejaVu Sans here).
    font->loaded = font->Load(GetSystemFontPath(u"Arial"), 15.0f);
    font->textColor = 0xFFFFFF;
    g_fallbackFontFailed = !font->loaded;
}

void DrawStatisticsOverlay(GraphicsInterface& renderer, TFontManager& fonts,
                           soundengine::TSoundInterface* sound) {
    // Has to precede the font count check, because it may load the first font there is.
    LoadStatisticsOverlayFallbackFont();
    if (fonts.GetFontCount() == 0) return;
    int32_t first = 0;
    fonts.SelectFontByIndex(first);
    const int32_t lineHeight = fonts.GetLineHeight();
    // Zero here also leaves the blocks out of the memory chart, since their heights depend on this
    // total.
    const uint64_t privateBytes = g_fixedNumbers ? 0 : GetPrivateBytes();
    const float average = g_fixedNumbers ? 0.0f : GetAverageFrameTime();

    renderer.FillRect(TRect(0, 0, 300, 30), 0x343434, 1.0f);
    OverlayText(fonts,
                wxString::Format(u"%.1f ms %dM %dM", double(average),
                                 Megabytes(int64_t(EstimateVideoMemory())), Megabytes(int64_t(privateBytes))),
                5, 0);
    // Runs before the memory chart, which shows the byte sum this returns as its "Sounds" record.
    const int64_t soundBytes = DrawSoundLines(fonts, sound);
    DrawMemoryChart(renderer, fonts, lineHeight, double(privateBytes), soundBytes);
    OverlayText(fonts, wxString::Format(u"Private Bytes  %dMB", Megabytes(int64_t(privateBytes))), 40,
                540 - 2 * lineHeight);
    DrawVideoMemoryBar(renderer, fonts, lineHeight);
    // The graph consists of measured times, which would differ from one screenshot to the next.
    if (g_fixedNumbers) return;
    std::vector<FrameGraphLine> graph;
    BuildFrameGraph(graph);
    renderer.BeginBatch();
    for (const FrameGraphLine& line : graph)
        renderer.DrawLine(line.from, line.to, line.color, 1.0f);
    renderer.FlushBatch();
}
