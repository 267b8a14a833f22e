// Skeleton drawing on a recording device: regions through the renderer's ring and shared quad
// indices, meshes through buffer pairs of their picture record, colour and blending, the mesh
// limit, pictures that cannot be loaded, and integer bounds.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "graphics/Matrix3.h"
#include "graphics/bones/BonesPicture.h"
#include "graphics/bones/BonesSystem_Spine.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "tests/graphics/bones/BonesFixtures.h"
#include "tests/graphics/render/RendererFixture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Two slots on the root: a loader-mode region of 10 x 10 and a mesh of the given number of
// world values (two per vertex), its vertices on a grid 50 wide.
std::string SkeletonWithMesh(int32_t worldValues) {
    // Every pair of world values makes one vertex, so 3000 gives 1500 of them: x from 100 to 149,
    // y from 0 to 29. There are as many vertex numbers as uv numbers, which in the Spine format
    // marks a mesh without bone weights. The single triangle stays the same whatever the count, so
    // the draw depends on the number of vertices alone.
    std::ostringstream vertices, uvs;
    for (int32_t k = 0; k < worldValues / 2; ++k) {
        // The comma goes before every entry but the first, since JSON allows none after the last.
        vertices << (k ? ", " : "") << k % 50 + 100 << ", " << k / 50;
        uvs << (k ? ", " : "") << "0.5, 0.5";
    }
    return R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "limb", "bone": "root", "attachment": "limb"},
                  {"name": "tip", "bone": "root", "attachment": "tip"}],
        "skins": [{"name": "default", "attachments": {
            "limb": {"limb": {"width": 10, "height": 10}},
            "tip": {"tip": {"type": "mesh", "width": 8, "height": 8, "triangles": [0, 1, 2],
                            "hull": )" +
           std::to_string(worldValues / 2) + R"(, "uvs": [)" + uvs.str() + R"(], "vertices": [)" +
           vertices.str() + "]}}}}]}";
}

// Keeps one skeleton system and the picture store beside the recording renderer. A test loads
// through Load, poses an instance, calls Forget to drop what was recorded so far and then reads
// the draws its own calls made.
class BonesDrawingTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        pictures = std::make_unique<TRendererPictures>(*renderer);
    }
    // Taken down in the reverse order of use: the system, then the pictures, which were built on
    // the renderer, and the base fixture last.
    void TearDown() override {
        system.reset();
        pictures.reset();
        RendererTest::TearDown();
    }
    // Storing the new system destroys the one loaded before, so a reference from an earlier call
    // must not be used after the next. The cast throws std::bad_cast if the system is of an
    // unrelated class.
    BonesSystem_Spine& Load(std::unique_ptr<BonesSystem> loaded) {
        system = std::move(loaded);
        return dynamic_cast<BonesSystem_Spine&>(*system);
    }
    // Time 0 with the reset flag gives a known pose, so the expected coordinates follow from the
    // position and the skeleton alone.
    int32_t Posed(const char* animation, float x, float y) {
        const int32_t instance = system->StartAnimation(animation, true);
        system->SetInstanceTime(instance, 0, true);
        system->SetPosition(instance, x, y);
        return instance;
    }
    // The cast holds because the renderer runs on the recording device, whose buffers are
    // RecBuffer objects.
    RecBuffer* QuadIndices() { return static_cast<RecBuffer*>(renderer->GetQuadIndexBuffer()); }

    std::unique_ptr<TRendererPictures> pictures;
    std::unique_ptr<BonesSystem> system;
};

TEST_F(BonesDrawingTest, RegionsUseTheSharedQuadIndicesAndMeshesBufferPairsOfTheirPage) {
    BonesSystem_Spine& bones = Load(LoadBonesFixture("figure-4x.json", "figure-4x.atlas"));
    const int32_t instance = Posed("wave", 32, 32);
    const Matrix3 shift = Matrix3::Translation(5, 0);
    Forget();
    // The shift travels in the matrix and not in the vertices: the corners below still lie around
    // (32, 32), while mvp_mat differs from the plain projection. The alpha of 0.5 likewise arrives
    // as the color uniform.
    bones.Draw(instance, shift, 1, 1, 1, 0.5f);
    ASSERT_EQ(device->draws.size(), 2u);
    const RecordedDraw& region = device->draws[0];
    EXPECT_EQ(region.kind, "indexed");
    EXPECT_EQ(region.count, 6);
    EXPECT_EQ(std::vector<int32_t>(region.blend, region.blend + 4), (std::vector<int32_t>{2, 6, 2, 2}));
    EXPECT_EQ(region.uniforms.at("color"), (std::vector<float>{1, 1, 1, 0.5f}));
    EXPECT_NE(region.uniforms.at("mvp_mat"),
              std::vector<float>(renderer->GetProjection().m, renderer->GetProjection().m + 16));
    // Four corners of four floats each: x, y, u, v. The body is 20 x 10, so x runs from 22 to 42
    // and y from 27 to 37, and the page measures 32 x 16.
    ASSERT_EQ(region.vertices.size(), 16u);
    // Corners bottom-left, top-left, top-right, bottom-right around (32, 32); the picture is
    // the page's left 20 x 10 pixels.
    const std::vector<float> corners = {22, 37, 0,         10 / 16.f, 22, 27, 0,         0,
                                        42, 27, 20 / 32.f, 0,         42, 37, 20 / 32.f, 10 / 16.f};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(region.vertices[i], corners[i], 1e-4) << i;

    const RecordedDraw& mesh = device->draws[1];
    EXPECT_EQ(mesh.count, 6);
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_NEAR(mesh.vertices[0], 28, 1e-4); // (-4, 10) above the bone: y-down
    EXPECT_NEAR(mesh.vertices[1], 22, 1e-4);
    // The buffers belong to the atlas page's picture record, reached from the slot through
    // attachment, region and page. Comparing ids shows that the mesh was drawn from that record's
    // first pair and not from the ring the region uses.
    auto* flag =
        static_cast<spine::MeshAttachment*>(bones.GetCurrentSkeleton()->findSlot("flag")->getAttachment());
    auto* page = static_cast<BonesPicture*>(flag->atlasRegion->page->getRendererObject());
    ASSERT_EQ(page->vertexBuffers.size(), 1u);
    EXPECT_EQ(mesh.vertexBuffer, static_cast<RecBuffer*>(page->vertexBuffers[0].get())->id);
    EXPECT_EQ(device->currentIndexBuffer, page->indexBuffers[0].get());
    // After Draw the shader holds the plain projection again, so the shift does not carry over to
    // whatever is drawn next with it.
    EXPECT_EQ(static_cast<RecShader*>(renderer->GetTexturedShader())->uniforms.at("mvp_mat"),
              std::vector<float>(renderer->GetProjection().m, renderer->GetProjection().m + 16));

    // The next frame reuses every buffer; a region alone leaves the quad indices bound.
    const int32_t buffersMade = device->nextBuffer;
    // An empty name clears the slot, which leaves the region as the one thing to draw.
    bones.SetAttachment("flag", "");
    Forget();
    bones.Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
    EXPECT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->currentIndexBuffer, QuadIndices());
    EXPECT_EQ(device->nextBuffer, buffersMade);
    // Index -1 draws nothing, so the count stays at 1.
    bones.Draw(-1, Matrix3::Identity(), 1, 1, 1, 1);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(BonesDrawingTest, TwoMeshesOfOnePageUseBufferPairsZeroAndOneFrameAfterFrame) {
    // Both slots show a mesh cut from the same atlas region, so both fall on one page record. With
    // a single pair the second mesh would overwrite the data of the first within the frame.
    const std::string json = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "a", "bone": "root", "attachment": "m"}, {"name": "b", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {
            "a": {"m": {"type": "mesh", "path": "flag", "width": 8, "height": 8, "uvs": [0, 1, 1, 1, 1, 0],
                        "triangles": [0, 1, 2], "vertices": [0, 0, 8, 0, 8, 8], "hull": 3}},
            "b": {"m": {"type": "mesh", "path": "flag", "width": 8, "height": 8, "uvs": [0, 1, 1, 1, 1, 0],
                        "triangles": [0, 1, 2], "vertices": [0, 0, 8, 0, 8, 8], "hull": 3}}}}],
        "animations": {"still": {}}})";
    BonesSystem_Spine& bones = Load(LoadBonesText(json, ReadBonesFixture("figure-4x.atlas")));
    const int32_t instance = Posed("still", 0, 0);
    Forget();
    bones.Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
    // Read after the first draw, which may still make buffers; the second must manage with those.
    const int32_t buffersMade = device->nextBuffer;
    bones.Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
    EXPECT_EQ(device->nextBuffer, buffersMade);
    auto* mesh =
        static_cast<spine::MeshAttachment*>(bones.GetCurrentSkeleton()->findSlot("a")->getAttachment());
    auto* page = static_cast<BonesPicture*>(mesh->atlasRegion->page->getRendererObject());
    ASSERT_EQ(page->vertexBuffers.size(), 2u);
    ASSERT_EQ(device->draws.size(), 4u);
    // The draws come in frame order, so draw 2 is frame 1, pair 0. Its buffer equals that of draw
    // 0 because the pair number starts again at zero with each Draw.
    for (size_t frame = 0; frame < 2; ++frame)
        for (size_t pair = 0; pair < 2; ++pair)
            EXPECT_EQ(device->draws[frame * 2 + pair].vertexBuffer,
                      static_cast<RecBuffer*>(page->vertexBuffers[pair].get())->id);
}

