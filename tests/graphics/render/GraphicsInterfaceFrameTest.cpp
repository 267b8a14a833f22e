// The frame protocol, fitting into the window, the vertex ring and layers, over the
// recording device.
#include <algorithm>

#include "graphics/particles/ParticleRenderHost.h"
#include "tests/graphics/render/RendererFixture.h"
#include "tests/platform/LogRecorder.h"

namespace {

// W and H are the window and w and h the render size asked for. The second row holds the expected
// render size, then the viewport within the window.
struct FitCase {
    int32_t W, H, w, h;
    bool unlocked;
    int32_t renderWidth, renderHeight, x, y, width, height;
};

TEST(SurfaceFit, LetterboxPillarboxAndUnlocked) {
    // In the first case the height limits the scale: 1080 / 768 x 1024 = 1440, which leaves (1920
    // - 1440) / 2 = 240 on each side. In the second the width fits exactly and (1024 - 720) / 2 =
    // 152 remains above and below. Unlocked, the render size takes the window's shape instead: 768
    // x 1920 / 1080 = 1365.3, cut to 1365, and the viewport fills the window.
    const FitCase cases[] = {
        {1920, 1080, 1024, 768, false, 1024, 768, 240, 0, 1440, 1080}, // pillarbox
        {1280, 1024, 1280, 720, false, 1280, 720, 0, 152, 1280, 720},  // letterbox
        {1280, 1024, 1280, 720, true, 1280, 1024, 0, 0, 1280, 1024},   // wider render height
        {1920, 1080, 1024, 768, true, 1365, 768, 0, 0, 1920, 1080},    // wider render width
        {1024, 768, 1024, 768, false, 1024, 768, 0, 0, 1024, 768},
    };
    for (const FitCase& c : cases) {
        const SurfaceFit fit = FitRenderSize(c.W, c.H, c.w, c.h, c.unlocked);
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + (c.unlocked ? " unlocked" : ""));
        EXPECT_EQ(fit.renderWidth, c.renderWidth);
        EXPECT_EQ(fit.renderHeight, c.renderHeight);
        EXPECT_EQ(fit.viewport.x, c.x);
        EXPECT_EQ(fit.viewport.y, c.y);
        EXPECT_EQ(fit.viewport.width, c.width);
        EXPECT_EQ(fit.viewport.height, c.height);
    }
}

