// The fader's decibel scale and pointer handling, the knob's angles and texts, and the
// waveform's columns and times.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/audio/Fader.h"
#include "editor/audio/Knob.h"
#include "editor/controls/WaveformData.h"
#include "platform/Event.h"

namespace {

// Checks the audio controls through plain function calls and hand-made events, without a window.
// The scale tests feed tables of numbers to the free functions that turn pointer positions into
// values and back. The control tests send Pointer and Event objects to one Fader or Knob in
// sequence, so each expectation depends on the events before it, and vectors filled by the
// listeners record who was told what. The waveform tests fill WaveformData by hand or from a sound
// file, then compare its columns and times.
struct Pointer : Event {
    Pointer(uint32_t type, int32_t atX, int32_t atY, bool held) : Event(type) {
        // These members belong to Event, so the constructor body sets them; a member initialiser
        // list can name only the base itself.
        x = atX;
        y = atY;
        left = held;
    }
};

} // namespace

TEST(FaderScale, FractionsAndDecibelsMeetAtTheBends) {
    struct Row {
        double fraction, decibels;
    };
    // The scale is piecewise linear: one unit of fraction is worth 48 dB down to 0.5, 96 dB down
    // to 0.75 and 240 dB below that. The rows sit on the bends, where a wrong segment in either
    // direction would show, and both functions must be exact inverses there.
    for (const Row& row : {Row{0, 12}, Row{0.25, 0}, Row{0.5, -12}, Row{0.75, -36}, Row{1, -96}}) {
        EXPECT_DOUBLE_EQ(FaderDecibelsAt(row.fraction), row.decibels) << row.fraction;
        EXPECT_DOUBLE_EQ(FaderFractionOf(row.decibels), row.fraction) << row.decibels;
    }
}

// The inner height is the height less both paddings, 115 - 10 - 5 = 100. For y 11 the fraction is
// 0.01, giving 12 - 0.48 = 11.52, which goes down to 11.5. For y 61 it is 0.51, giving -12.96,
// which goes down to -13; truncating toward zero would give -12.75.
TEST(FaderScale, APointerGivesQuarterDecibelsRoundedDownAndClamped) {
    struct Row {
        double y, expected;
    };
    // A 100-pixel track below a padding of 10: y 10 is the top, 110 the bottom.
    for (const Row& row : {Row{10, 12}, Row{60, -12}, Row{85, -36}, Row{-50, 12}, Row{400, -96},
                           Row{11, 11.5}, Row{61, -13}}) {
        // 99 lies off the scale, so a call that returned true without writing a result would fail
        // the comparison.
        double value = 99;
        ASSERT_TRUE(FaderValueAtPointer(row.y, 10, 5, 115, value));
        EXPECT_DOUBLE_EQ(value, row.expected) << row.y;
        EXPECT_DOUBLE_EQ(value * 4, std::floor(value * 4));
    }
    double value = 3;
    // Here 15 - 10 - 5 leaves zero and in the next call 5 - 10 - 10 is negative. Both must be
    // refused before a division by the height, and the caller's value must stay as it was.
    EXPECT_FALSE(FaderValueAtPointer(50, 10, 5, 15, value)) << "a track without inner height";
    EXPECT_FALSE(FaderValueAtPointer(50, 10, 10, 5, value));
    EXPECT_EQ(value, 3);
}

// Value listeners hear the press, the drag and the double click, while release listeners hear only
// the end of a drag. The order of events matters, since the later checks start from the 12 dB the
// drag leaves behind.
TEST(FaderControl, DragsNotifyTheStoredValueWheelStaysQuietDoubleClickResets) {
    Fader fader;
    fader.SetRect({0, 0, 80, 100});
    std::vector<double> heard, released;
    fader.listeners.push_back([&](double value) { heard.push_back(value); });
    fader.releaseListeners.push_back([&](double value) { released.push_back(value); });
    Pointer down(kEventLeftDown, 40, 50, true);
    fader.HandleEvent(&down);
    EXPECT_EQ(fader.value, -12);
    // The pointer is far above the control, so the drag has to go on outside the rectangle and
    // clamp to the top value.
    Pointer drag(kEventMouseMove, 40, -30, true);
    fader.HandleEvent(&drag);
    EXPECT_EQ(fader.value, 12);
    EXPECT_TRUE(fader.IsDragging());
    Pointer up(kEventLeftUp, 40, -30, false);
    fader.HandleEvent(&up);
    EXPECT_EQ(released, std::vector<double>{12}) << "the release reports the drag's end once";
    EXPECT_FALSE(fader.IsDragging());
    Pointer hover(kEventMouseMove, 40, 90, false);
    fader.HandleEvent(&hover);
    EXPECT_EQ(fader.value, 12) << "a move without a button changes nothing";
    Event wheel(kEventWheelUp);
    fader.HandleEvent(&wheel);
    EXPECT_EQ(fader.value, 12) << "the wheel stops at the top";
    Event twice(kEventDoubleClick);
    fader.HandleEvent(&twice);
    EXPECT_EQ(fader.value, 0);
    // Three entries for six events: the release, the hover and the wheel add nothing.
    EXPECT_EQ(heard, (std::vector<double>{-12, 12, 0}));
    EXPECT_EQ(released.size(), 1u) << "a double click is no drag";

    Fader flat;
    flat.SetRect({0, 0, 80, 0});
    // -3.75 is neither an end of the scale nor the reset value, so any write by the press would be
    // noticed.
    flat.value = -3.75;
    Pointer press(kEventLeftDown, 40, 0, true);
    flat.HandleEvent(&press);
    EXPECT_EQ(flat.value, -3.75) << "a fader without height keeps its value";
}

