// Particle systems on a fake clock and a recording device: emission budget and maximum, frame
// factor, pause clamp, batches, vertex colours and the text form.
#include "graphics/particles/TParticles.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "graphics/Matrix3.h"
#include "graphics/particles/EmitterShapes.h"
#include "tests/graphics/particles/RecordingDevice.h"

namespace {

uint64_t fakeNow = 100000;
uint64_t FakeClock() { return fakeNow; }

class TParticlesTest : public ::testing::Test {
protected:
    void SetUp() override { TParticles::SetClock(FakeClock); }
    void TearDown() override { TParticles::SetClock(nullptr); }
    // A system whose point emitter gives every particle the same constant values.
    static std::unique_ptr<TParticles> MakeSystem(float perFrame, float life, int32_t maximum, int32_t rate) {
        auto system = std::make_unique<TParticles>();
        auto emitter = std::make_unique<PointEmitter>();
        auto constant = [](ParticleCurvePair& pair, float value) {
            pair.minimum = pair.maximum = ParticleCurve{{value}, {0}};
        };
        constant(emitter->life, life);
        constant(emitter->visibility, 1);
        constant(emitter->size, 10);
        constant(emitter->velocity, 1);
        emitter->velocityOverLife = emitter->sizeOverLife = emitter->visibilityOverLife = ParticleCurve{{1}, {0}};
        emitter->numberOfEmitted = ParticleCurve{{perFrame}, {0}};
        system->emitter = std::move(emitter);
        system->maximum = maximum;
        system->creationRate = rate;
        return system;
    }
    static void Step(TParticles& system, int milliseconds) {
        fakeNow += milliseconds;
        system.Update();
    }
};

TEST_F(TParticlesTest, MaximumTenWithBudgetTwentyAndRebirthInPlace) {
    auto system = MakeSystem(20, 0.05f, 10, 1000);
    Step(*system, 17);
    EXPECT_EQ(system->livingCount, 10);
    EXPECT_EQ(system->particles.size(), 10u);
    // Lives of 0.05 s expire after three updates; expired slots are reborn in place (the first
    // one to expire at the maximum is freed and a slot appended instead).
    for (int i = 0; i < 30; ++i) {
        Step(*system, 17);
        EXPECT_EQ(system->livingCount, 10);
        int living = 0;
        for (size_t i = 0; i < system->particles.size(); ++i) living += system->particles.Get(i).age != -1;
        EXPECT_EQ(living, 10);
    }
    EXPECT_LE(system->particles.size(), 20u);
    // Without budget the expired slots become free.
    system->emitter->numberOfEmitted = ParticleCurve{{0}, {0}};
    for (int i = 0; i < 6; ++i) Step(*system, 17);
    EXPECT_EQ(system->livingCount, 0);
    for (size_t i = 0; i < system->particles.size(); ++i) EXPECT_EQ(system->particles.Get(i).age, -1);
}

TEST_F(TParticlesTest, FractionalRatesAndCreationRate) {
    auto half = MakeSystem(0.5f, 100, 1000, 1000);
    std::vector<int32_t> living;
    for (int i = 0; i < 4; ++i) {
        Step(*half, 17);
        living.push_back(half->livingCount);
    }
    EXPECT_EQ(living, (std::vector<int32_t>{0, 1, 1, 2}));
    auto limited = MakeSystem(50, 100, 1000, 3);
    Step(*limited, 17);
    EXPECT_EQ(limited->livingCount, 3);
}

TEST_F(TParticlesTest, FrameFactorAndPauseClamp) {
    auto system = MakeSystem(1, 100, 1, 1);
    Step(*system, 17);
    ASSERT_EQ(system->livingCount, 1);
    const float x0 = system->particles.Get(0).x;
    Step(*system, 33); // 30 updates per second: twice as far per update
    EXPECT_NEAR(system->particles.Get(0).x - x0, 0.033f / 0.01666666f, 1e-4f);
    const float elapsed = system->emitter->elapsed;
    const float x1 = system->particles.Get(0).x;
    Step(*system, 1000); // a pause of one second simulates 0.05 s
    EXPECT_NEAR(system->emitter->elapsed - elapsed, 0.05f, 1e-6f);
    EXPECT_NEAR(system->particles.Get(0).x - x1, 0.05f / 0.01666666f, 1e-4f);
    // Born with age 0 at the first update, then aged by the two later steps.
    EXPECT_NEAR(system->particles.Get(0).age, 0.033f + 0.05f, 1e-5f);
}

TEST_F(TParticlesTest, NoEmitterNoUpdate) {
    TParticles system;
    system.maximum = 10;
    system.creationRate = 10;
    system.children.push_back(MakeSystem(5, 1, 10, 10));
    Step(system, 17);
    EXPECT_EQ(system.livingCount, 0);
    EXPECT_EQ(system.children[0]->livingCount, 5);
}

TEST_F(TParticlesTest, ImagesCycleByDuration) {
    auto system = MakeSystem(1, 100, 1, 1);
    system->frames.resize(3);
    system->imageDuration = 0.12;
    Step(*system, 17);
    std::vector<int64_t> shown;
    for (int i = 0; i < 9; ++i) {
        Step(*system, 50);
        shown.push_back(system->particles.Get(0).imageIndex);
    }
    // The frame changes once the age since the last change exceeds 0.12 s: every third step.
    EXPECT_EQ(shown, (std::vector<int64_t>{0, 0, 1, 1, 1, 2, 2, 2, 0}));
}

struct DrawnVertex {
    float x, y, u, v;
    uint8_t rgba[4];
    float cx, cy, rotation, scale;
};
static_assert(sizeof(DrawnVertex) == 36);

TEST_F(TParticlesTest, BatchesOfAThousandThroughTheRing) {
    RecordingDevice device;
    auto system = MakeSystem(2500, 100, 2500, 2500);
    system->frames.resize(1);
    Step(*system, 17);
    ASSERT_EQ(system->livingCount, 2500);
    int marker = 0;
    system->Draw(Matrix3::Translation(5, 0), 1, &marker);
    ASSERT_EQ(device.draws.size(), 3u);
    const int32_t quads[] = {1000, 1000, 500};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device.draws[i].quads, quads[i]);
        EXPECT_EQ(device.draws[i].indices, quads[i] * 6);
        EXPECT_EQ(device.draws[i].vertices.size(), size_t(quads[i]) * 144);
        EXPECT_EQ(device.draws[i].src, BLEND_ONE);
        EXPECT_EQ(device.draws[i].dst, BLEND_ONE); // additive by default
    }
    EXPECT_EQ(device.blend, (std::pair<int32_t, int32_t>{BLEND_ONE, BLEND_INV_SRC_ALPHA}));
    EXPECT_EQ(device.bufferSizes, std::vector<int32_t>(50, 144000));
    ASSERT_TRUE(device.shader);
    EXPECT_EQ(device.shader->loaded, "particleHaduken.bin");
    // The transform applies before the projection.
    EXPECT_FLOAT_EQ(device.shader->mvp[12], 10);
    EXPECT_EQ(device.attributes.size(), 18u);
    EXPECT_EQ(device.attributes[0].offset, 16);
    EXPECT_EQ(device.attributes[0].type, COMPONENT_UBYTE);
}