TEST_F(RendererTest, ResizeStoresViewportAndRecreatesTargetAndScreenshotBuffers) {
    renderer->ResizeSurface(1920, 1080, 1024, 768, viewport);
    EXPECT_EQ(viewport.x, 240);
    EXPECT_EQ(viewport.width, 1440);
    // Set before the resize that is to use it, so that the render height follows the window, from
    // 720 to 1024.
    SetAspectRatioUnlocked(true);
    renderer->ResizeSurface(1280, 1024, 1280, 720, viewport);
    EXPECT_EQ(renderer->GetTargetHeight(), 1024);
    EXPECT_EQ(renderer->GetTargetFramebuffer()->GetHeight(), 1024);
    int32_t w = 0, h = 0;
    // The width and height come back through the arguments. They must match the new render size,
    // or the screenshot buffer was left at the old one.
    ASSERT_NE(renderer->ReadScreenPixels(w, h, true), nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
}

TEST_F(RendererTest, OversizedRenderSizeWarnsOnceAndKeepsTheTarget) {
    // Made before the resizes so that it catches their messages.
    LogRecorder log(LOG_WARNING);
    TFramebuffer* before = renderer->GetTargetFramebuffer();
    renderer->ResizeSurface(1280, 720, 20000, 1000, viewport);
    // The window differs but the render size is again 20000 wide, over the 16384 limit, and this
    // must not log a second time.
    renderer->ResizeSurface(1920, 1080, 20000, 1000, viewport);
    EXPECT_EQ(log.Matching("Maximum texture size (16384x16384) is too low for widescreen support.").size(), 1u);
    EXPECT_EQ(renderer->GetTargetFramebuffer(), before);
    EXPECT_EQ(before->GetWidth(), 1024);
}

// At namespace scope, so the hook lambdas can change it without capturing anything. It outlives
// the test, which therefore resets it first.
int32_t statsCalls = 0;

TEST_F(RendererTest, DeviceFrameBeginsOncePerPresent) {
    statsCalls = 0;
    // A call for any other section adds 100, so it cannot pass unnoticed in the expected sum of 8.
    renderer->hooks.frameStatsEnd = [](int32_t section) { statsCalls += section == 3 ? 1 : 100; };
    renderer->hooks.frameStatsBegin = [](int32_t section) { statsCalls += section == 3 ? 1 : 100; };
    renderer->BeginFrame(true, 0);
    renderer->BeginFrame(false, 0);
    // Ending without a present keeps the device frame open, so the next begin must not start
    // another.
    renderer->EndFrame(false, true);
    renderer->BeginFrame(true, 0);
    // Counts the calls recorded up to the moment it is used, so the same lambda serves before and
    // after the present.
    auto count = [&](const char* call) { return std::count(device->calls.begin(), device->calls.end(), call); };
    EXPECT_EQ(count("BeginFrame"), 1);
    EXPECT_EQ(count("Present"), 0);
    renderer->EndFrame(true, true);
    EXPECT_EQ(count("Present"), 1);
    renderer->BeginFrame(true, 0);
    EXPECT_EQ(count("BeginFrame"), 2);
    // Four begins, each closing and reopening the section, make 4 x 2 = 8.
    EXPECT_EQ(statsCalls, 8); // section 3 closed and reopened at every begin
}

TEST_F(RendererTest, BeginningLayerThreeCreatesLayersOneToThree) {
    renderer->BeginFrame(false, 3);
    for (int32_t layer = 1; layer <= 3; ++layer) {
        ASSERT_TRUE(renderer->GetLayer(layer)->IsValid()) << layer;
        EXPECT_EQ(renderer->GetLayer(layer)->GetWidth(), 1024);
    }
    EXPECT_FALSE(renderer->GetLayer(4)->IsValid());
    EXPECT_EQ(GetCompositionState().layerCount, 3);
    // The recorder names a framebuffer "fb" plus its id, and the cast is needed to reach that id.
    EXPECT_EQ(device->Target(), "fb" + std::to_string(static_cast<RecFramebuffer*>(renderer->GetLayer(3))->id));
    renderer->BeginFrame(false, 1);
    // Beginning a lower layer does not shrink the count.
    EXPECT_EQ(GetCompositionState().layerCount, 3);
}

TEST_F(RendererTest, RingStartsAtBufferOneAndWrapsAfterAThousandUploads) {
    renderer->FillRect(TRect(0, 0, 1, 1), 0, 1);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertexBuffer, 1);
    TBuffer* first = nullptr;
    // The fill used buffer 1. A thousand further steps end on buffer 1 again, so the ring holds a
    // thousand.
    for (int i = 0; i < 1000; ++i) first = renderer->NextVertexBuffer();
    EXPECT_EQ(static_cast<RecBuffer*>(first)->id, 1);
}

TEST_F(RendererTest, BlendStateIsSetPerFrameAndRestored) {
    renderer->BeginFrame(true, 0);
    // The state a frame starts with. The first two values must return after a draw that changes
    // them, and the last two drop to 0 when the frame ends.
    EXPECT_EQ(std::vector<int32_t>(device->blend, device->blend + 4), (std::vector<int32_t>{2, 6, 2, 2}));
    TTiledSprite sprite;
    TexturePages().emplace_back();
    ASSERT_TRUE(renderer->CreatePageTexture(64, 64, 4, TexturePages().back()));
    TexturePages().back().width = TexturePages().back().height = 64;
    // The last 0 is the index of the page just added, which relies on the list having been empty.
    sprite.SetSingleTile(0, 0, 64, 64, 0);
    const uint8_t tint[4] = {255, 255, 255, 255};
    const float destination[4] = {0, 0, 64, 64};
    RecShader* user = Shader("user");
    // With the user shader and the last flag set, this draw has a destination factor of BLEND_ONE.
    // It must not leak into later draws.
    renderer->DrawTexture(&sprite, Matrix3(), TRect(0, 0, 64, 64), destination, 1, false, tint, user, true);
    EXPECT_EQ(device->draws.back().blend[1], BLEND_ONE);
    EXPECT_EQ(device->draws.back().shader, "user");
    EXPECT_EQ(std::vector<int32_t>(device->blend, device->blend + 2), (std::vector<int32_t>{2, 6}));
    renderer->EndFrame(false, true);
    EXPECT_EQ(std::vector<int32_t>(device->blend, device->blend + 4), (std::vector<int32_t>{2, 6, 0, 0}));
    // The shader was lent to a single draw and put in no list, so the test frees it, after its
    // last use.
    delete user;
}

