// Setup pose, world transforms of every transform mode, and world vertices and texture
// coordinates of region and mesh attachments, for both file versions of one skeleton.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "SkeletonFixtures.h"
#include "tests/platform/CommandOutput.h"

namespace {

using spine::Bone;

INSTANTIATE_TEST_SUITE_P(Files, BothVersions, ::testing::Values("chain-3.8.json", "chain-4x.json"));

void ExpectPoints(const float* actual, std::initializer_list<float> expected) {
    size_t i = 0;
    for (float value : expected) {
        EXPECT_NEAR(actual[i], value, 1e-4) << "value " << i;
        ++i;
    }
}

TEST_P(BothVersions, ReadsTheWholeSkeleton) {
    const spine::SkeletonData& data = *loaded.data;
    EXPECT_EQ(data.bones.size(), 12u);
    EXPECT_EQ(data.slots.size(), 3u);
    EXPECT_EQ(data.skins.size(), 2u);
    ASSERT_TRUE(data.defaultSkin);
    EXPECT_EQ(data.animations.size(), 6u);
    EXPECT_FLOAT_EQ(data.width, 40);
    const spine::SlotData& arm = *data.slots[1];
    EXPECT_FLOAT_EQ(arm.color.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(arm.color.a, 128 / 255.0f);
    EXPECT_TRUE(arm.hasDarkColor);
    EXPECT_FLOAT_EQ(arm.darkColor.b, 48 / 255.0f);
    EXPECT_EQ(arm.blendMode, spine::BlendMode::Additive);
    EXPECT_FLOAT_EQ(data.findAnimation("swing")->getDuration(), 1);
    EXPECT_FLOAT_EQ(data.findAnimation("still")->getDuration(), 0);
    const auto* box = skeleton().getAttachment(2, "box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getType(), spine::AttachmentType::BoundingBox);
    const auto* point = static_cast<const spine::PointAttachment*>(skeleton().getAttachment(2, "point"));
    EXPECT_FLOAT_EQ(point->rotation, 10);
}

TEST_P(BothVersions, ChainOfTwoBonesTurnedNinetyDegreesEndsWhereWorkedOut) {
    // arm turns 90° (upwards, which is -y on screen), hand another 90° (to the left).
    const Bone& hand = *skeleton().findBone("hand");
    EXPECT_NEAR(hand.worldX, 0, 1e-5);
    EXPECT_NEAR(hand.worldY, -10, 1e-5);
    float tipX, tipY;
    hand.localToWorld(hand.getData().length, 0, tipX, tipY);
    EXPECT_NEAR(tipX, -5, 1e-5);
    EXPECT_NEAR(tipY, -10, 1e-5);

    skeleton().x = 100, skeleton().y = 50;
    skeleton().updateWorldTransform();
    hand.localToWorld(hand.getData().length, 0, tipX, tipY);
    EXPECT_NEAR(tipX, 95, 1e-4);
    EXPECT_NEAR(tipY, 40, 1e-4);
}

// World matrices against the test-only evaluator, which works in y-up matrices and flips at the end.
TEST_P(BothVersions, EveryTransformModeMatchesTheIndependentEvaluator) {
    const std::string command = std::string(QEL_SYSTEM_PYTHON) + " " + QEL_SKELETON_TEST_DIR +
                                "/bone_matrices.py " + QEL_SKELETON_TEST_DIR + "/fixtures/" + GetParam();
    const CommandResult evaluated = RunAndCapture(command);
    ASSERT_EQ(evaluated.status, 0) << evaluated.output;
    std::istringstream lines(evaluated.output);
    std::string name;
    int bones = 0;
    double m[6];
    while (lines >> name >> m[0] >> m[1] >> m[2] >> m[3] >> m[4] >> m[5]) {
        SCOPED_TRACE(name);
        const Bone* bone = skeleton().findBone(name);
        ASSERT_TRUE(bone);
        const float actual[6] = {bone->a, bone->b, bone->c, bone->d, bone->worldX, bone->worldY};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(actual[i], m[i], 1e-4) << "entry " << i;
        ++bones;
    }
    EXPECT_EQ(bones, 12);
}

TEST_P(BothVersions, RegionCornersAndRotatedRegionUVs) {
    const spine::Slot& slot = *skeleton().findSlot("body");
    const auto& region = *static_cast<const spine::RegionAttachment*>(slot.getAttachment());
    float world[8];
    region.computeWorldVertices(slot, world, 0, 2);
    // 20 × 10 centred 5 to the right of the root; y is flipped on screen.
    ExpectPoints(world, {-5, 5, -5, -5, 15, -5, 15, 5});
    // Stored a quarter turn counter-clockwise: bottom-left of the picture is the area's bottom-right.
    ExpectPoints(region.uvs,
                 {12 / 64.f, 24 / 64.f, 2 / 64.f, 24 / 64.f, 2 / 64.f, 4 / 64.f, 12 / 64.f, 4 / 64.f});
    EXPECT_EQ(region.atlasRegion, loaded.atlas->findRegion("body"));
}

TEST_P(BothVersions, MeshWorldVerticesAndTrimmedUVs) {
    const spine::Slot& slot = *skeleton().findSlot("arm");
    const auto& mesh = *static_cast<const spine::MeshAttachment*>(slot.getAttachment());
    ASSERT_EQ(mesh.worldVerticesLength, 8);
    float world[16];
    mesh.computeWorldVertices(slot, 0, 8, world, 0, 4); // stride 4 leaves room for u, v
    ExpectPoints(world, {5, 0});
    ExpectPoints(world + 4, {-5, 0});
    ExpectPoints(world + 8, {-5, -10});
    ExpectPoints(world + 12, {5, -10});
    // Two pixels were trimmed off the left of the 10-pixel picture.
    ExpectPoints(mesh.uvs.data(),
                 {28 / 64.f, 12 / 64.f, 28 / 64.f, 2 / 64.f, 38 / 64.f, 2 / 64.f, 38 / 64.f, 12 / 64.f});
    EXPECT_EQ(std::vector<uint16_t>(mesh.triangles), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // A part of the vertices: the third vertex alone.
    float third[2];
    mesh.computeWorldVertices(slot, 4, 2, third, 0, 2);
    ExpectPoints(third, {-5, -10});
}

TEST_P(BothVersions, WeightedMeshFollowsItsTwoBones) {
    const spine::Slot& slot = *skeleton().findSlot("skin");
    const auto& mesh = *static_cast<const spine::MeshAttachment*>(slot.getAttachment());
    EXPECT_TRUE(mesh.isWeighted());
    float world[6];
    mesh.computeWorldVertices(slot, 0, 6, world, 0, 2);
    ExpectPoints(world, {0, -10, 0, -5, -2.5f, -5});
    float last[2];
    mesh.computeWorldVertices(slot, 4, 2, last, 0, 2);
    ExpectPoints(last, {-2.5f, -5});

    // Turning the arm back to 0° moves the vertices with it.
    skeleton().findBone("arm")->rotation = 0;
    skeleton().updateWorldTransform();
    mesh.computeWorldVertices(slot, 0, 6, world, 0, 2);
    ExpectPoints(world, {10, 0, 5, 0, 5, -2.5f}); // the hand still points up
}

TEST_P(BothVersions, LinkedMeshSharesItsParentsVerticesWithItsOwnPicture) {
    const auto* parent = static_cast<const spine::MeshAttachment*>(skeleton().getAttachment(1, "armMesh"));
    const auto* linked = static_cast<const spine::MeshAttachment*>(skeleton().getAttachment(1, "armLinked"));
    ASSERT_TRUE(linked && parent);
    EXPECT_EQ(linked->parentMesh, parent);
    EXPECT_EQ(linked->timelineAttachment, parent);
    EXPECT_EQ(linked->vertices, parent->vertices);
    EXPECT_EQ(linked->triangles, parent->triangles);
    EXPECT_EQ(linked->uvs, parent->uvs);
}

TEST_P(BothVersions, SkinsAndAttachmentsByName) {
    spine::Skeleton& s = skeleton();
    EXPECT_FALSE(s.setSkin("nope"));
    EXPECT_EQ(s.getSkin(), nullptr);
    ASSERT_TRUE(s.setSkin("alt"));
    const auto* body = static_cast<const spine::RegionAttachment*>(s.findSlot("body")->getAttachment());
    EXPECT_EQ(body->getName(), "altBody");
    EXPECT_FLOAT_EQ(body->width, 40);
    // Attachments the skin lacks come from the default skin.
    EXPECT_TRUE(s.setAttachment("arm", "armLinked"));
    EXPECT_EQ(s.findSlot("arm")->getAttachment()->getName(), "armLinked");
    EXPECT_FALSE(s.setAttachment("arm", "nope"));
    EXPECT_FALSE(s.setAttachment("nope", "armMesh"));
    EXPECT_TRUE(s.setAttachment("arm", ""));
    EXPECT_EQ(s.findSlot("arm")->getAttachment(), nullptr);
    s.setSlotsToSetupPose();
    EXPECT_EQ(s.findSlot("arm")->getAttachment()->getName(), "armMesh");
}

TEST(SkeletonVersion, TheFileVersionFieldDecidesNotATextThatLooksLikeIt) {
    // A 4.x file with an attachment name starting "3.8 still reads its 4.x curves.
    std::string text = ReadSkeletonFixture("chain-4x.json");
    const std::string from = "\"armLinked\"", to = "\"3.8linked\"";
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    const auto data = reader.readSkeletonData(text.c_str());
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(data->version, "4.1.24");
    spine::Skeleton skeleton(*data);
    data->findAnimation("swing")->apply(skeleton, -1, 0.5f, false, nullptr, 1);
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 90 + 45, 1e-3); // the symmetric curve's middle
}

} // namespace