// The dial sweeps 320 degrees and leaves a 40-degree gap at the bottom, 20 on each side of
// straight down. A value is the clockwise angle from down, less 20, scaled to the range: straight
// up is 180 - 20 = 160. Inside the gap the nearer end wins.
TEST(KnobScale, TheAngleRunsClockwiseFromTheGapAtTheBottom) {
    struct Row {
        double x, y, expected;
    };
    // Centre (20, 20), range 0..320: one degree past the gap is one unit.
    for (const Row& row : {
             Row{19, 40, 0},   // just left of straight down: in the gap, the minimum side
             Row{21, 40, 320}, // just right of straight down: the maximum side
             Row{0, 20, 70},   // left: 90 degrees clockwise from down, 20 of them in the gap
             Row{20, 0, 160},  // straight up
             Row{40, 20, 250}, // right
         })
        EXPECT_NEAR(KnobValueAt(row.x, row.y, 20, 0, 320), row.expected, 3.5) << row.x << "," << row.y;
    EXPECT_EQ(KnobValueAt(0, 20, 20, 5, 5), 5) << "an empty range";
    // Drawing angles start at 200 for the minimum and end 320 degrees later at 520. The result is
    // not wrapped at 360, so it keeps growing with the value.
    EXPECT_DOUBLE_EQ(KnobRotation(0, 0, 1), 200);
    EXPECT_DOUBLE_EQ(KnobRotation(1, 0, 1), 520);
    EXPECT_DOUBLE_EQ(KnobRotation(7, 7, 7), 200) << "max equal to min divides by nothing";
    EXPECT_TRUE(std::isfinite(KnobRotation(3, 7, 7)));
}

// A span of 24 still gets three decimals and a span of 100 gets one. 42.25 is exact in binary and
// so a true tie; 42.2 is what rounding a tie to the even digit gives.
TEST(KnobScale, SmallRangesShowThreeDecimalsLargeOnesOne) {
    EXPECT_EQ(KnobValueText(0.25, 0, 1), "0.250");
    EXPECT_EQ(KnobValueText(42.25, 0, 100), "42.2");
    EXPECT_EQ(KnobValueText(-3, -24, 0), "-3.000");
}

TEST(KnobControl, ADragClampsAndNotifiesTheWheelDoesNot) {
    Knob knob;
    knob.minimum = 0;
    knob.maximum = 100;
    std::vector<double> heard;
    knob.listeners.push_back([&](double value) { heard.push_back(value); });
    Event wheel(kEventWheelUp);
    knob.HandleEvent(&wheel);
    // Only the range was set before this, so the result also rests on the knob's initial value.
    // The listener stays silent, as the count of one after the press confirms.
    EXPECT_DOUBLE_EQ(knob.value, 50.1);
    Pointer down(kEventLeftDown, 40, 20, true);
    knob.HandleEvent(&down);
    ASSERT_EQ(heard.size(), 1u);
    // The pointer is level with the centre on the right, 250 degrees into the 320-degree sweep, so
    // the value is 78.125.
    EXPECT_NEAR(heard[0], 250.0 / 320 * 100, 0.01);
    std::vector<double> released;
    knob.releaseListeners.push_back([&](double value) { released.push_back(value); });
    Pointer up(kEventLeftUp, 40, 20, false);
    knob.HandleEvent(&up);
    EXPECT_EQ(released, heard) << "the end of the drag is told once, with its value";
    knob.HandleEvent(&up);
    EXPECT_EQ(released.size(), 1u) << "no drag, no release";
    knob.value = 500;
    Pointer hover(kEventMouseMove, 40, 20, false);
    knob.HandleEvent(&hover);
    EXPECT_EQ(knob.value, 500) << "a stored value out of range is shown as it is";
    // Unlike the hover, a wheel step stores a new value, and that one is clamped: 500 comes back
    // to 100.
    knob.HandleEvent(&wheel);
    EXPECT_EQ(knob.value, 100);
}

