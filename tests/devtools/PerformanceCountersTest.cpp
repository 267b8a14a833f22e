// The player's self-measurements: the frame average, memory stages and their records, the
// video memory estimate, the frame timing table and its graph, the processor meter and the
// memory chart's colours.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "devtools/PerformanceCounters.h"
#include "devtools/StatisticsOverlay.h"
#include "graphics/render/TTexturePage.h"
#include "gui/core/GuiFont.h"
#include "platform/SystemFonts.h"
#include "tests/gui/core/GuiTestSupport.h"

namespace {

class PerformanceCountersTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPerformanceCounters(); }
    void TearDown() override { ResetPerformanceCounters(); }
};

constexpr int64_t kMiB = 1 << 20;

} // namespace

TEST_F(PerformanceCountersTest, FramesOf16MsAreAveragedOnceTheWindowPasses500Ms) {
    for (int32_t frame = 1; frame <= 31; ++frame)
        AddFrameTime(16);
    EXPECT_EQ(GetAverageFrameTime(), 0.0f); // 496 ms: the window is still open
    AddFrameTime(16);
    EXPECT_FLOAT_EQ(GetAverageFrameTime(), 16.0f);
    EXPECT_EQ(GetLastFrameTime(), 16);
    // A new window starts empty.
    for (int32_t frame = 0; frame < 10; ++frame)
        AddFrameTime(60);
    EXPECT_FLOAT_EQ(GetAverageFrameTime(), 60.0f);
}

TEST_F(PerformanceCountersTest, StagesOfAtLeastOneMebibyteLeaveRecords) {
    BeginMemoryCheckpoint(u"Light Map Block");
    LogMemoryUsage(); // nothing allocated in between
    EXPECT_TRUE(MemoryRecords().empty());
    EXPECT_EQ(GetOpenCheckpointCaption(), u"After Light Map Block");

    // The next stage takes 5 GiB: more than 32 bits hold.
    const uint64_t base = GetPrivateBytes();
    LogMemoryUsageAt(base);
    MemoryRecords().clear();
    LogMemoryUsageAt(base + 5 * (uint64_t(1) << 30));
    ASSERT_EQ(MemoryRecords().size(), 1u);
    EXPECT_EQ(MemoryRecords()[0].bytes, 5 * (int64_t(1) << 30));
    EXPECT_EQ(MemoryRecords()[0].caption, u"After After Light Map Block");
    // Shrinking by 5 GiB is recorded too; by less than 1 MiB not.
    LogMemoryUsageAt(base);
    LogMemoryUsageAt(base - kMiB + 1);
    ASSERT_EQ(MemoryRecords().size(), 2u);
    EXPECT_EQ(MemoryRecords()[1].bytes, -5 * (int64_t(1) << 30));

    AccumulateMemoryRecord(u"Sounds", 10);
    AccumulateMemoryRecord(u"Sounds", 5);
    ASSERT_EQ(MemoryRecords().size(), 3u);
    EXPECT_EQ(MemoryRecords()[2].bytes, 15);
}

TEST_F(PerformanceCountersTest, VideoMemoryWithoutTexturesIsTheBuffersAlone) {
    ASSERT_TRUE(TexturePages().empty());
    EXPECT_EQ(EstimateVideoMemory(), 18294400u);
    EXPECT_EQ(EstimateVideoMemory() >> 20, 17u);
    // A page with its size counts its texels plus 256; one without stored size does not.
    TexturePages().resize(2);
    TexturePages()[0].width = TexturePages()[0].height = 16;
    TexturePages()[0].bytesPerTexel = 4;
    TexturePages()[0].sizeBytes = 1024;
    TexturePages()[1].width = TexturePages()[1].height = 16;
    TexturePages()[1].bytesPerTexel = 4;
    EXPECT_EQ(EstimateVideoMemory(), 18294400u + 16 * 16 * 4 + 256);
    TexturePages().clear();
}

TEST_F(PerformanceCountersTest, TheTimingTableKeepsItsLast300RowsWhenFull) {
    for (int32_t frame = 0; frame < kFrameTimingRows; ++frame) {
        RecordFrameTimestampAt(3, uint32_t(frame * 16));
        FinishFrameTimestampAt(3, uint32_t(frame * 16 + frame % 500));
    }
    EXPECT_EQ(GetFrameTimingRow(), 300);
    // Row 0 is the old row 900.
    EXPECT_EQ(GetFrameTimingSlots(0)[3], 900 % 500);
    EXPECT_EQ(GetFrameTimingSlots(299)[3], 1199 % 500);
    EXPECT_EQ(GetFrameTimingSlots(300)[3], 0);
    std::vector<FrameGraphLine> lines;
    BuildFrameGraph(lines);
    ASSERT_EQ(lines.size(), 299u * 3);
    // Coloured by the frame's duration.
    EXPECT_EQ(lines[0].color, 0x0000ffu);      // 400 ms: above 50, not above 400
    EXPECT_EQ(lines[3 * 99].color, 0x7f00ffu); // 499 ms
    EXPECT_EQ(lines[0].from, wxPoint(10, 960 - 400));
    EXPECT_EQ(lines[3 * 100].color, 0x00ff00u); // frame 1000: 0 ms
}

