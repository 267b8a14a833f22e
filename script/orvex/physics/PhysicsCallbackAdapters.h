// Box2D's callback classes forwarding to script objects that implement the callback interfaces
// (slot 1 of the interface's table is its one method). Each call runs under its own script
// guard, so a failure in the script ends that call only: it counts as false (or 0 for a ray).
#pragma once

#include <box2d/b2_world_callbacks.h>

class ScriptContactFilter : public b2ContactFilter {
public:
    explicit ScriptContactFilter(void* object) : object(object) {}
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    void* object;
};

class ScriptQueryCallback : public b2QueryCallback {
public:
    explicit ScriptQueryCallback(void* object) : object(object) {}
    bool ReportFixture(b2Fixture* fixture) override;

private:
    void* object;
};

class ScriptRayCastCallback : public b2RayCastCallback {
public:
    explicit ScriptRayCastCallback(void* object) : object(object) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

private:
    void* object;
};

// The world keeps the filter's address only: the script keeps the object alive. Null gives the
// world Box2D's default filter back.
void SetScriptContactFilter(b2World& world, void* object);