TEST_F(RendererTest, ComposingClearsTheBackBufferAndCopiesIntoTheViewport) {
    renderer->ResizeSurface(1920, 1080, 1024, 768, viewport);
    renderer->BeginFrame(true, 0);
    // Drops the records of the begin, so that what follows belongs to the composing alone.
    Forget();
    renderer->EndFrame(false, true);
    ASSERT_EQ(device->draws.size(), 1u);
    const RecordedDraw& copy = device->draws[0];
    EXPECT_EQ(copy.target, "back");
    EXPECT_EQ(copy.blend[0], BLEND_SRC_ALPHA);
    EXPECT_EQ(copy.blend[1], BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(copy.vertices[0], 240);
    // The right edge is 240 + 1440 = 1680. Four floats per corner make index 8 the x of the third
    // one.
    EXPECT_EQ(copy.vertices[8], 1680);
    EXPECT_EQ(copy.vertices[3], 1.0f); // v runs 1..0 top to bottom on OpenGL
    EXPECT_EQ(copy.vertices[11], 0.0f);
    // The copy covers columns 240 to 1680 of 1920, so the bars beside it get their black from this
    // clear.
    EXPECT_NE(std::find(device->calls.begin(), device->calls.end(), "Clear back 0.000000,0.000000,0.000000"),
              device->calls.end());
    EXPECT_TRUE(renderer->IsFrameComposed());

    Forget();
    // With the second argument false the copy is drawn again, but nothing is cleared.
    renderer->EndFrame(false, false);
    EXPECT_EQ(device->draws.size(), 1u);
    // rfind with position 0 can match just at the start of the string, so this is a prefix test.
    EXPECT_EQ(std::count_if(device->calls.begin(), device->calls.end(),
                            [](const std::string& c) { return c.rfind("Clear", 0) == 0; }),
              0);
}

TEST_F(RendererTest, PassesOutOfRangeFallBack) {
    CompositionState& state = GetCompositionState();
    state.layerCount = 1;
    TCompositionPass pass;
    pass.source = 5;      // no such layer: target 0
    pass.destination = 2; // beyond the layer count: the back buffer, drawn like a layer
    pass.shader = 3;      // no such user shader: the textured one
    state.passLists = {{pass}};
    renderer->BeginFrame(true, 0);
    Forget();
    renderer->EndFrame(false, true);
    ASSERT_EQ(device->draws.size(), 1u);
    const RecordedDraw& d = device->draws[0];
    EXPECT_EQ(d.target, "back");
    EXPECT_EQ(d.shader, "textured.bin");
    EXPECT_EQ(d.textures[0], "fb" + std::to_string(static_cast<RecFramebuffer*>(renderer->GetTargetFramebuffer())->id));
    // The quad has the render size and a matching projection, unlike the normal copy, which is
    // placed in the viewport.
    EXPECT_EQ(d.vertices[4], 1024); // quad (0, 0)-(W, H)
    EXPECT_EQ(d.vertices[9], 768);
    EXPECT_FLOAT_EQ(d.Uniform("mvp_mat", 0), 2.0f / 1024);
}

TEST_F(RendererTest, UserShaderPassGetsItsRenderPassNumber) {
    CompositionState& state = GetCompositionState();
    // Pass shader numbers count from 1, so this first entry is the one that shader = 1 below
    // refers to.
    state.userShaders.push_back(Shader("post"));
    TCompositionPass first;
    first.destination = 1;
    // The first pass fills layer 1 and this one reads it, so their order in the list matters. Its
    // destination keeps the default, the back buffer.
    TCompositionPass second;
    second.source = 1;
    second.shader = 1;
    state.layerCount = 1;
    state.passLists = {{first, second}};
    renderer->BeginFrame(true, 0);
    Forget();
    renderer->EndFrame(false, true);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].target, "fb" + std::to_string(static_cast<RecFramebuffer*>(renderer->GetLayer(1))->id));
    EXPECT_EQ(device->draws[1].shader, "post");
    EXPECT_EQ(device->draws[1].Uniform("renderpass"), 1);
    EXPECT_EQ(device->draws[1].target, "back");
}

