// Where the two file versions differ: rotation keys (3.8 turns the shorter way between keys,
// 4.x as written), curve forms and the split timelines; and attachments made by a host loader.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"

namespace {

// Poses one-bone skeletons written inline as JSON and compares the bone with values worked out by
// hand, so that like keys can be read under a 3.8 and a 4.x version field. Read parses a text and
// reports a failed parse; RotationAt builds a new skeleton per call, so one sampled time cannot
// influence the next. The host loader test works on the chain fixture instead: its loader outlives
// the skeleton data, plants a counter in the region and mesh attachments, and the test fills in a
// texture region after loading and then counts the disposals.
std::unique_ptr<spine::SkeletonData> Read(const std::string& json) {
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    auto data = reader.readSkeletonData(json.c_str());
    EXPECT_TRUE(data) << reader.getError();
    return data;
}

// Samples only the first animation, so the texts given to it define exactly one. Their root bone
// has no setup rotation, so the keys alone decide the result.
float RotationAt(const spine::SkeletonData& data, float time) {
    spine::Skeleton skeleton(data);
    data.animations[0]->apply(skeleton, -1, time, false, nullptr, 1);
    return skeleton.findBone("root")->rotation;
}

TEST(VersionForms, RotationKeysTurnTheShorterWayOnlyIn38) {
    const auto v38 = Read(R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
        "animations": {"a": {"bones": {"root": {"rotate": [{"angle": 170}, {"time": 1, "angle": -170}]}}}}})");
    const auto v4 = Read(R"({"skeleton": {"spine": "4.2.0"}, "bones": [{"name": "root"}],
        "animations": {"a": {"bones": {"root": {"rotate": [{"value": 170}, {"time": 1, "value": -170}]}}}}})");
    // Folds whole turns away, so that 185 and -175 count as the same direction whichever of them
    // the runtime stores.
    const auto turn = [](float degrees) { return std::remainder(degrees, 360.0f); };
    // From 170 to -170 the shorter way is +20 degrees: halfway gives 180, and three quarters give
    // 185, which folds to -175.
    EXPECT_NEAR(turn(RotationAt(*v38, 0.5f)), 180, 1e-3);
    EXPECT_NEAR(turn(RotationAt(*v38, 0.75f)), -175, 1e-3);
    // As written, the same keys span -340 degrees: halfway gives 170 - 170 = 0, and three quarters
    // give 170 - 255 = -85.
    EXPECT_NEAR(turn(RotationAt(*v4, 0.5f)), 0, 1e-3);
    EXPECT_NEAR(turn(RotationAt(*v4, 0.75f)), -85, 1e-3);
}

TEST(VersionForms, SteppedCurvesAndSplitTranslation) {
    const auto data = Read(R"({"skeleton": {"spine": "4.1.0"}, "bones": [{"name": "root"}],
        "animations": {"a": {"bones": {"root": {
          "translatex": [{"value": 1, "curve": "stepped"}, {"time": 1, "value": 3}],
          "translatey": [{"value": 2}, {"time": 1, "value": 4}],
          "scalex": [{"value": 2}], "sheary": [{"value": 30}]}}}}})");
    spine::Skeleton skeleton(*data);
    data->animations[0]->apply(skeleton, -1, 0.5f, false, nullptr, 1);
    const spine::Bone& root = *skeleton.findBone("root");
    EXPECT_FLOAT_EQ(root.x, 1); // stepped: held until the next key
    // The y keys are a separate timeline without a curve entry, so y runs linearly from 2 to 4 and
    // is 3 halfway, while x is still held.
    EXPECT_FLOAT_EQ(root.y, 3);
    EXPECT_FLOAT_EQ(root.scaleX, 2);
    // Only scalex has a key, so the other axis must keep its setup scale of 1.
    EXPECT_FLOAT_EQ(root.scaleY, 1);
    EXPECT_FLOAT_EQ(root.shearY, 30);
}

