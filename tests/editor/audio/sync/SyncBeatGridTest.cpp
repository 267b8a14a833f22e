// The tempo grid of the sync markers: snapping onto beats and onto named markers, the beat
// length across tempo changes, markers without a beat, far times, and closing up empty rows.
#include <gtest/gtest.h>

#include <vector>

#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncBeatGrid.h"

namespace {

using soundengine::SyncMarker;

// Checks the free functions that turn a list of sync markers into a beat grid. Marker builds a
// list entry, with tempo fields left at 0 for kinds that need none. The tests pass such lists to
// SnapToBeat, BeatLengthAt and BeatLength and compare times in seconds. The last test covers
// CompactRows, which rewrites the rows of the markers in place.
SyncMarker Marker(int32_t kind, double position, int32_t tempo = 0, int32_t beats = 0, int32_t unit = 0) {
    SyncMarker marker;
    marker.type = kind;
    marker.position = position;
    marker.tempo = tempo;
    marker.beatsPerMeasure = beats;
    marker.noteValue = unit;
    return marker;
}

TEST(SyncBeatGrid, TimesSnapToTheFirstBeatFromATenthOfASecondBefore) {
    const std::vector<SyncMarker> grid = {Marker(soundengine::kTempoMarker, 0, 120, 4, 4)};
    struct Case {
        double t, snapped;
    };
    for (const Case c : {Case{1.23, 1.5}, Case{1.05, 1.0}, Case{0.55, 0.5}, Case{0.61, 1.0}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_DOUBLE_EQ(SnapToBeat(grid, c.t), c.snapped);
    }
    const std::vector<SyncMarker> later = {Marker(soundengine::kTempoMarker, 2.0, 120, 4, 4)};
    // A quarter beat is 0.125 s here: 1.8 is 0.2 before the first beat and stays, 1.9 is 0.1
    // before it and snaps.
    EXPECT_DOUBLE_EQ(SnapToBeat(later, 1.8), 1.8) << "more than a quarter beat before the grid";
    EXPECT_DOUBLE_EQ(SnapToBeat(later, 1.9), 2.0);
}

TEST(SyncBeatGrid, ALaterTempoMarkerTakesOverOnceABeatPassesIt) {
    // 120 bpm (0.5 s beats) from 0, 240 bpm (0.25 s) from 1.2.
    const std::vector<SyncMarker> grid = {Marker(soundengine::kTempoMarker, 0, 120, 4, 4),
                                          Marker(soundengine::kTempoMarker, 1.2, 240, 4, 4)};
    EXPECT_DOUBLE_EQ(BeatLengthAt(grid, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(BeatLengthAt(grid, 3.0), 0.25);
    // The beat after 1.0 would be 1.5, past the marker at 1.2, so counting restarts there: 1.2,
    // then 1.45, the first at or after 1.4.
    EXPECT_DOUBLE_EQ(SnapToBeat(grid, 1.5), 1.45);
    // Without any tempo marker the beat length falls back to one second.
    EXPECT_DOUBLE_EQ(BeatLengthAt({}, 7.0), 1.0);
    // A beat is a note of the given value, so an eighth at 90 bpm lasts half a quarter note, a
    // third of a second. The beats per measure play no part.
    EXPECT_DOUBLE_EQ(BeatLength(Marker(soundengine::kTempoMarker, 0, 90, 3, 8)), 60.0 / 90 * 4 / 8);
}

TEST(SyncBeatGrid, WithoutTempoTimesSnapOntoNearbyMarkersButNotLoopsOrTempos) {
    const std::vector<SyncMarker> markers = {Marker(soundengine::kLoop, 1.0), Marker(soundengine::kMarker, 2.0),
                                             Marker(soundengine::kEvent, 3.0), Marker(soundengine::kTransition, 4.0),
                                             Marker(soundengine::kTransitionArea, 5.0)};
    EXPECT_DOUBLE_EQ(SnapToBeat(markers, 1.05), 1.05);
    EXPECT_DOUBLE_EQ(SnapToBeat(markers, 2.08), 2.0);
    EXPECT_DOUBLE_EQ(SnapToBeat(markers, 2.95), 3.0);
    EXPECT_DOUBLE_EQ(SnapToBeat(markers, 4.05), 4.0);
    EXPECT_DOUBLE_EQ(SnapToBeat(markers, 5.1), 5.0);
    EXPECT_DOUBLE_EQ(SnapToBeat(markers, 5.3), 5.3);
}

// The third marker has a negative tempo and a negative note value, whose signs cancel to a beat of
// +1 s, so testing the quotient alone would let it in. The unchanged 1.23 shows it is left out: a
// one-second grid would give 2.0.
TEST(SyncBeatGrid, TempoMarkersWithoutABeatAreLeftOutAndKeepTheirValues) {
    // Each of these once made the beat walk stand still.
    const std::vector<SyncMarker> broken = {Marker(soundengine::kTempoMarker, 0, 0, 4, 4),
                                            Marker(soundengine::kTempoMarker, 0, 120, 4, 0),
                                            Marker(soundengine::kTempoMarker, 0, -60, 4, -4)};
    EXPECT_DOUBLE_EQ(SnapToBeat(broken, 1.23), 1.23);
    EXPECT_DOUBLE_EQ(BeatLengthAt(broken, 1.23), 1.0);
    EXPECT_EQ(broken[0].tempo, 0);
    EXPECT_EQ(broken[1].noteValue, 0);
    std::vector<SyncMarker> mixed = broken;
    mixed.push_back(Marker(soundengine::kTempoMarker, 0, 120, 4, 4));
    EXPECT_DOUBLE_EQ(SnapToBeat(mixed, 1.23), 1.5) << "the one good tempo marker makes the grid";
}

// The first time lies two billion beats out, so the beat has to be computed, not stepped to. At
// 1e300 adding 0.5 no longer changes a double, and a walk would never arrive.
TEST(SyncBeatGrid, AFarTimeIsReachedInAStretch) {
    const std::vector<SyncMarker> grid = {Marker(soundengine::kTempoMarker, 0, 120, 4, 4)};
    EXPECT_DOUBLE_EQ(SnapToBeat(grid, 1e9 + 0.3), 1e9 + 0.5);
    EXPECT_DOUBLE_EQ(BeatLengthAt(grid, 1e300), 0.5);
}

// Each row becomes its rank among the distinct rows in use: 3, 3, 0, 5 turns into 1, 1, 0, 2, and
// markers sharing a row still share it. The case of two billion rules out work or memory that
// grows with the row number.
TEST(SyncBeatGrid, EmptyRowsCloseUp) {
    struct Case {
        std::vector<int32_t> rows, compacted;
    };
    const Case cases[] = {
        {{0, 2}, {0, 1}},
        {{1}, {0}},
        {{3, 3, 0, 5}, {1, 1, 0, 2}},
        {{0, 1, 2}, {0, 1, 2}},
        {{2000000000, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<SyncMarker> markers;
        for (int32_t row : c.rows) {
            markers.push_back(Marker(soundengine::kMarker, 0));
            markers.back().bi = row;
        }
        CompactRows(markers);
        // Read back in list order, so the comparison also fails if the markers themselves were
        // reordered.
        std::vector<int32_t> rows;
        for (const SyncMarker& marker : markers)
            rows.push_back(marker.bi);
        EXPECT_EQ(rows, c.compacted);
    }
}

} // namespace