// Peaks are stored as maximum and minimum in turn, with one loudness per pair. At zoom 2 a column
// covers one pair, so column 1 reads 300 and -20 and shows 150 and -10, half of each, while its
// loudness of 30 is taken whole.
TEST(Waveform, ColumnsSummarisePeaksAndLoudnessAndStopAtTheEnd) {
    WaveformData data;
    data.peaks = {100, -40, 300, -20, 50, -500, 8, -8};
    data.loudness = {10, 30, 60, 20};
    data.zoom = 2;
    data.BuildColumns(0, 1, 0);
    // Columns 0, 1 and 2 (one past the last); column 2 starts at entry 4, loudness 2.
    ASSERT_EQ(data.columns.size(), 3u);
    EXPECT_EQ(data.columns[0].maximum, 50);
    EXPECT_EQ(data.columns[0].minimum, -20);
    EXPECT_EQ(data.columns[0].loudness, 10);
    EXPECT_EQ(data.columns[1].maximum, 150);
    EXPECT_EQ(data.columns[1].minimum, -10);
    EXPECT_EQ(data.columns[1].loudness, 30);
    EXPECT_EQ(data.columns[2].minimum, -250);
    EXPECT_EQ(data.columns[2].loudness, 60);
    data.BuildColumns(0, 10, 0);
    EXPECT_EQ(data.columns.size(), 4u) << "the build stops where the loudness ends";
    // The previous build left four columns, so an empty result also shows that each build starts
    // afresh.
    data.BuildColumns(0, 3, -100);
    EXPECT_TRUE(data.columns.empty()) << "an offset before the start builds nothing";
    data.zoom = 0;
    data.BuildColumns(0, 3, 0);
    EXPECT_TRUE(data.columns.empty()) << "a zoom of nothing covers no entries";
}

// One entry stands for 32 frames of stereo or 32 samples otherwise, and the result is cut to whole
// milliseconds. Four channels: 1500 * 32 / 4 = 12000 frames, 250 ms at 48000 Hz. Rates under 1000
// are included because dividing the rate by 1000 in integers would give zero. No channels counts
// as one, and a zero rate or a negative column gives 0.
TEST(Waveform, TimeAtColumnCountsMillisecondsForAnySampleRate) {
    struct Row {
        int32_t rate, channels;
        float zoom;
        int32_t column, expected;
    };
    // A block gives two entries: 64 frames of stereo, 64 samples of any other channel count.
    for (const Row& row : {Row{44100, 2, 1, 1379, 1000}, Row{48000, 1, 1, 1500, 1000}, Row{22050, 2, 2, 100, 290},
                           Row{48000, 4, 1, 1500, 250}, Row{48000, 6, 1, 1500, 166}, Row{500, 1, 1, 10, 640},
                           Row{999, 1, 1, 0, 0}, Row{0, 1, 1, 10, 0}, Row{44100, 0, 1, 10, 7},
                           Row{48000, 1, 1, -5, 0}}) {
        WaveformData data;
        data.sampleRate = row.rate;
        data.channels = row.channels;
        data.zoom = row.zoom;
        EXPECT_EQ(data.TimeAtColumn(row.column), row.expected) << row.rate << " Hz, " << row.channels << " channels";
    }
}

TEST(Waveform, LoadReadsTheFilesPeaksRateChannelsAndLength) {
    const wxString path = u"/usr/share/sounds/alsa/Front_Center.wav";
    WaveformData data;
    ASSERT_TRUE(data.Load(path)) << "alsa-utils provides the sound";
    EXPECT_EQ(data.sampleRate, 48000);
    EXPECT_EQ(data.channels, 1);
    // 68545 frames at 48000 Hz last 1428.02 ms, cut to whole milliseconds.
    EXPECT_EQ(data.lengthMs, 1428);
    // 68545 frames: a block of 64 each, two entries per block.
    EXPECT_EQ(data.peaks.size(), 2u * (68545 / 64));
    EXPECT_EQ(data.loudness.size(), data.peaks.size() / 2);
    // The column past the last entry at zoom 1 is the sound's end, short of its last partial block.
    EXPECT_NEAR(data.TimeAtColumn(int32_t(data.peaks.size())), data.lengthMs, 2);
    WaveformData again;
    ASSERT_TRUE(again.Load(path));
    // A second load must yield identical peaks, so nothing may carry over from the first.
    EXPECT_EQ(again.peaks, data.peaks);
}

TEST(Waveform, AFileThatCannotBeReadLeavesNoPeaks) {
    WaveformData data;
    EXPECT_FALSE(data.Load(u"/nonexistent/none.ogg"));
    EXPECT_TRUE(data.peaks.empty());
    // Building columns after a failed load must cope with empty peaks and loudness.
    data.BuildColumns(0, 100, 0);
    EXPECT_TRUE(data.columns.empty());
}
