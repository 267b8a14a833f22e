// The callback interfaces scripts implement for Box2D: the one method of each, in slot 1 after
// the destructor.
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/physics/PhysicsTypeCodes.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

using namespace physics_codes;

// These tables have no receiver entry, unlike those of the other classes here, and the name lists
// leave it out too.
const NativeParam FilterParams[] = {{"fixtureA", kFixture}, {"fixtureB", kFixture}, {nullptr, 0}};
const NativeParam QueryParams[] = {{"fixture", kFixture}, {nullptr, 0}};
const NativeParam RayParams[] = {{"fixture", kFixture}, {"point", kVec2}, {"normal", kVec2},
                                 {"fraction", kFloat}, {nullptr, 0}};
const char* const FilterNames[] = {"fixtureA", "fixtureB"};
const char* const QueryNames[] = {"fixture"};
const char* const RayNames[] = {"fixture", "point", "normal", "fraction"};

// No native address is given, because the script class supplies the body. The 1 is the slot that
// InterfaceMethod reads from the object's method table, so the two must stay in step.
const NativeMethodRecord FilterMethods[] = {{"ShouldCollide", 0, 0, kBool, FilterParams, 1, FilterNames},
                                           {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
const NativeMethodRecord QueryMethods[] = {{"ReportFixture", 0, 0, kBool, QueryParams, 1, QueryNames},
                                          {nullptr, 0, 0, 0, nullptr, 0, nullptr}};
// The float steers the cast: 0 ends it, 1 goes on unchanged, and returning the fraction received,
// say 0.4, cuts the ray there so that farther fixtures are skipped.
const NativeMethodRecord RayMethods[] = {{"ReportFixture", 0, 0, kFloat, RayParams, 1, RayNames},
                                        {nullptr, 0, 0, 0, nullptr, 0, nullptr}};

} // namespace

void AddContactFilterMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, FilterMethods, nullptr, nullptr);
}
void AddQueryCallbackMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, QueryMethods, nullptr, nullptr);
}
void AddRayCastCallbackMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, RayMethods, nullptr, nullptr);
}
