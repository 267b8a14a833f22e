// 500 dynamic bodies on a floor for 10 s of game time: the entity physics (events, fixed
// steps, interpolation, field writes and the objects' reactions to them) against raw
// b2World::Step of the same world in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/objects/TObject.h"
#include "runtime/physics/EPhysicsSystem.h"

namespace {

// Simulates the same falling grid of boxes twice, once through game objects with components and
// once directly in Box2D, so that the difference in time is the cost of the layer above Box2D. X
// and Y give both cases the same start positions, in game units that the raw case multiplies by
// 0.02. Every iteration builds a fresh scene with the clock stopped, then runs the full 10 s.
constexpr int kBodies = 500;
constexpr int kFrames = 625; // 10 s at 16 ms

TQelObjRef SceneObject(TQuelvarineGame& game, int x, int y, const char* body, const char* box) {
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    object.SetFloat(XmlId::ObjectScaleX, 1.0f, 0);
    object.SetFloat(XmlId::ObjectScaleY, 1.0f, 0);
    object.SetPoint(XmlId::ObjectOffset, wxPoint(x, y), 0);
    for (const char* json : {body, box}) {
        TQelObjRef component = game.CreateObject(TableId::Components, object, XmlId::ObjectComponents, false);
        // Compares the pointers, not the text: the loop variable is a copy of either argument, so
        // the first pass gets type 3 and the second 100. The two arguments must therefore be
        // different pointers.
        component.SetInt(XmlId::ComponentType, json == body ? 3 : 100, 0);
        component.SetString(XmlId::ComponentData, TUtf8String(json), 0);
    }
    return object;
}

// Body i starts in a grid of 25 columns above the floor.
int X(int i) {
    return (i % 25) * 24 - 300;
}
// Rows go upwards as y falls: body 0 starts at y 0 and body 499 at -456, while the floor's top is
// at 100.
int Y(int i) {
    return -(i / 25) * 24;
}

void EntityPhysics(benchmark::State& state) {
    RegisterComponentHooks(GetEntityRegistry());
    for (auto _ : state) {
        state.PauseTiming();
        TQuelvarineGame game;
        std::vector<std::unique_ptr<TObject>> objects;
        objects.push_back(std::make_unique<TObject>(
            SceneObject(game, 0, 100, "{'st':true}", "{'b':{'x':-400,'y':0,'w':800,'h':20}}")));
        for (int i = 0; i < kBodies; ++i)
            objects.push_back(std::make_unique<TObject>(SceneObject(
                game, X(i), Y(i), "{'gs':1}", "{'b':{'x':-10,'y':-10,'w':20,'h':20},'d':1,'fr':0.5}")));
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            GetPhysicsSystem().Update(0.016f);
        state.PauseTiming();
        // Destroys the 501 objects while the clock is stopped, so their teardown is not counted.
        objects.clear();
        state.ResumeTiming();
    }
}

void RawBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        b2World world(b2Vec2(0, 9.81f));
        world.SetAutoClearForces(false);
        // Keeps resting bodies in the simulation, so the work does not drop once the pile has
        // settled.
        world.SetAllowSleeping(false);
        const auto add = [&](b2BodyType type, float x, float y, float hw, float hh, float x0, float y0) {
            b2BodyDef definition;
            definition.type = type;
            definition.position.Set(x, y);
            b2Body* body = world.CreateBody(&definition);
            b2PolygonShape shape;
            shape.SetAsBox(hw, hh, b2Vec2(x0, y0), 0);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = type == b2_staticBody ? 0.0f : 1.0f;
            // Box2D mixes the friction of two fixtures as the root of their product: 0.5 between
            // two boxes, 0 between a box and the floor.
            fixture.friction = type == b2_staticBody ? 0.0f : 0.5f;
            body->CreateFixture(&fixture);
        };
        // The floor box of the entity case times 0.02: y 100 becomes 2, half of 800 becomes 8, and
        // the centre 10 below the origin becomes 0.2.
        add(b2_staticBody, 0, 2, 8, 0.2f, 0, 0.2f);
        for (int i = 0; i < kBodies; ++i)
            add(b2_dynamicBody, float(X(i)) * 0.02f, float(Y(i)) * 0.02f, 0.2f, 0.2f, 0, 0);
        state.ResumeTiming();
        // The same steps: 625 frames of 16 ms are 500 steps of 20 ms.
        for (int step = 0; step < kFrames * 16 / 20; ++step) {
            world.Step(0.02f, 8, 3);
            // Needed after each step because automatic clearing is switched off above.
            world.ClearForces();
        }
    }
}

} // namespace

BENCHMARK(EntityPhysics)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);
