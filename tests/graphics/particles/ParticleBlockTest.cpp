// Four particles moved or drawn together as a block give, bit for bit, what each gives moved or
// drawn alone: the pool's lanes, the block step against the one-particle step on hard values,
// and the quads of whole blocks against the same particles drawn lane by lane.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>

#include "graphics/Matrix3.h"
#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ParticleStep.h"
#include "graphics/particles/TParticles.h"
#include "tests/graphics/particles/RecordingDevice.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The first field whose bits differ, or nothing.
std::string Difference(const Particle& a, const Particle& b) {
#define QEL_SAME_FIELD(name) \
    if (std::memcmp(&a.name, &b.name, sizeof a.name) != 0) return #name;
    QEL_SAME_FIELD(x) QEL_SAME_FIELD(y) QEL_SAME_FIELD(scale) QEL_SAME_FIELD(rotation) QEL_SAME_FIELD(alpha)
    QEL_SAME_FIELD(red) QEL_SAME_FIELD(green) QEL_SAME_FIELD(blue) QEL_SAME_FIELD(age) QEL_SAME_FIELD(life)
    QEL_SAME_FIELD(lastImageChange) QEL_SAME_FIELD(spin) QEL_SAME_FIELD(weight) QEL_SAME_FIELD(velocity)
    QEL_SAME_FIELD(direction) QEL_SAME_FIELD(angularVelocity) QEL_SAME_FIELD(motionRandomness)
    QEL_SAME_FIELD(size) QEL_SAME_FIELD(visibility) QEL_SAME_FIELD(imageIndex)
    QEL_SAME_FIELD(motionRandomnessTimer) QEL_SAME_FIELD(stepDirection) QEL_SAME_FIELD(stepCos)
    QEL_SAME_FIELD(stepSin)
#undef QEL_SAME_FIELD
    return {};
}

// Values that take every branch of the step, with the ordinary ones among them.
float Pick(std::mt19937& random, std::initializer_list<float> special, float low, float high) {
    if (random() % 3 == 0) return *(special.begin() + random() % special.size());
    return std::uniform_real_distribution<float>(low, high)(random);
}

Particle RandomParticle(std::mt19937& random) {
    Particle p;
    p.x = Pick(random, {0, -0.0f, kNaN}, -500, 500);
    p.y = Pick(random, {0, -0.0f, kInf}, -500, 500);
    p.rotation = Pick(random, {0}, -6, 6);
    p.alpha = Pick(random, {0, 1}, 0, 1);
    p.age = Pick(random, {0, 0.1f, 0.5f, 0.9f, 1, -0.0f}, 0, 1.2f);
    p.life = Pick(random, {1, 0, kNaN, kInf}, 0.5f, 2);
    p.lastImageChange = Pick(random, {0}, 0, 1);
    p.spin = Pick(random, {0, 0, -0.0f, kNaN}, -1, 1);
    p.weight = Pick(random, {0, 0, -0.0f, kNaN}, -1, 1);
    p.velocity = Pick(random, {0, kInf}, 0, 3);
    p.direction = Pick(random, {0, kNaN}, -3, 3);
    p.angularVelocity = Pick(random, {0, 0, -0.0f, kNaN}, -0.2f, 0.2f);
    p.motionRandomness = Pick(random, {0, 0, -1, kNaN}, 0, 0.6f);
    p.visibility = Pick(random, {1, kNaN}, 0, 1.5f);
    p.motionRandomnessTimer = Pick(random, {0, kNaN, 0.02f}, 0, 0.02f);
    p.stepDirection = random() % 2 ? p.direction : Pick(random, {kNaN}, -3, 3);
    p.stepCos = std::cos(p.stepDirection);
    p.stepSin = std::sin(p.stepDirection);
    return p;
}

struct StepCase {
    const char* name;
    void (*set)(Emitter&);
};

// Curves of one entry, ascending ones of two to four entries (with a repeated time), times out
// of order or not numbers, and the emitter's switches.
const StepCase kStepCases[] = {
    {"constant curves", [](Emitter&) {}},
    {"ascending curves",
     [](Emitter& e) {
         e.visibilityOverLife = ParticleCurve{{0, 1, 1, 0}, {0, 0.1f, 0.9f, 1}};
         e.sizeOverLife = ParticleCurve{{0.5f, 1.5f, 1}, {0, 0.5f, 0.5f}};
         e.velocityOverLife = ParticleCurve{{1, 0.2f}, {0.2f, 0.8f}};
         e.weightOverLife = ParticleCurve{{0, 1}, {0, 1}};
         e.spinOverLife = ParticleCurve{{1, 2, 3}, {0.3f, 0.3f, 1}};
         e.angularVelocityOverLife = ParticleCurve{{1, -1, 1}, {0, 0.5f, 1}};
         e.motionRandomnessOverLife = ParticleCurve{{1, 0}, {0, 1}};
         e.colorOverLife = ParticleColorCurve{{0, 0.5f, 1}, {0xff0000, 0x00ff00, 0x0000ff}};
     }},
    {"times out of order or not numbers",
     [](Emitter& e) {
         e.visibilityOverLife = ParticleCurve{{0, 1, 0.5f}, {0.8f, 0.2f, 0.5f}};
         e.sizeOverLife = ParticleCurve{{1, 2}, {kNaN, 1}};
         e.velocityOverLife = ParticleCurve{{1, 2, 3}, {0, 1}};
     }},
    {"direction to rotation and one colour",
     [](Emitter& e) {
         e.directionToRotation = true;
         e.directionToRotationOffset = 0.4f;
         e.colorOverLife = ParticleColorCurve{{0}, {0x123456}};
     }},
};