// Holds a copy of the first draw, so it stays usable after the next run has emptied the record.
struct TransitionRun {
    RecordedDraw draw;
    size_t draws;
};

class TransitionTest : public RendererTest {
protected:
    // Beginning layers 1 and 2 creates the two pictures to blend, then the main target is bound
    // again. Forget comes last, so that the draws of the transition alone are counted.
    TransitionRun Run(int32_t kind, float progress) {
        renderer->BeginFrame(false, 1);
        renderer->BeginFrame(false, 2);
        renderer->BeginFrame(true, 0);
        Forget();
        renderer->DrawTransition(kind, progress);
        TransitionRun run{{}, device->draws.size()};
        // Without any draw the result keeps an empty one, and indexing the list would be invalid.
        if (!device->draws.empty()) run.draw = device->draws[0];
        return run;
    }
    std::string Layer(int32_t n) {
        return "fb" + std::to_string(static_cast<RecFramebuffer*>(renderer->GetLayer(n))->id);
    }
};

TEST_F(TransitionTest, TunnelCentres) {
    // The size makes the expected middle 640, 360 and the default blur width 1280 / 100 = 12.8.
    Start(1280, 720, 1280, 720);
    // -1 leaves a centre or the blur width at its default.
    renderer->SetTransitionCentre(-1, 0, -1, 0, -1);
    TransitionRun run = Run(11, 0.6f);
    EXPECT_EQ(run.draw.shader, "tunnel.bin");
    EXPECT_EQ(run.draw.Uniform("center", 0), 640);
    EXPECT_EQ(run.draw.Uniform("center", 1), 360);
    EXPECT_FLOAT_EQ(run.draw.Uniform("blurWidth"), 12.8f);
    // The second centre and the blur width are now set, while the first stays at the default.
    // Progress 0.6 uses the second and 0.4 the first, which gives the middle again.
    renderer->SetTransitionCentre(-1, 0, 100, 50, 7);
    run = Run(12, 0.6f);
    EXPECT_EQ(run.draw.Uniform("center", 0), 100);
    EXPECT_EQ(run.draw.Uniform("center", 1), 50);
    EXPECT_EQ(run.draw.Uniform("blurWidth"), 7);
    run = Run(12, 0.4f);
    EXPECT_EQ(run.draw.Uniform("center", 0), 640);
}

TEST_F(TransitionTest, ReversedShiftSwapsLayersAndProgress) {
    const TransitionRun run = Run(6, 0.25f);
    EXPECT_EQ(run.draw.shader, "commitShift.bin");
    // The reversed kind counts down, 1 - 0.125 = 0.875, and binds layer 2 ahead of layer 1.
    EXPECT_FLOAT_EQ(run.draw.Uniform("progress"), 1 - 0.125f); // eased 0.25
    EXPECT_EQ(run.draw.Uniform("direction", 0), 1);
    EXPECT_EQ(run.draw.textures[0], Layer(2));
    EXPECT_EQ(run.draw.textures[1], Layer(1));
}

TEST_F(TransitionTest, CrossFadeDrawsBothLayersThenCopies) {
    const TransitionRun run = Run(4, 0.3f);
    // Layer 1, layer 2 over it with the progress as alpha, then the copy to the back buffer.
    ASSERT_EQ(run.draws, 3u);
    EXPECT_EQ(device->draws[0].textures[0], Layer(1));
    EXPECT_EQ(device->draws[1].textures[0], Layer(2));
    EXPECT_FLOAT_EQ(device->draws[1].Uniform("color", 3), 0.3f);
    EXPECT_EQ(device->draws[1].blend[0], BLEND_SRC_ALPHA);
    EXPECT_EQ(device->draws[2].target, "back");
    EXPECT_TRUE(renderer->IsFrameComposed());
}

