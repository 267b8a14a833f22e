// vec2, vec3 and vec4 as script values: their constructors, fields, checked indexers, products,
// normalising, operators and compound forms, text forms, and vec2's angle and point forms.
#include <gtest/gtest.h>

#include <string>

#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

using VectorMembers = DemoScriptTest;

// Float results are scaled and cut to int in the script, one decimal position per component, so a
// single number checks them together.
struct VectorCase {
    const char* body;
    int64_t result;
};

TEST_P(VectorMembers, ComputeComponentByComponentInSinglePrecision) {
    const int64_t live = LiveScriptObjects();
    // Len is the number of components, not the geometric length: 3 * 10 + 2 + 4 * 100 is 432.
    // Compound operators apply in turn: (1,2,3) becomes (2,3,4), (4,6,8), (3,5,7) and, divided by
    // 0.5, (6,10,14), which packs to 714. Point() cuts toward zero, so -2.9 becomes -2 and the
    // result is 18; rounding down would give 17.
    const VectorCase cases[] = {
        {"vec2 v = vec2(3, 4).Normalized; return (int)(v.x * 1000 + 0.5) * 10000 + (int)(v.y * 1000 + 0.5);",
         6000800},
        // A zero vector normalises to NaNs.
        {"vec2 v = vec2(); v.Normalize(); return v.x != v.x && v.y != v.y ? 1 : 0;", 1},
        {"vec3 v = vec3(0, 0, 2); v.Normalize(); return (int)(v.z * 10);", 10},
        {"vec4 v = vec4(1, 1, 1, 1).Normalized; return (int)(v.w * 100);", 50},
        {"return (int)(vec3(1, 2, 3).Len * 10 + vec2(9, 9).Len + vec4().Len * 100);", 432},
        {"return (int)(vec3(1, 2, 3).Dot(vec3(4, 5, 6)));", 32},
        {"vec3 c = vec3(1, 0, 0).Cross(vec3(0, 1, 0)); return (int)(c.x * 100 + c.y * 10 + c.z);", 1},
        {"vec2 r = vec2(1, -1.0).Reflect(vec2(0, 1)); return (int)(r.x * 10 + r.y);", 11},
        {"return (int)(vec2(1, 1).Distance(vec2(4, 5)) * 10);", 50},
        {"vec4 d = vec4(1, 2, 3, 4) * 2.0 + 1.0 - vec4(1, 1, 1, 1); return (int)(d.x + d.y * 10 + d.z * "
         "100);",
         642},
        {"vec2 v = vec2(6, 8) / 2.0; vec2 w = vec2(6, 8) / vec2(3, 4); return (int)(v.x * 10 + v.y + w.x * "
         "100 + w.y * "
         "1000);",
         2234},
        {"vec3 v = vec3(1, 2, 3); v += 1.0; v *= vec3(2, 2, 2); v -= vec3(1, 1, 1); v /= 0.5;"
         "return (int)(v.x * 100 + v.y * 10 + v.z);",
         714},
        {"vec2 a = vec2(1, 2); vec2 b = a; b.x = 5; return (int)(a.x * 10 + b.x);", 15},
        {"vec3 v = vec3(1, 2, 3); v[1] = 7.0; return (int)(v[0] * 100 + v[1] * 10 + v[2]);", 173},
        {"vec2 p = vec2.FromAngle(0.0, 2.0); return (int)(p.x * 10 + p.y);", 20},
        {"point p = vec2(2.9, -2.9).Point(); return p.x * 10 + p.y;", 18},
        // Math.Lerp of vectors does not clamp f; the float form stays.
        {"vec2 v = Math.Lerp(vec2(0, 10), vec2(10, 20), 0.5); return (int)(v.x * 100 + v.y);", 515},
        {"vec3 v = Math.Lerp(vec3(0, 0, 0), vec3(1, 2, 3), 2.0); return (int)(v.x * 100 + v.y * 10 + v.z);",
         246},
        {"vec4 v = Math.Lerp(vec4(1, 1, 1, 1), vec4(3, 3, 3, 3), -1.0); return (int)(v.w * 10);", -10},
        {"return (int)(Math.Lerp(2.0, 4.0, 0.5) * 10);", 30},
    };
    for (const VectorCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
    // The scripts here work on plain values, so none may leave a script object alive.
    EXPECT_EQ(LiveScriptObjects(), live);
}

// Whole numbers lose their decimal point, so -2.0 prints as -2, and a large value such as 1e20
// takes the exponent form with its sign, 1e+20.
TEST_P(VectorMembers, TextFormsUseTheShortestFloatForm) {
    const VectorCase cases[] = {
        {"return vec2(1, 2).ToString() == \"(1,2)\" ? 1 : 0;", 1},
        {"return vec3(1.5, -2.0, 0).ToString() == \"(1.5,-2,0)\" ? 1 : 0;", 1},
        {"return vec4(0.5, 0, 0, 1).ToString() == \"(0.5,0,0,1)\" ? 1 : 0;", 1},
        {"return vec2(1e20, 0).ToString() == \"(1e+20,0)\" ? 1 : 0;", 1},
    };
    for (const VectorCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
}

TEST_P(VectorMembers, AnIndexOutsideTheComponentsFailsTheCall) {
    // Covers one past the end, a negative index held in a variable, and a store. The reads add 1
    // so that a zero component read by mistake would return 1 and not look like the 0 of a failed
    // call.
    const char* const bodies[] = {
        "vec2 v = vec2(1, 2); return (int)(v[2]) + 1;",
        "vec4 v = vec4(); int i = -1; return (int)(v[i]) + 1;",
        "vec3 v = vec3(); v[3] = 1.0; return 1;",
    };
    for (const char* body : bodies) {
        // A fresh log for each body, so the message of an earlier failure cannot satisfy the check
        // of a later one.
        CapturedLog log;
        EXPECT_EQ(Run(body), 0) << body;
        EXPECT_NE(log.Text().find("rangecheck fail"), std::string::npos) << body;
    }
    // The last valid index still reads its component, which pins the check to the exact bound.
    EXPECT_EQ(Run("vec4 v = vec4(1, 2, 3, 4); return (int)(v[3]);"), 4);
}

// An element or component stored through a vector property reaches the value through its setter.
TEST_P(VectorMembers, StoresThroughAPropertyWriteTheVectorBack) {
    // Each statement reads the vector through get, changes one component and hands the whole value
    // to set. Writes to a temporary copy alone would leave 0; with the stores kept, y = 5, x = 2
    // and an unchanged z give 200 + 50 + 0.
    const char* const source =
        "class H { vec3 v; vec3 Pos { get { return v; } set { v = newValue; } } }\n"
        "class T { static int Run() { H h = new H(); h.Pos[1] = 5.0; h.Pos.x = 2.0; h.Pos.z += 0.0;\n"
        "  return (int)(h.v.x * 100 + h.v.y * 10 + h.v.z); } }";
    CompiledUnit unit(source, GetParam());
    ASSERT_TRUE(unit.compiled);
    EXPECT_EQ(unit.Run("T", "Run"), 250);
}

// Runs each VectorMembers test once per mode; GetParam() passes the flag on to the CompiledUnit
// built above.
INSTANTIATE_TEST_SUITE_P(Modes, VectorMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
