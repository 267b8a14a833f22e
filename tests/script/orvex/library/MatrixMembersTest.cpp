// mat3 and mat4: the natives of their declarations against glm on random inputs (perspective,
// look-at, rotation, products, inverse by division), and scripts using the matrices with the
// vectors, mat3's own translation order and mat4's checked columns.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "tests/script/orvex/library/DemoLibrary.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

// The native of the class's nth method of the name.
template <class F> F MatrixNative(const char* cls, const char* name, int nth = 0) {
    // Find's result is dereferenced at once, so the library must already be loaded and cls must be
    // one of its classes.
    const ClassDef* owner = *LibraryClassMap().Find(InternSymbol(cls));
    // nth counts down on a name match alone, because && skips the decrement for other methods.
    // With nth 1, the first Mul lowers it to 0 and the second Mul is returned, so the number
    // follows the order of the methods in the class.
    for (const auto& method : owner->methods)
        if (std::string(GetSymbolName(method->symbol)) == name && nth-- == 0)
            return reinterpret_cast<F>(method->nativeAddress);
    // Records the failure but does not stop the test; callers assert that their pointers are not
    // null before they call through them.
    ADD_FAILURE() << cls << "." << name;
    return nullptr;
}

void ExpectNear(const float* made, const float* expected, int n, const std::string& what) {
    for (int i = 0; i < n; ++i)
        ASSERT_LE(std::fabs(made[i] - expected[i]), 1e-5f * std::fmax(1.0f, std::fabs(expected[i])))
            << what << " element " << i << ": " << made[i] << " vs " << expected[i];
}

class MatrixNatives : public testing::Test {
protected:
    // Loads the library first, because MatrixNative searches its class map.
    void SetUp() override { DemoLibrary::Game(); }
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    // Entries in −1..1 with a heavy diagonal, so that the inverse is well conditioned.
    glm::mat4 Invertible() {
        // The first index is the column, as in glm. A diagonal entry is at least 3, while the
        // other three in its column add up to at most 3 in size.
        glm::mat4 m;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                m[c][r] = Uniform(-1, 1) + (c == r ? 4.0f : 0.0f);
        return m;
    }
    glm::vec3 Vector() { return {Uniform(-10, 10), Uniform(-10, 10), Uniform(-10, 10)}; }
    // The fixed seed repeats the same inputs in every run. The fixture is built anew for each
    // test, so one test's draws do not shift another's.
    std::mt19937 random{61};
};

TEST_F(MatrixNatives, ProjectionsAndRotationsAgreeWithGlm) {
    // In these static members the native takes the result pointer first and then the script's
    // arguments.
    auto perspective = MatrixNative<void (*)(float*, float, float, float, float)>("mat4", "Perspective");
    auto lookAt = MatrixNative<void (*)(float*, const float*, const float*, const float*)>("mat4", "LookAt");
    auto rotate = MatrixNative<void (*)(float*, float, float, float, float)>("mat4", "Rotate");
    ASSERT_TRUE(perspective && lookAt && rotate);
    float made[16];
    for (int i = 0; i < 1000; ++i) {
        // fovy stays below pi, so the tangent of its half is finite and positive. znear is at most
        // 1 and zfar at least 2, so their difference is never zero.
        const float fovy = Uniform(0.2f, 2.8f), aspect = Uniform(0.5f, 2.5f), znear = Uniform(0.1f, 1.0f),
                    zfar = Uniform(2.0f, 100.0f);
        perspective(made, fovy, aspect, znear, zfar);
        ExpectNear(made, glm::value_ptr(glm::perspective(fovy, aspect, znear, zfar)), 16, "perspective");
        const glm::vec3 eye = Vector(), center = Vector(), up = Vector();
        lookAt(made, glm::value_ptr(eye), glm::value_ptr(center), glm::value_ptr(up));
        ExpectNear(made, glm::value_ptr(glm::lookAt(eye, center, up)), 16, "lookAt");
        // A little more than a full turn in either direction.
        const float angle = Uniform(-6.3f, 6.3f);
        // Deliberately not of unit length: glm::rotate normalizes its axis, and the native has to
        // agree.
        const glm::vec3 axis = Vector();
        rotate(made, angle, axis.x, axis.y, axis.z);
        ExpectNear(made, glm::value_ptr(glm::rotate(glm::mat4(1.0f), angle, axis)), 16, "rotate");
    }
}