TEST(VersionForms, Curves38ApplyTheirUnitSquareToEveryValue) {
    // Ease-in on translate: both x and y follow the same percent.
    const auto data = Read(R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
        "animations": {"a": {"bones": {"root": {
          "translate": [{"x": 0, "y": 10, "curve": 0.5, "c2": 0, "c3": 1, "c4": 1}, {"time": 2, "x": 8, "y": 30}]}}}}})");
    spine::Skeleton skeleton(*data);
    // Time 1 lies halfway between the keys at 0 and 2, which is why the curve is solved for x =
    // 0.5 below.
    data->animations[0]->apply(skeleton, -1, 1, false, nullptr, 1);
    const spine::Bone& root = *skeleton.findBone("root");
    // Controls (0.5, 0) and (1, 1): solve x(s) = 1/2 by Newton's method, the percent is y(s).
    double u = 0.5;
    for (int i = 0; i < 50; ++i) {
        // The Bezier polynomial with end points 0 and 1: the first control's x of 0.5 turns the
        // factor 3 into 1.5. The slope is its derivative, in which the last term vanishes because
        // the second control and the end point share x = 1.
        const double x = 1.5 * (1 - u) * (1 - u) * u + 3 * (1 - u) * u * u + u * u * u;
        const double slope = 1.5 * (1 - u) * (1 - u) + 3 * (1 - u) * u;
        u -= (x - 0.5) / slope;
    }
    // The first control has y = 0 and so adds no term. The solution is u ≈ 0.347 and percent ≈
    // 0.278, which puts x near 2.22 and y near 15.56.
    const double percent = 3 * (1 - u) * u * u + u * u * u;
    EXPECT_NEAR(root.x, 8 * percent, 1e-4);
    EXPECT_NEAR(root.y, 10 + 20 * percent, 1e-4);
}

// A host loader gives attachments pictures of its own and fills their texture region later.
class PictureLoader : public PlainAttachmentLoader {
public:
    // The renderer object is the address of the loader's own counter, so a disposal frees nothing
    // and just adds one.
    static void Dispose(void* object) { ++*static_cast<int*>(object); }
    std::unique_ptr<spine::RegionAttachment> newRegionAttachment(spine::Skin& skin, const std::string& name,
                                                                 const std::string& path,
                                                                 const spine::Sequence* sequence) override {
        auto attachment = PlainAttachmentLoader::newRegionAttachment(skin, name, path, sequence);
        attachment->setRendererObject(&disposed, Dispose);
        return attachment;
    }
    std::unique_ptr<spine::MeshAttachment> newMeshAttachment(spine::Skin& skin, const std::string& name,
                                                             const std::string& path,
                                                             const spine::Sequence* sequence) override {
        auto attachment = PlainAttachmentLoader::newMeshAttachment(skin, name, path, sequence);
        attachment->setRendererObject(&disposed, Dispose);
        return attachment;
    }
    int disposed = 0;
};

TEST(HostLoader, AttachmentsKeepTheHostsPicturesAndTakeRegionsFilledLater) {
    // Declared outside the inner block because the attachments point at its counter until they are
    // destroyed at the end of that block.
    PictureLoader loader;
    {
        spine::SkeletonJson reader(loader);
        const std::string text = ReadSkeletonFixture("chain-4x.json");
        const auto data = reader.readSkeletonData(text.c_str());
        ASSERT_TRUE(data) << reader.getError();
        spine::Skeleton skeleton(*data);
        auto* body = static_cast<spine::RegionAttachment*>(skeleton.findSlot("body")->getAttachment());
        EXPECT_EQ(body->getRendererObject(), &loader.disposed);
        EXPECT_EQ(body->atlasRegion, nullptr);
        EXPECT_EQ(body->path, "body");
        // The picture sits in a 128 × 64 page at (32, 16), 20 × 10, untrimmed.
        body->region.u = 32 / 128.f, body->region.v = 16 / 64.f, body->region.u2 = 52 / 128.f,
        body->region.v2 = 26 / 64.f;
        // Equal packed and original sizes with no offset mean an untrimmed picture, so the
        // coordinates are exactly the edges of the area.
        body->region.width = body->region.originalWidth = 20;
        body->region.height = body->region.originalHeight = 10;
        // The coordinates follow the region only through this call; setting the fields alone does
        // not change uvs. The expected order is bottom-left, top-left, top-right, bottom-right.
        body->updateRegion();
        const float expected[8] = {32 / 128.f, 26 / 64.f, 32 / 128.f, 16 / 64.f,
                                   52 / 128.f, 16 / 64.f, 52 / 128.f, 26 / 64.f};
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(body->uvs[i], expected[i]) << i;
        EXPECT_EQ(loader.disposed, 0);
    }
    // Regions: body and altBody; meshes: armMesh, armLinked, weighted.
    EXPECT_EQ(loader.disposed, 5);
}

} // namespace