TEST_F(TransitionTest, UserTransitionWithoutItsShaderDrawsOnlyTheCopy) {
    const TransitionRun run = Run(8, 0.5f);
    ASSERT_EQ(run.draws, 1u);
    EXPECT_EQ(run.draw.target, "back");
}

TEST_F(TransitionTest, FadeFillsTheRenderAreaBlack) {
    const TransitionRun run = Run(1, 0.25f);
    EXPECT_EQ(run.draw.shader, "color.bin");
    // At progress 0.25 the black still covers with 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(run.draw.Uniform("color", 3), 0.75f);
    EXPECT_EQ(run.draw.vertices[4], 1024);
}

} // namespace

namespace {

TEST_F(RendererTest, ProjectionShiftsAndSurfaceProjection) {
    RecShader* textured = static_cast<RecShader*>(renderer->GetTexturedShader());
    renderer->BeginFrame(true, 0);
    EXPECT_FLOAT_EQ(textured->uniforms.at("mvp_mat")[12], -1);
    renderer->UpdateProjection(10, 4);
    // Clip space is 2 wide, so 10 pixels of 1024 shift it by 20 / 1024. The y shift is subtracted
    // because screen y runs down.
    EXPECT_FLOAT_EQ(textured->uniforms.at("mvp_mat")[12], -1 + 20.0f / 1024);
    EXPECT_FLOAT_EQ(textured->uniforms.at("mvp_mat")[13], 1 - 8.0f / 768);
    renderer->ResizeSurface(1920, 1080, 1024, 768, viewport);
    renderer->UseSurfaceProjection();
    // The scale now comes from the window width of 1920, not the render width of 1024.
    EXPECT_FLOAT_EQ(textured->uniforms.at("mvp_mat")[0], 2.0f / 1920);
    renderer->UpdateProjection(0, 0); // still the surface until the next begin
    EXPECT_FLOAT_EQ(textured->uniforms.at("mvp_mat")[0], 2.0f / 1920);
    renderer->BeginFrame(true, 0);
    EXPECT_FLOAT_EQ(textured->uniforms.at("mvp_mat")[0], 2.0f / 1024);
}

TEST_F(RendererTest, LightMapBlockGrowsToTheAskedSizeAndSwaps) {
    TMemoryBlock* small = renderer->GetLightMapBlock(100);
    // A request for 100 still gets the minimum of 4096, while a larger one gets exactly what it
    // asks for.
    EXPECT_EQ(small->capacity, 4096);
    TMemoryBlock* grown = renderer->GetLightMapBlock(64 * 64 * 4 + 1);
    EXPECT_EQ(grown->capacity, 64 * 64 * 4 + 1);
    renderer->SwapLightMapBlocks();
    // After the swap the other block answers. It never grew, so it still has the minimum.
    EXPECT_EQ(renderer->GetLightMapBlock(0)->capacity, 4096);
}

} // namespace

// Particle drawing is served by the renderer while it lives: its projection, quad indices, user
// shaders and the shader callback hook.
TEST_F(RendererTest, ParticlesDrawThroughTheRenderersHostWhileItLives) {
    ParticleRenderHost* host = GetParticleRenderHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetProjection().m[0], renderer->GetProjection().m[0]);
    GetCompositionState().userShaders.push_back(Shader("user"));
    // Number 1 is entry 0 of the list, and a number past the end gives null.
    EXPECT_EQ(host->GetUserShader(1), GetCompositionState().userShaders[0]);
    EXPECT_EQ(host->GetUserShader(2), nullptr);
    // Static, so that the hook lambda can write to it without a capture.
    static std::string called;
    // With no hook set, the call must simply return.
    host->CallShaderCallback("nobody listens", nullptr);
    renderer->hooks.shaderCallback = [](const std::string& function, void*) { called = function; };
    host->CallShaderCallback("onParticles", nullptr);
    EXPECT_EQ(called, "onParticles");
    // Destroying the renderer withdraws its host, so the pointer taken above must not be used from
    // here on.
    renderer.reset();
    EXPECT_EQ(GetParticleRenderHost(), nullptr);
}
