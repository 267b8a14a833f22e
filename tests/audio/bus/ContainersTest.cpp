// Mix, random, switch and sync containers.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/bus/MixBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/RandomFloat.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"

namespace {

// A container with empty mix buses as children, each named by its position.
template <class Bus> std::unique_ptr<Bus> WithChildren(int count) {
    auto bus = std::make_unique<Bus>();
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<soundengine::MixBus>();
        // Containers play copies of their children, so tests recognise a pick by its name and not
        // by its address.
        child->name = std::to_string(i);
        child->parent = bus.get();
        bus->children.push_back(std::move(child));
    }
    return bus;
}

TEST(ContainersTest, BlendRegionGains) {
    auto mix = WithChildren<soundengine::MixBus>(1);
    soundengine::BlendTrack track;
    // The region belongs to child 0, starts at 0.2 and is 0.4 long, so it ends at 0.6. Its fade-in
    // takes a quarter of that length, 0.1.
    track.regions.push_back({0, 0.2f, 0.4f, true, false, 0.25f, 0});
    mix->blendTracks.push_back(track);
    // At 0.25 the fade-in is half done, (0.25 - 0.2) / 0.1, and the gain is the square root of
    // 0.5. At 0.4 the fade is over, and 0.62 lies past the end.
    const float cases[][2] = {{0.25f, std::sqrt(0.5f)}, {0.4f, 1}, {0.62f, 0}};
    for (const auto& c : cases) {
        mix->blendTracks[0].value = c[0];
        mix->ApplyBlendTracks();
        EXPECT_NEAR(mix->children[0]->effectiveGain, c[1], 1e-5) << c[0];
    }
}

TEST(ContainersTest, OverlappingRegionsCrossfade) {
    auto mix = WithChildren<soundengine::MixBus>(2);
    soundengine::BlendTrack track;
    // Neither region has a fade of its own; the crossfade comes from the overlap alone.
    track.regions.push_back({0, 0.0f, 0.6f, false, false, 0, 0});
    track.regions.push_back({1, 0.4f, 0.6f, false, false, 0, 0});
    mix->blendTracks.push_back(track);
    mix->blendTracks[0].value = 0.45f; // a quarter into the overlap 0.4..0.6
    mix->ApplyBlendTracks();
    // The incoming child gets the square root of the progress and the outgoing child the rest up
    // to 1, so at a quarter both gains are 0.5.
    EXPECT_NEAR(mix->children[0]->effectiveGain, 1 - std::sqrt(0.25f), 1e-5);
    EXPECT_NEAR(mix->children[1]->effectiveGain, std::sqrt(0.25f), 1e-5);
    float block[64] = {};
    EXPECT_EQ(mix->Render(block, 64), 64); // a mix bus never ends
}

TEST(ContainersTest, RandomPicksNeverRepeatRecentOnes) {
    // Pick history is kept by object id outside the bus, so entries from earlier tests have to go
    // first.
    soundengine::ClearPickHistory();
    soundengine::SeedRandomFloat(7);
    auto bus = WithChildren<soundengine::RandomBus>(3);
    bus->objectId = 11;
    // Five is more than three children allow. Two picks at most can be barred while one child
    // stays free, so the bus lowers this to 2, as checked after the loop.
    bus->dontRepeat = 5;
    std::vector<int32_t> picks;
    for (int i = 0; i < 60; ++i) {
        bus->PickNextChild(true);
        picks.push_back(soundengine::PickHistoryOf(11).back());
        // Each pick replaces the one before it, so the list does not grow over the 60 rounds.
        ASSERT_EQ(bus->playing.size(), 1u);
        EXPECT_EQ(bus->playing.back()->name, std::to_string(picks.back()));
    }
    EXPECT_EQ(bus->dontRepeat, 2);
    // Starts at 2 because each pick is compared with the two before it.
    for (size_t i = 2; i < picks.size(); ++i) {
        EXPECT_NE(picks[i], picks[i - 1]);
        EXPECT_NE(picks[i], picks[i - 2]);
    }
    auto single = WithChildren<soundengine::RandomBus>(1);
    single->objectId = 12;
    for (int i = 0; i < 3; ++i) {
        single->PickNextChild(true);
        EXPECT_EQ(soundengine::PickHistoryOf(12).back(), 0);
    }
}