// Each side runs on a new thread, so both draw the same random numbers.
template <class Run> void OnFreshThread(Run run) { std::thread(run).join(); }

TEST(ParticleBlockTest, ABlockMovesAsItsFourParticlesEachAlone) {
    for (const StepCase& c : kStepCases) {
        PointEmitter emitter;
        c.set(emitter);
        std::mt19937 random(7);
        for (int round = 0; round < 200; ++round) {
            Particle lanes[4];
            for (Particle& p : lanes) p = RandomParticle(random);
            const float dt = round % 5 == 0 ? 0.05f : 0.0166f;
            const ParticleStep step(emitter, dt, dt / kParticleFrameSeconds);
            // One step: the block draws its random numbers lane by lane, as the particles' steps
            // one after another do.
            Particle alone[4];
            OnFreshThread([&] {
                for (int k = 0; k < 4; ++k) {
                    alone[k] = lanes[k];
                    step.Apply(alone[k]);
                }
            });
            ParticleBlock block{};
            for (int k = 0; k < 4; ++k) block.Set(size_t(k), lanes[k]);
            OnFreshThread([&] { step.Apply(block); });
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(Difference(block.Get(size_t(k)), alone[k]), "") << c.name << ", round " << round << ", lane " << k;
            // Two steps more, where no particle draws, carry on from the values the block made.
            bool draws = false;
            for (const Particle& p : lanes) draws |= p.motionRandomness > 0;
            if (draws) continue;
            for (Particle& p : alone) {
                step.Apply(p);
                step.Apply(p);
            }
            step.Apply(block);
            step.Apply(block);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(Difference(block.Get(size_t(k)), alone[k]), "") << c.name << ", round " << round << ", lane " << k;
        }
    }
}

TEST(ParticleBlockTest, ThePoolKeepsEachParticleInItsLane) {
    ParticlePool pool;
    for (int i = 0; i < 9; ++i) {
        Particle p;
        p.x = float(i), p.imageIndex = 100 + i, p.red = uint8_t(i);
        pool.Append(p);
    }
    ASSERT_EQ(pool.size(), 9u);
    ASSERT_EQ(pool.BlockCount(), 3u);
    EXPECT_EQ(pool.LanesIn(0), 4u);
    EXPECT_EQ(pool.LanesIn(2), 1u);
    Particle changed = pool.Get(5);
    changed.y = 42;
    pool.Set(5, changed);
    for (size_t i = 0; i < 9; ++i) {
        const Particle p = pool.Get(i);
        EXPECT_EQ(p.x, float(i));
        EXPECT_EQ(p.imageIndex, int64_t(100 + i));
        EXPECT_EQ(p.red, i);
        EXPECT_EQ(p.y, i == 5 ? 42 : 0);
    }
    pool.Clear();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(pool.BlockCount(), 0u);
}

struct Drawn {
    std::vector<int32_t> quads;
    std::vector<uint8_t> vertices;
};

Drawn DrawParticles(const std::vector<Particle>& particles, float opacity) {
    RecordingDevice device;
    TParticles system;
    system.frames = {ParticleFrame{0, 0, 0.3f, 0.7f, 0.5f, 0.5f, 0.5f, 0.5f, 1.3f},
                     ParticleFrame{0.5f, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.7f, 1.7f},
                     ParticleFrame{0, 0.5f, 0.25f, 0.5f, 0.5f, 0.5f, 0.9f, 0.1f, 0.3f}};
    for (const Particle& p : particles) system.particles.Append(p);
    system.Draw(Matrix3(), opacity, nullptr);
    Drawn drawn;
    for (const auto& draw : device.draws) {
        drawn.quads.push_back(draw.quads);
        drawn.vertices.insert(drawn.vertices.end(), draw.vertices.begin(), draw.vertices.end());
    }
    return drawn;
}

TEST(ParticleBlockTest, WholeBlocksDrawWhatTheirParticlesDrawOneByOne) {
    std::mt19937 random(11);
    std::vector<Particle> living;
    for (int i = 0; i < 2003; ++i) {
        Particle p = RandomParticle(random);
        p.age = p.life = 1;
        p.size = Pick(random, {0, kNaN}, 1, 40);
        p.scale = Pick(random, {1}, 0.5f, 2);
        p.alpha = Pick(random, {kNaN, -1, 2, kInf, 0.999f}, 0, 1);
        p.red = uint8_t(random()), p.green = uint8_t(random()), p.blue = uint8_t(random());
        // Mostly the first frame, some others, some out of range.
        p.imageIndex = random() % 4 ? 0 : int64_t(random() % 5) - 1;
        living.push_back(p);
    }
    Particle free;
    free.age = -1;
    // Every block has a free lane, so every quad is built alone; the other list has one free slot
    // near the front, so its blocks straddle the batches of a thousand.
    std::vector<Particle> oneByOne, straddling = living;
    for (size_t i = 0; i < living.size(); ++i) {
        oneByOne.push_back(living[i]);
        if (i % 3 == 2) oneByOne.push_back(free);
    }
    straddling.insert(straddling.begin() + 1, free);
    for (float opacity : {1.0f, 0.45f}) {
        const Drawn blocks = DrawParticles(living, opacity);
        ASSERT_EQ(blocks.quads, (std::vector<int32_t>{1000, 1000, 3}));
        const Drawn alone = DrawParticles(oneByOne, opacity);
        EXPECT_EQ(alone.quads, blocks.quads);
        EXPECT_TRUE(alone.vertices == blocks.vertices) << "opacity " << opacity;
        const Drawn mixed = DrawParticles(straddling, opacity);
        EXPECT_EQ(mixed.quads, blocks.quads);
        EXPECT_TRUE(mixed.vertices == blocks.vertices) << "opacity " << opacity;
    }
}

} // namespace