TEST_F(TParticlesTest, VertexColoursGeometryAndSkippedParticles) {
    RecordingDevice device;
    TParticles system;
    system.frames.push_back(ParticleFrame{0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 2});
    system.additive = false;
    Particle p;
    p.x = 100;
    p.y = 50;
    p.size = 20;
    p.alpha = 1;
    p.red = 200, p.green = 100, p.blue = 255;
    p.life = 1;
    p.scale = 1.5f;
    p.rotation = 0.3f;
    Particle expired = p, free = p;
    expired.age = 1.5f;
    free.age = -1;
    for (const Particle& each : {expired, p, free}) system.particles.Append(each);
    system.Draw(Matrix3(), 0.5f, nullptr);
    ASSERT_EQ(device.draws.size(), 1u);
    ASSERT_EQ(device.draws[0].vertices.size(), 144u);
    EXPECT_EQ(device.draws[0].dst, BLEND_INV_SRC_ALPHA);
    DrawnVertex v[4];
    std::memcpy(v, device.draws[0].vertices.data(), sizeof v);
    // Opacity 0.5 halves the channels and gives alpha 128.
    EXPECT_EQ(v[0].rgba[0], 100);
    EXPECT_EQ(v[0].rgba[1], 50);
    EXPECT_EQ(v[0].rgba[2], 127);
    EXPECT_EQ(v[0].rgba[3], 128);
    // Pivot (0.25, 0.5), ratio 2: left = 100 - 20 * 0.25 / 2, right = 100 + 0.75 * 20 / 2.
    EXPECT_FLOAT_EQ(v[0].x, 97.5f);
    EXPECT_FLOAT_EQ(v[1].x, 107.5f);
    EXPECT_FLOAT_EQ(v[0].y, 40);
    EXPECT_FLOAT_EQ(v[2].y, 60);
    EXPECT_FLOAT_EQ(v[2].u, 0.75f);
    EXPECT_FLOAT_EQ(v[2].v, 0.75f);
    EXPECT_FLOAT_EQ(v[3].cx, 100);
    EXPECT_FLOAT_EQ(v[3].rotation, 0.3f);
    EXPECT_FLOAT_EQ(v[3].scale, 1.5f);
    // Opacity 1 and alpha 1 keep the channels and give alpha 255.
    system.Draw(Matrix3(), 1, nullptr);
    std::memcpy(v, device.draws[1].vertices.data(), sizeof v);
    EXPECT_EQ(v[0].rgba[0], 200);
    EXPECT_EQ(v[0].rgba[3], 255);
}

TEST_F(TParticlesTest, UserShaderAndItsCallback) {
    RecordingDevice device;
    RecordingShader user;
    user.loaded = "mine";
    user.callbackName = "onParticles";
    device.userShader = &user;
    TParticles system;
    system.frames.resize(1);
    system.shader = 1;
    int argument = 0;
    system.Draw(Matrix3(), 1, &argument);
    EXPECT_EQ(user.binds, 1);
    ASSERT_EQ(device.callbacks.size(), 1u);
    EXPECT_EQ(device.callbacks[0].second, &argument);
    system.shader = 2; // no such user shader: the default one
    system.Draw(Matrix3(), 1, nullptr);
    EXPECT_EQ(device.shader->binds, 1);
    // Without frames nothing is bound or drawn.
    system.frames.clear();
    system.Draw(Matrix3(), 1, nullptr);
    EXPECT_EQ(device.shader->binds, 1);
}

} // namespace