TEST_F(MatrixNatives, ProductsAndDivisionAgreeWithGlm) {
    using Binary = void (*)(const float*, float*, const float*);
    // The two overloads differ by position: 0 takes a vector and 1 a matrix. The cast cannot check
    // this, so reordering the declarations means changing these numbers. As instance members they
    // take the object first, then the result, then the operand.
    auto multiplyVector = MatrixNative<Binary>("mat4", "Mul", 0);
    auto multiply = MatrixNative<Binary>("mat4", "Mul", 1);
    auto divide = MatrixNative<Binary>("mat4", "Div");
    auto divideInPlace = MatrixNative<void (*)(float*, const float*)>("mat4", "DivAssign");
    ASSERT_TRUE(multiplyVector && multiply && divide && divideInPlace);
    const glm::mat4 identity(1.0f);
    float made[16];
    for (int i = 0; i < 1000; ++i) {
        const glm::mat4 a = Invertible(), b = Invertible();
        const glm::vec4 v(Vector(), Uniform(-1, 1));
        multiplyVector(glm::value_ptr(a), made, glm::value_ptr(v));
        // A vector result fills the first four floats of made, so the rest are not compared.
        ExpectNear(made, glm::value_ptr(a * v), 4, "a*v");
        multiply(glm::value_ptr(a), made, glm::value_ptr(b));
        ExpectNear(made, glm::value_ptr(a * b), 16, "a*b");
        // With the identity as the dividend the quotient is the inverse alone, so an error in
        // inversion shows apart from one in the product.
        divide(glm::value_ptr(identity), made, glm::value_ptr(b));
        ExpectNear(made, glm::value_ptr(glm::inverse(b)), 16, "inverse");
        divide(glm::value_ptr(a), made, glm::value_ptr(b));
        ExpectNear(made, glm::value_ptr(a * glm::inverse(b)), 16, "a/b");
        // A copy, so that the divisor b is not overwritten while the result is written into self.
        glm::mat4 self = b;
        divideInPlace(glm::value_ptr(self), glm::value_ptr(b));
        ExpectNear(glm::value_ptr(self), glm::value_ptr(identity), 16, "b/b");
    }
}

using MatrixMembers = DemoScriptTest;

// A script body and the integer it returns. The bodies pack components into decimal places, so one
// number checks several of them.
struct MatrixCase {
    const char* body;
    int64_t result;
};

