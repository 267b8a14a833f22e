// Picture sequences of region and mesh attachments: the frame each mode shows over time, the
// frames' texture coordinates from the atlas, and the keys that choose them.
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"

namespace {

using spine::SequenceMode;
using spine::SequenceTimeline;

struct FrameCase {
    SequenceMode mode;
    int index;
    float delay, elapsed;
    int count, frame;
};

TEST(SequenceFrames, EveryModeStepsAsWorkedOut) {
    const FrameCase cases[] = {
        {SequenceMode::Hold, 2, 0.1f, 5, 4, 2},
        {SequenceMode::Once, 1, 0.1f, 0.25f, 4, 3},
        {SequenceMode::Once, 1, 0.1f, 0.55f, 4, 3}, // stops at the last frame
        {SequenceMode::Loop, 1, 0.1f, 0.35f, 4, 0},
        {SequenceMode::PingPong, 0, 0.1f, 0.25f, 3, 2},
        {SequenceMode::PingPong, 0, 0.1f, 0.35f, 3, 1}, // 0 1 2 1 0 1 ...
        {SequenceMode::PingPong, 0, 0.1f, 0.45f, 3, 0},
        {SequenceMode::OnceReverse, 2, 0.1f, 0.15f, 4, 1},
        {SequenceMode::OnceReverse, 2, 0.1f, 0.55f, 4, 0},
        {SequenceMode::LoopReverse, 0, 0.1f, 0.15f, 4, 3},
        {SequenceMode::PingPongReverse, 1, 0.1f, 0.25f, 3, 1}, // 1 0 1 2 1 ...
        {SequenceMode::PingPongReverse, 1, 0.1f, 0.35f, 3, 2},
        {SequenceMode::Loop, 2, 0, 7, 4, 2},    // no delay: the key's frame
        {SequenceMode::Loop, 0, 0.1f, 7, 1, 0}, // a single frame
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " from " << c.index << " after " << c.elapsed);
        EXPECT_EQ(SequenceTimeline::frameAt(c.mode, c.index, c.delay, c.elapsed, c.count), c.frame);
    }
    // Far beyond any sensible time, the frame is still one of the sequence's.
    for (SequenceMode mode : {SequenceMode::Loop, SequenceMode::PingPong, SequenceMode::PingPongReverse}) {
        const int frame = SequenceTimeline::frameAt(mode, 1, 1e-6f, 3e38f, 3);
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, 3);
    }
}

// Three frames side by side in a 40 × 10 page: frame i spans u from i / 4 to (i + 1) / 4.
std::string FireAtlas(int frames) {
    std::string text = "fire.png\nsize: 40, 10\n";
    for (int i = 0; i < frames; ++i)
        text += "fire" + std::to_string(i + 1) + "\nbounds: " + std::to_string(i * 10) + ", 0, 10, 10\n";
    return text;
}

const char* fireSkeleton = R"({ "skeleton": { "spine": "4.1.0" }, "bones": [ { "name": "root" } ],
  "slots": [ { "name": "s", "bone": "root", "attachment": "fire" }, { "name": "t", "bone": "root", "attachment": "flame" } ],
  "skins": [ { "name": "default", "attachments": {
    "s": { "fire": { "width": 10, "height": 10, "sequence": { "count": 3, "setup": 1 } } },
    "t": { "flame": { "type": "mesh", "path": "fire", "uvs": [ 0, 0, 1, 0, 0, 1 ], "triangles": [ 0, 1, 2 ],
                      "vertices": [ 0, 0, 10, 0, 0, 10 ], "sequence": { "count": 3 } } } } } ],
  "animations": { "burn": { "attachments": { "default": {
    "s": { "fire": { "sequence": [ { "mode": "loop", "delay": 0.1 }, { "time": 0.5, "index": 2 } ] } },
    "t": { "flame": { "sequence": [ { "mode": "once", "index": 1, "delay": 0.2 } ] } } } } } } })";

TEST(SequenceFrames, KeysChooseTheFramePicturesOfRegionsAndMeshes) {
    const std::string atlasText = FireAtlas(3);
    const spine::Atlas atlas(atlasText.data(), atlasText.size(), "");
    ASSERT_TRUE(atlas.isValid()) << atlas.getError();
    spine::SkeletonJson reader(atlas);
    const auto data = reader.readSkeletonData(fireSkeleton);
    ASSERT_TRUE(data) << reader.getError();
    spine::Skeleton skeleton(*data);
    skeleton.setToSetupPose();
    const spine::Slot& s = *skeleton.findSlot("s");
    const spine::Slot& t = *skeleton.findSlot("t");
    const auto& fire = *static_cast<const spine::RegionAttachment*>(s.getAttachment());
    const auto& flame = *static_cast<const spine::MeshAttachment*>(t.getAttachment());
    ASSERT_EQ(fire.sequence.atlasRegions.size(), 3u);
    EXPECT_EQ(fire.sequence.atlasRegions[2], atlas.findRegion("fire3"));
    EXPECT_EQ(fire.atlasRegion, atlas.findRegion("fire2")); // the setup frame

    // The left edge's u of the frame each slot shows, at each time.
    struct Step {
        float time, fireU, flameU;
    };
    const Step steps[] = {
        {-1, 0.25f, 0},        // setup frames: 1 and 0
        {0.15f, 0.25f, 0.25f}, // loop from 0: frame 1; once from 1, not yet moved
        {0.45f, 0.25f, 0.5f},  // loop: 4 steps round 3 frames; once: two steps from 1, held at the last
        {0.6f, 0.5f, 0.5f},    // held at frame 2 from the second key
    };
    const spine::Animation& burn = *data->findAnimation("burn");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        skeleton.setToSetupPose();
        if (step.time >= 0) burn.apply(skeleton, -1, step.time, false, nullptr, 1);
        EXPECT_NEAR(fire.getUVs(s)[0], step.fireU, 1e-6);         // bottom-left corner
        EXPECT_NEAR(fire.getUVs(s)[4], step.fireU + 0.25f, 1e-6); // top-right corner
        EXPECT_NEAR(flame.getUVs(t)[0], step.flameU, 1e-6);
        EXPECT_NEAR(flame.getUVs(t)[2], step.flameU + 0.25f, 1e-6);
    }
}

TEST(SequenceFrames, AMissingFramePictureRefusesTheSkeleton) {
    const std::string atlasText = FireAtlas(2);
    const spine::Atlas atlas(atlasText.data(), atlasText.size(), "");
    spine::SkeletonJson reader(atlas);
    EXPECT_EQ(reader.readSkeletonData(fireSkeleton), nullptr);
    EXPECT_EQ(reader.getError(), "skeleton: region 'fire3' not found in atlas for region attachment 'fire'");
}

} // namespace
