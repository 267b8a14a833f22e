/*
 * Carries Box2D's filter, query and ray callbacks over to script objects. Each adapter packs its
 * arguments into a struct on the stack and hands it, with a plain function, to the script guard;
 * that function finds the script's method in the object's method table and calls it. The contact
 * filter is also owned here, since the world keeps only a pointer to it.
 */
#include "script/orvex/physics/PhysicsCallbackAdapters.h"

#include <cstring>
#include <memory>

#include <box2d/b2_world.h>

#include "script/orvex/runtime/ScriptGuard.h"

namespace {

// The object begins with a pointer to its method table, where entry 0 is the destructor and entry
// 1 the interface's single method. F must match that method's signature exactly, as nothing checks
// it.
template <class F> F InterfaceMethod(void* object) {
    void* const* table;
    std::memcpy(&table, object, sizeof table);
    return reinterpret_cast<F>(table[1]);
}

struct FixturePairCall {
    void* object;
    b2Fixture* a;
    b2Fixture* b;
};

int64_t CallShouldCollide(void* argument) {
    const auto& call = *static_cast<FixturePairCall*>(argument);
    using Method = bool (*)(void*, b2Fixture*, b2Fixture*);
    return InterfaceMethod<Method>(call.object)(call.object, call.a, call.b) ? 1 : 0;
}

int64_t CallReportFixture(void* argument) {
    const auto& call = *static_cast<FixturePairCall*>(argument);
    using Method = bool (*)(void*, b2Fixture*);
    return InterfaceMethod<Method>(call.object)(call.object, call.a) ? 1 : 0;
}

// The guard passes back only an integer, so the script's float travels in result.
struct RayCall {
    void* object;
    b2Fixture* fixture;
    float point[2];
    float normal[2];
    float fraction;
    float result;
};

int64_t CallReportRay(void* argument) {
    auto& call = *static_cast<RayCall*>(argument);
    using Method = float (*)(void*, b2Fixture*, const float*, const float*, float);
    call.result = InterfaceMethod<Method>(call.object)(call.object, call.fixture, call.point, call.normal,
                                                       call.fraction);
    return 1;
}

b2ContactFilter DefaultContactFilter;
std::unique_ptr<ScriptContactFilter> InstalledFilter;

} // namespace

bool ScriptContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    FixturePairCall call{object, fixtureA, fixtureB};
    return RunUnderScriptGuard(&CallShouldCollide, &call) != 0;
}

bool ScriptQueryCallback::ReportFixture(b2Fixture* fixture) {
    FixturePairCall call{object, fixture, nullptr};
    return RunUnderScriptGuard(&CallReportFixture, &call) != 0;
}

float ScriptRayCastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                           float fraction) {
    RayCall call{object, fixture, {point.x, point.y}, {normal.x, normal.y}, fraction, 0.0f};
    // CallReportRay itself returns 1, so a 0 comes from the guard and means result is not to be
    // used. The 0.0f then ends the ray cast.
    return RunUnderScriptGuard(&CallReportRay, &call) != 0 ? call.result : 0.0f;
}

void SetScriptContactFilter(b2World& world, void* object) {
    // The world's filter changes before the old adapter goes.
    std::unique_ptr<ScriptContactFilter> next = object ? std::make_unique<ScriptContactFilter>(object) : nullptr;
    // A null object brings back Box2D's own rules of groups, categories and masks.
    world.SetContactFilter(next ? static_cast<b2ContactFilter*>(next.get()) : &DefaultContactFilter);
    InstalledFilter = std::move(next);
}