TEST_F(BonesDrawingTest, MeshesOverThreeThousandWorldValuesAreNeitherDrawnNorBounded) {
    // 3000 is the last count accepted and 3002 the next one possible, as vertices come in pairs of
    // values.
    for (const int32_t values : {3000, 3002}) {
        BonesSystem_Spine& bones = Load(LoadBonesText(SkeletonWithMesh(values)));
        const int32_t instance = bones.StartSkeletonAnimation(0, 0, true);
        EXPECT_EQ(instance, -1); // no animations in this one: draw the setup pose of skeleton 0
        Forget();
        bones.Draw(0, Matrix3::Identity(), 1, 1, 1, 1); // no instance: the current skeleton
        const bool drawn = values <= 3000;
        EXPECT_EQ(device->draws.size(), drawn ? 2u : 1u) << values;
        // With the mesh, x runs from the region's -5 to 149, which is 154 wide, and y from -29
        // (row 29 turned y-down) to 5, which is 34 high. Without it the 10 x 10 region around the
        // origin remains.
        const std::vector<int32_t> expected =
            drawn ? std::vector<int32_t>{-5, -29, 154, 34} : std::vector<int32_t>{-5, -5, 10, 10};
        EXPECT_EQ(Box(bones.GetBounds(5)), expected) << values;
    }
}