TEST_P(MatrixMembers, ScriptsBuildAndApplyMatrices) {
    // mat4() is the identity, so the first case gives back 1234, but mat3() is all zeros and gives
    // 0. mat3.Translate(5, 6) on (1, 1, 1) leaves x and y and makes z = 5 + 6 + 1 = 12, hence 1000
    // + 100 + 12 = 1112. The perspective case has near 1 and far 3: c2.z = -4 / 2 = -2, c2.w = -1
    // and c3.z = -6 / 2 = -3, so -200000 - 10 - 3 = -200013. Cases with inexact results round
    // first, because the int cast would cut 0.9999 to 0.
    const MatrixCase cases[] = {
        {"mat4 m = mat4(); vec4 v = m * vec4(1, 2, 3, 4); return (int)(v.x * 1000 + v.y * 100 + v.z * 10 + "
         "v.w);",
         1234},
        {"mat3 m = mat3(); vec3 v = m * vec3(1, 2, 3); return (int)(v.x + v.y + v.z);", 0},
        {"vec4 v = mat4.Translate(1, 2, 3) * vec4(0, 0, 0, 1); return (int)(v.x * 1000 + v.y * 100 + v.z * "
         "10 + v.w);",
         1231},
        {"vec4 v = mat4.Scale(2, 3, 4) * vec4(1, 1, 1, 1); return (int)(v.x * 1000 + v.y * 100 + v.z * 10 + "
         "v.w);",
         2341},
        // mat3's translation lands in the third component.
        {"vec3 v = mat3.Translate(5, 6) * vec3(1, 1, 1); return (int)(v.x * 1000 + v.y * 100 + v.z);", 1112},
        {"vec3 v = mat3.Scale(2, 3) * vec3(1, 1, 1); return (int)(v.x * 100 + v.y * 10 + v.z);", 231},
        {"vec3 v = mat3.Rotate(0.0) * vec3(1, 2, 3); return (int)(v.x * 100 + v.y * 10 + v.z);", 123},
        {"mat3 m = mat3(1, 2, 3, 4, 5, 6, 7, 8, 9); vec3 v = m * vec3(1, 0, 0); return (int)(v.x * 100 + v.y "
         "* 10 + v.z);",
         123},
        // The 2D part of a mat4: rows and columns 0, 1 and 3, so z's translation is dropped.
        {"mat3 m = mat4.Translate(5, 6, 7).Mat3(); vec3 v = m * vec3(0, 0, 1); return (int)(v.x * 100 + v.y "
         "* 10 + v.z);",
         561},
        {"vec4 v = mat4.Rotate(1.5707963, 0, 0, 2) * vec4(1, 0, 0, 1);"
         "return (int)(Math.Round(v.x) * 1000 + Math.Round(v.y) * 100 + v.w);",
         101},
        {"mat4 m = mat4.Perspective(1.5707963, 1, 1, 3); vec4 c2 = m[2]; vec4 c3 = m[3];"
         "return (int)(Math.Round(c2.z * 100) * 1000 + Math.Round(c2.w) * 10 + Math.Round(c3.z));",
         -200013},
        {"mat4 m = mat4(); m[3] = vec4(7, 8, 9, 1); vec4 c = m[3]; return (int)(c.x * 100 + c.y * 10 + c.z);",
         789},
        {"mat4 m = mat4.Translate(1, 0, 0); m *= mat4.Translate(0, 2, 0); m += mat4(); m -= mat4();"
         "vec4 v = m * vec4(0, 0, 0, 1); return (int)(v.x * 10 + v.y);",
         12},
        {"mat4 m = mat4.Rotate(0.7, 1, 2, 3) * mat4.Translate(4, 5, 6); mat4 d = m / m; vec4 v = d * vec4(1, "
         "2, 3, 1);"
         "return (int)(Math.Round(v.x * 1000 + v.y * 100 + v.z * 10 + v.w));",
         1231},
        {"mat4 m = mat4.Ortho(0, 0, 100, 50); vec4 v = m * vec4(100, 50, 0, 1); return (int)(Math.Round(v.x "
         "* 10 + v.w));",
         11},
    };
    for (const MatrixCase& c : cases)
        EXPECT_EQ(Run(c.body), c.result) << c.body;
}

TEST_P(MatrixMembers, AColumnOutsideTheMatrixFailsTheCall) {
    // Valid columns are 0 to 3. The bodies try one past the end, a negative index held in a
    // variable, and a write at 15, which would be in range as an element number but not as a
    // column.
    for (const char* body : {"mat4 m = mat4(); vec4 c = m[4]; return 1;",
                             "mat4 m = mat4(); int i = -1; vec4 c = m[i]; return 1;",
                             "mat4 m = mat4(); m[15] = vec4(); return 1;"}) {
        CapturedLog log;
        // The bodies would return 1 if they ran to their end, so 0 shows that the call was given
        // up.
        EXPECT_EQ(Run(body), 0) << body;
        EXPECT_NE(log.Text().find("rangecheck fail"), std::string::npos) << body;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MatrixMembers, testing::Values(false, true), DemoScriptModeName);

} // namespace