TEST(ContainersTest, SequenceContinuesAcrossRestarts) {
    soundengine::ClearPickHistory();
    std::vector<int32_t> picks;
    for (int restart = 0; restart < 3; ++restart) {
        // A new bus with the same id takes its place in the sequence from the history: the rounds
        // give 0 1, then 2 0, then 1 2.
        auto bus = WithChildren<soundengine::RandomBus>(3);
        bus->objectId = 21;
        bus->random = false;
        for (int i = 0; i < 2; ++i) {
            bus->PickNextChild(true);
            picks.push_back(std::stoi(bus->playing.back()->name));
        }
    }
    EXPECT_EQ(picks, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
}

// The history outlives the bus: a bus with the same id and fewer children (a container
// previewed again after a child was removed) picks only children it has.
TEST(ContainersTest, PicksStayWithinABusWithFewerChildrenThanItsHistory) {
    soundengine::ClearPickHistory();
    soundengine::SeedRandomFloat(3);
    for (const bool random : {false, true}) {
        // Separate ids keep the sequence history out of the random run.
        const uint32_t id = random ? 32 : 31;
        auto large = WithChildren<soundengine::RandomBus>(5);
        large->objectId = id;
        large->random = random;
        large->dontRepeat = 4;
        // Four picks from five children leave positions in the history that the bus with two
        // children does not have.
        for (int i = 0; i < 4; ++i)
            large->PickNextChild(true);
        auto small = WithChildren<soundengine::RandomBus>(2);
        small->objectId = id;
        small->random = random;
        std::vector<int32_t> picks;
        for (int i = 0; i < 3; ++i) {
            small->PickNextChild(true);
            ASSERT_EQ(small->playing.size(), 1u);
            picks.push_back(std::stoi(small->playing.back()->name));
            EXPECT_LT(soundengine::PickHistoryOf(id).back(), 2);
        }
        if (!random) {
            // The large bus stopped at 3, so the next position would be 4. The small bus has no
            // such child and starts over at 0.
            EXPECT_EQ(picks, (std::vector<int32_t>{0, 1, 0}));
        }
    }
    auto none = WithChildren<soundengine::RandomBus>(0);
    // Id 31 already has a history, but without children nothing may be picked from it.
    none->objectId = 31;
    none->PickNextChild(true);
    EXPECT_TRUE(none->playing.empty());
}

TEST(ContainersTest, RandomisedPitchAndVolume) {
    auto bus = WithChildren<soundengine::RandomBus>(2);
    bus->pitchRandomization = 2;
    bus->volumeRandomization = 6;
    // The copy's volume must lie between -6 and 0, so the random value replaces the child's own 5
    // instead of being added to it. Pitch varies both ways, volume just downwards.
    bus->children[0]->volume = 5;
    for (int i = 0; i < 40; ++i) {
        bus->PickNextChild(true);
        const soundengine::AudioBus& clone = *bus->playing.back();
        EXPECT_GE(clone.pitch, -2);
        EXPECT_LE(clone.pitch, 2);
        EXPECT_GE(clone.volume, -6);
        EXPECT_LE(clone.volume, 0);
    }
}

TEST(ContainersTest, SwitchValuesChooseChildren) {
    // The value loses its fraction and counts from 1: 2.9 becomes 2 and chooses child "1". With
    // three children, 0, -1 and 4 choose nothing.
    const struct {
        float value;
        const char* chosen; // null: nothing plays
    } cases[] = {{0, nullptr}, {-1, nullptr}, {4, nullptr}, {1, "0"}, {2.9f, "1"}, {3, "2"}};
    for (const auto& c : cases) {
        auto bus = WithChildren<soundengine::SwitchBus>(3);
        bus->currentValue = c.value;
        bus->SelectChild();
        if (!c.chosen) {
            EXPECT_FALSE(bus->current) << c.value;
            continue;
        }
        ASSERT_TRUE(bus->current) << c.value;
        EXPECT_EQ(bus->current->name, c.chosen);
        // The chosen copy has to point to the bus that plays it.
        EXPECT_EQ(bus->current->parent, bus.get());
    }
    // Nothing selected, not seeked and not continuous: the bus has ended.
    auto idle = WithChildren<soundengine::SwitchBus>(2);
    float block[64] = {};
    EXPECT_EQ(idle->Render(block, 64), 0);
}

soundengine::SyncMarker Marker(int32_t type, double position, int32_t id = 0) {
    soundengine::SyncMarker marker;
    marker.type = type;
    marker.position = position;
    marker.id = id;
    return marker;
}

// At 120 a quarter-note beat lasts 0.5 s and a measure of four 2 s. With note value 8 these become
// 0.25 s and 1 s.
soundengine::SyncMarker Tempo(int32_t noteValue) {
    soundengine::SyncMarker tempo = Marker(soundengine::kTempoMarker, 0);
    tempo.tempo = 120;
    tempo.beatsPerMeasure = 4;
    tempo.noteValue = noteValue;
    return tempo;
}

TEST(ContainersTest, TransitionAreaMoments) {
    // From clock 1.3, mode 0 jumps at once, modes 1 and 3 at the next beat, 1.5, and mode 2 at the
    // next measure, 2.0. Mode 3 also keeps the place within the measure: 1.5 s into a 2 s measure
    // lands at 11.5, and 0.5 s into a 1 s measure at 10.5.
    const struct {
        int32_t noteValue;
        int32_t mode;
        double jump;
        double target;
    } cases[] = {{4, 1, 1.5, 10.0}, {4, 2, 2.0, 10.0}, {4, 3, 1.5, 11.5}, {4, 0, 1.3, 10.0},
                 {8, 1, 1.5, 10.0}, {8, 3, 1.5, 10.5}, {8, 2, 2.0, 10.0}};
    for (const auto& c : cases) {
        soundengine::SyncBus bus;
        bus.markers = {Tempo(c.noteValue), Marker(soundengine::kMarker, 10.0, 7)};
        soundengine::SyncMarker area = Marker(soundengine::kTransitionArea, 1.0);
        area.length = 2.0;
        area.target = 7;
        // A transition area carries its mode in this field, which holds the beats of a measure in
        // a tempo marker.
        area.beatsPerMeasure = c.mode;
        bus.clock = 1.3;
        double target = 0;
        EXPECT_DOUBLE_EQ(bus.TransitionMoment(area, target), c.jump) << c.noteValue << " " << c.mode;
        EXPECT_DOUBLE_EQ(target, c.target) << c.noteValue << " " << c.mode;
    }
}

TEST(ContainersTest, FarTimelinesAndUnknownTargetsDoNotHang) {
    soundengine::SyncBus bus;
    bus.markers = {Tempo(4), Marker(soundengine::kMarker, 1e13, 7)};
    soundengine::SyncMarker area = Marker(soundengine::kTransitionArea, 0);
    // The clock stands 1e12 seconds into the area. Stepping there in 2 s measures would take 5e11
    // steps, so the moment has to be calculated directly.
    area.length = 2e12;
    area.target = 7;
    area.beatsPerMeasure = 2;
    bus.clock = 1e12 + 0.3;
    double target = 0;
    // Doubles near 1e12 are about 0.0001 apart, hence the wide tolerance.
    EXPECT_NEAR(bus.TransitionMoment(area, target), 1e12 + 2, 1e-3);

    // A transition to an id no marker has is ignored: the timeline runs on.
    soundengine::SyncBus music;
    // 0.02 s falls within the first block, which lasts about 0.023 s, so the transition is reached
    // at once.
    soundengine::SyncMarker transition = Marker(soundengine::kTransition, 0.02);
    transition.target = 99;
    music.markers = {transition, Marker(soundengine::kMarker, 5.0)};
    float block[2048];
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(music.Render(block, 2048), 2048);
    // 2048 values are 1024 stereo frames. A clock of exactly four blocks shows that no jump took
    // place.
    EXPECT_NEAR(music.clock, 4 * 1024 / 44100.0, 1e-9);
}

TEST(ContainersTest, SyncPieceEndsOrLoops) {
    soundengine::SyncBus empty;
    float block[256];
    EXPECT_EQ(empty.Render(block, 256), 0);
    // With looping set, even a piece without tracks or markers fills its block instead of ending.
    empty.looping = true;
    EXPECT_EQ(empty.Render(block, 256), 256);
    soundengine::SyncBus looped;
    looped.markers = {Marker(soundengine::kLoop, 0.01), Marker(soundengine::kMarker, 1.0)};
    for (int i = 0; i < 10; ++i)
        looped.Render(block, 256);
    // Ten blocks of 128 frames last about 0.029 s, so a clock below 0.02 means the loop marker at
    // 0.01 sent it back.
    EXPECT_LT(looped.clock, 0.02);
}

} // namespace