TEST_F(BonesDrawingTest, LoaderPicturesFillTheirAttachmentsFromTheirFirstTexture) {
    BonesSystem_Spine& bones = Load(LoadBonesFixture("limb.json"));
    const int32_t instance = Posed("still", 20, 20);
    auto* limb =
        static_cast<spine::RegionAttachment*>(bones.GetCurrentSkeleton()->findSlot("limb")->getAttachment());
    // The region's sizes are looked at after a draw because they come from the loaded texture and
    // not from an atlas.
    bones.Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(limb->region.originalWidth, 10);
    EXPECT_FLOAT_EQ(limb->region.width, 10);
    EXPECT_FLOAT_EQ(limb->region.offsetY, 0);
    // An attachment whose texture range was never filled would have equal edges here.
    EXPECT_GT(limb->region.u2, limb->region.u);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].textures[0].empty(), false);
    EXPECT_NE(device->draws[0].textures[0], device->draws[1].textures[0]); // a picture each
}

TEST_F(BonesDrawingTest, AMissingPageLeavesItsAttachmentsOutAndIsLoggedOnce) {
    SetLogLevel(LOG_ERROR);
    // Opened before loading, so a message written by the load or by either draw would be counted.
    LogFileCapture log;
    BonesSystem_Spine& bones = Load(LoadBonesFixture("twopages.json", "twopages.atlas"));
    const int32_t instance = Posed("still", 32, 32);
    Forget();
    bones.Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
    bones.Draw(instance, Matrix3::Identity(), 1, 1, 1, 1);
    EXPECT_EQ(device->draws.size(), 2u); // the body, twice
    const std::string text = log.Text();
    const size_t first = text.find("spine: missing picture");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("nowhere.png", first), std::string::npos);
    EXPECT_EQ(text.find("spine: missing picture", first + 1), std::string::npos) << text;
}

TEST(BonesBoundsTest, CoordinatesAreTruncatedTowardZeroBeforeTheExtremesAreTaken) {
    const std::string region = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "r"}],
        "skins": [{"name": "default", "attachments": {
            "s": {"r": {"x": 5.1, "y": -18.095, "width": 31.6, "height": 25.79}}}}]})";
    // x spans 5.1 - 15.8 = -10.7 to 20.9, cut to -10 and 20, hence width 30. Turned y-down, y
    // spans 5.2 to 30.99, cut to 5 and 30, hence height 25. Rounding down would give -11 and a
    // width of 31.
    EXPECT_EQ(Box(LoadBonesText(region)->GetBounds(0)), (std::vector<int32_t>{-10, 5, 30, 25}));

    const std::string boxes = R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "box"}],
        "skins": [{"name": "default", "attachments": {
            "s": {"box": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 50, 0, 0, 50]}}}}]})";
    auto onlyBoxes = LoadBonesText(boxes);
    // A bounding box attachment is not drawn and does not count, so a skeleton made of nothing
    // else has an all-zero rectangle and not leftover starting extremes.
    EXPECT_EQ(Box(onlyBoxes->GetBounds(0)), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Box(onlyBoxes->GetBounds(-1)), (std::vector<int32_t>{0, 0, 0, 0}));
}

} // namespace