TEST_F(PerformanceCountersTest, TheProcessorMeterNeedsTwoSamples) {
    EXPECT_EQ(GetProcessCpuUsage(), -1.0f);
    volatile uint64_t spin = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until)
        spin = spin + 1;
    const float percent = GetProcessCpuUsage();
    EXPECT_GE(percent, 0.0f);
    EXPECT_LE(percent, 100.0f);
    // Asked from two threads at once, both get a figure.
    float other = -2.0f;
    std::thread second([&] { other = GetProcessCpuUsage(); });
    const float mine = GetProcessCpuUsage();
    second.join();
    EXPECT_GE(other, 0.0f);
    EXPECT_GE(mine, 0.0f);
}

TEST_F(PerformanceCountersTest, PrivateBytesGrowWithTouchedMemory) {
    const uint64_t before = GetPrivateBytes();
    EXPECT_GT(before, 0u);
    std::vector<char> block(64 * kMiB, 1);
    EXPECT_GE(GetPrivateBytes(), before + 32 * kMiB);
}

TEST_F(PerformanceCountersTest, TheSeventhRecordTakesTheFirstColourAgain) {
    EXPECT_EQ(MemoryRecordColor(0), 0xff0000u);
    EXPECT_EQ(MemoryRecordColor(5), 0xffff00u);
    EXPECT_EQ(MemoryRecordColor(6), MemoryRecordColor(0));
    EXPECT_EQ(MemoryRecordColor(13), MemoryRecordColor(1));
}

// Numbers as the engine's wide formatting writes them: zero as "0", whole numbers with one decimal;
// the name in the system's path form.
TEST_F(PerformanceCountersTest, SoundLinesShowVolumePositionFlagsAndTheSourceState) {
    const struct {
        const char16_t* name;
        int32_t volume, position, length;
        bool playing, loop;
        int32_t state;
        const char* line;
    } rows[] = {
        {u"door.ogg", 80, 1500, 3000, true, true, 2, "door.ogg 0 80.0 1500 3000  true loopPlays"},
        {u"rain.ogg", 100, 0, 2000, false, false, 1, "rain.ogg 0 100.0 0 2000 Pause"},
        {u"wind.ogg", 0, -1, -1, false, true, 0, "wind.ogg 0 0 -1 -1  loopStopped"},
        {u"odd.ogg", 5, 1, 2, false, false, 7, "odd.ogg 0 5.0 1 2 "},
        // A person reads the sound's file as the system names it.
        {u"sounds\\theme.ogg", 100, 0, 2000, true, true, 2, "sounds/theme.ogg 0 100.0 0 2000  true loopPlays"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StatisticsSoundLine(row.name, row.volume, row.position, row.length, row.playing, row.loop,
                                      row.state)
                      .ToUtf8(),
                  row.line);
}

// Without a skin's font the overlay loads the toolkit's default font from the system's "Arial"
// (DejaVu Sans on this system) once; a loaded font is left as it is.
TEST_F(PerformanceCountersTest, TheOverlayLoadsTheDefaultFontFromArialWhenNoSkinDid) {
    FakeFontLog& fonts = InstallFakeFonts();
    GuiFont* font = GetDefaultFont();
    ASSERT_NE(font, nullptr);
    const bool wasLoaded = font->loaded;
    const wxString arial = GetSystemFontPath(u"Arial");
    ASSERT_TRUE(arial.Contains(u"DejaVuSans")) << arial.ToUtf8();
    font->loaded = false;
    font->textColor = 0x123456;
    const size_t before = fonts.lines.size();
    LoadStatisticsOverlayFallbackFont();
    LoadStatisticsOverlayFallbackFont();
    ASSERT_EQ(fonts.lines.size(), before + 1);
    EXPECT_EQ(fonts.lines.back(), "load " + arial.ToUtf8() + " 15");
    EXPECT_TRUE(font->loaded);
    EXPECT_EQ(font->textColor, 0xFFFFFFu);
    font->loaded = wasLoaded;
}
