/*
 * Implements the script matrix types as plain functions over float arrays and lists them in record
 * tables for the compiler. Elements are stored column by column, so in a Mat4 the element at a
 * given row and column is m[4 * column + row], and a translation sits in m[12] to m[14]. Products,
 * inverses and the in-place operators are built on one matrix-by-vector routine and one product
 * that returns a fresh matrix. The two Add functions at the end attach the tables to their
 * classes.
 */
#include "script/orvex/library/MatrixMembers.h"

#include <cmath>

#include "graphics/ProjectionFunctions.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

// Local view of the script's value type: nine floats and nothing else, since natives receive a
// pointer to the script's own storage.
struct Mat3 {
    float m[9];
};
struct Mat4 {
    float m[16];
};
struct Vec3Value {
    float x, y, z;
};
struct Vec4Value {
    float c[4];
};

// Init without arguments differs between the two types: here it gives all zeros, for Mat4 it gives
// the identity.
void Mat3InitZero(Mat3* r) {
    *r = {};
}
void Mat3Init(Mat3* r, float a0, float a1, float a2, float b0, float b1, float b2, float c0, float c1,
              float c2) {
    *r = {{a0, a1, a2, b0, b1, b2, c0, c1, c2}};
}
void Mat3Scale(Mat3* r, float x, float y) {
    *r = {{x, 0, 0, 0, y, 0, 0, 0, 1}};
}
// The translation lands in m[2] and m[5], so Mul moves it into the third component.
void Mat3Translate(Mat3* r, float x, float y) {
    *r = {{1, 0, x, 0, 1, y, 0, 0, 1}};
}
// The angle is in radians. Mul reads the array by columns, so a quarter turn takes (1, 0, 0) to
// (0, -1, 0).
void Mat3Rotate(Mat3* r, float rz) {
    const float c = std::cos(rz), s = std::sin(rz);
    *r = {{c, -s, 0, s, c, 0, 0, 0, 1}};
}
// Multiplies matrix by column vector: m[0] to m[2] is the first column and is weighted by x, the
// next three by y, the last three by z.
void Mat3Mul(const Mat3* a, Vec3Value* result, const Vec3Value* v) {
    const float* m = a->m;
    *result = {m[0] * v->x + m[3] * v->y + m[6] * v->z, m[1] * v->x + m[4] * v->y + m[7] * v->z,
               m[2] * v->x + m[5] * v->y + m[8] * v->z};
}

constexpr Mat4 Identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

void Mat4InitIdentity(Mat4* r) {
    *r = Identity;
}
void Mat4Init(Mat4* r, float a0, float a1, float a2, float a3, float b0, float b1, float b2, float b3,
              float c0, float c1, float c2, float c3, float d0, float d1, float d2, float d3) {
    *r = {{a0, a1, a2, a3, b0, b1, b2, b3, c0, c1, c2, c3, d0, d1, d2, d3}};
}
// The identity times the factors: each zero is 0 times an argument, so a NaN spreads.
void Mat4Scale(Mat4* r, float x, float y, float z) {
    // i / 4 is the column of entry i, so x scales column 0, y column 1 and z column 2. Entry 5,
    // for example, becomes 1 * y.
    const float factor[4] = {x, y, z, 1};
    for (int i = 0; i < 16; ++i)
        r->m[i] = Identity.m[i] * factor[i / 4];
}
void Mat4Translate(Mat4* r, float x, float y, float z) {
    *r = Identity;
    // Computes the last column as the identity applied to (x, y, z, 1): for (2, 3, 4) it becomes
    // 2, 3, 4, 1. As in Mat4Scale, a NaN argument reaches the whole column.
    for (int row = 0; row < 4; ++row)
        r->m[12 + row] =
            Identity.m[row] * x + Identity.m[4 + row] * y + Identity.m[8 + row] * z + Identity.m[12 + row];
}
// Times the reciprocal of the length, as the vectors normalise.
Vec3Value Normalised(Vec3Value v) {
    // For (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8). A zero vector gives infinity
    // here and NaNs in the result.
    const float inverse = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}
// Rotation about an axis of any length but zero, with the angle in radians. Positive angles turn x
// towards y about the z axis: a quarter turn about (0, 0, 1) has s = 1, so m[1] is 1 and (1, 0, 0)
// goes to (0, 1, 0).
void Mat4Rotate(Mat4* r, float angle, float ax, float ay, float az) {
    const Vec3Value a = Normalised({ax, ay, az});
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    *r = {{t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y, 0, t * a.y * a.x - s * a.z,
           t * a.y * a.y + c, t * a.y * a.z + s * a.x, 0, t * a.z * a.x + s * a.y, t * a.z * a.y - s * a.x,
           t * a.z * a.z + c, 0, 0, 0, 0, 1}};
}
// fovy is the full vertical angle in radians. m[11] = -1 puts -z into w, so the view looks down
// negative z, and depth runs from -1 at znear to 1 at zfar. With znear 1 and zfar 3, m[10] is -2
// and m[14] is -3: z = -3 gives 6 - 3 = 3, divided by w = 3 is 1. Equal planes or a zero aspect
// divide by zero.
void Mat4Perspective(Mat4* r, float fovy, float aspect, float znear, float zfar) {
    const float h = std::tan(fovy / 2.0f);
    *r = {};
    r->m[0] = 1.0f / (aspect * h);
    r->m[5] = 1.0f / h;
    r->m[10] = -(zfar + znear) / (zfar - znear);
    r->m[11] = -1.0f;
    r->m[14] = -(2.0f * zfar * znear) / (zfar - znear);
}
Vec3Value Difference(const Vec3Value& a, const Vec3Value& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// The order of the operands matters: swapping them negates the result.
Vec3Value Cross(const Vec3Value& a, const Vec3Value& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec3Value& a, const Vec3Value& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Builds a view matrix whose rows are the side, up and backward directions, with the eye moved to
// the origin. From eye (0, 0, 5) towards the origin with up (0, 1, 0), f is (0, 0, -1), s is (1,
// 0, 0) and m[14] is -5, so the origin lands five units in front on negative z. If up is parallel
// to the view direction, or eye equals center, the result holds NaNs.
void Mat4LookAt(Mat4* r, const Vec3Value* eye, const Vec3Value* center, const Vec3Value* up) {
    const Vec3Value f = Normalised(Difference(*center, *eye));
    const Vec3Value s = Normalised(Cross(f, *up));
    // Needs no normalising, as s and f are already unit vectors at right angles.
    const Vec3Value u = Cross(s, f);
    *r = {{s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, -Dot(s, *eye), -Dot(u, *eye),
           Dot(f, *eye), 1}};
}
// Columns 0 to 3 only: any other index would read past the matrix.
void Mat4Index(const Mat4* m, Vec4Value* result, int32_t i) {
    // The cast to unsigned lets one comparison reject negative indices too: -1 becomes 4294967295.
    if (static_cast<uint32_t>(i) >= 4) rangecheck_fail();
    *result = {{m->m[4 * i], m->m[4 * i + 1], m->m[4 * i + 2], m->m[4 * i + 3]}};
}
void Mat4Newindex(Mat4* m, int32_t i, const Vec4Value* column) {
    // The same test as in Mat4Index, made before anything is written, as a bad index would write
    // outside the matrix.
    if (static_cast<uint32_t>(i) >= 4) rangecheck_fail();
    for (int row = 0; row < 4; ++row)
        m->m[4 * i + row] = column->c[row];
}
void Mat4MulVec(const Mat4* a, Vec4Value* result, const Vec4Value* v) {
    // Collected in a local first, so result may be the same vector as v.
    Vec4Value made;
    for (int row = 0; row < 4; ++row)
        made.c[row] = a->m[row] * v->c[0] + a->m[4 + row] * v->c[1] + a->m[8 + row] * v->c[2] +
                      a->m[12 + row] * v->c[3];
    *result = made;
}
// Each column of the product is a times that column of b, so the product applied to a vector acts
// as b first and a second. It is returned by value, and both operands are read in full before the
// caller stores it; Mat4MulAssign and Mat4DivAssign rely on that to overwrite their left operand.
Mat4 Product(const Mat4& a, const Mat4& b) {
    Mat4 made;
    for (int column = 0; column < 4; ++column) {
        const Vec4Value v = {
            {b.m[4 * column], b.m[4 * column + 1], b.m[4 * column + 2], b.m[4 * column + 3]}};
        Vec4Value c;
        Mat4MulVec(&a, &c, &v);
        for (int row = 0; row < 4; ++row)
            made.m[4 * column + row] = c.c[row];
    }
    return made;
}
// The adjugate from 2×2 sub-determinants times 1 / determinant; a singular matrix gives
// infinities or NaNs.
Mat4 Inverse(const Mat4& matrix) {
    const float* a = matrix.m;
    // s0 to s5 come from the first two columns, c0 to c5 from the last two. Their paired products
    // give the determinant, and each adjugate entry reuses them.
    const float s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2],
                s2 = a[0] * a[7] - a[4] * a[3];
    const float s3 = a[1] * a[6] - a[5] * a[2], s4 = a[1] * a[7] - a[5] * a[3],
                s5 = a[2] * a[7] - a[6] * a[3];
    const float c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11];
    const float c3 = a[9] * a[14] - a[13] * a[10], c2 = a[8] * a[15] - a[12] * a[11];
    const float c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
    // For a scale by 2, 4, 5 only s0 = 8 and c5 = 5 count, so the determinant is 40; b[0] is 4 * 5
    // = 20 and the first entry of the inverse is 0.5.
    const float inverse = 1.0f / (s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
    const float b[16] = {
        a[5] * c5 - a[6] * c4 + a[7] * c3,     -a[1] * c5 + a[2] * c4 - a[3] * c3,
        a[13] * s5 - a[14] * s4 + a[15] * s3,  -a[9] * s5 + a[10] * s4 - a[11] * s3,
        -a[4] * c5 + a[6] * c2 - a[7] * c1,    a[0] * c5 - a[2] * c2 + a[3] * c1,
        -a[12] * s5 + a[14] * s2 - a[15] * s1, a[8] * s5 - a[10] * s2 + a[11] * s1,
        a[4] * c4 - a[5] * c2 + a[7] * c0,     -a[0] * c4 + a[1] * c2 - a[3] * c0,
        a[12] * s4 - a[13] * s2 + a[15] * s0,  -a[8] * s4 + a[9] * s2 - a[11] * s0,
        -a[4] * c3 + a[5] * c1 - a[6] * c0,    a[0] * c3 - a[1] * c1 + a[2] * c0,
        -a[12] * s3 + a[13] * s1 - a[14] * s0, a[8] * s3 - a[9] * s1 + a[10] * s0,
    };
    Mat4 made;
    for (int i = 0; i < 16; ++i)
        made.m[i] = b[i] * inverse;
    return made;
}
void Mat4Mul(const Mat4* a, Mat4* result, const Mat4* b) {
    *result = Product(*a, *b);
}
// Works element by element and reads each entry before writing it, so result may be a itself, as
// in Mat4AddAssign.
void Mat4Add(const Mat4* a, Mat4* result, const Mat4* b) {
    for (int i = 0; i < 16; ++i)
        result->m[i] = a->m[i] + b->m[i];
}
void Mat4Sub(const Mat4* a, Mat4* result, const Mat4* b) {
    for (int i = 0; i < 16; ++i)
        result->m[i] = a->m[i] - b->m[i];
}
// Not element by element, unlike Add and Sub: it is a times the inverse of b, in that order.
void Mat4Div(const Mat4* a, Mat4* result, const Mat4* b) {
    *result = Product(*a, Inverse(*b));
}
void Mat4MulAssign(Mat4* a, const Mat4* b) {
    Mat4Mul(a, a, b);
}
void Mat4AddAssign(Mat4* a, const Mat4* b) {
    Mat4Add(a, a, b);
}
void Mat4SubAssign(Mat4* a, const Mat4* b) {
    Mat4Sub(a, a, b);
}
void Mat4DivAssign(Mat4* a, const Mat4* b) {
    Mat4Div(a, a, b);
}
// x and w are the left and right edges, y and h the bottom and top ones.
void Mat4Ortho(Mat4* r, float x, float y, float w, float h) {
    // The edges are passed on as left, right, bottom, top, so y and w change places on the way.
    const Matrix4 projection = MakeOrthoProjection(x, w, y, h);
    for (int i = 0; i < 16; ++i)
        r->m[i] = projection.m[i];
}
// Drops the third row and the third column, leaving x, y and w for work in a plane. A translation
// by (2, 3, 4) ends in the column 2, 3, 1, and its z part is lost.
void Mat4Mat3(const Mat4* a, Mat3* result) {
    const float* m = a->m;
    *result = {{m[0], m[1], m[3], m[4], m[5], m[7], m[12], m[13], m[15]}};
}

constexpr int32_t F = TypeCode::Float;

// Parameter lists end with a null name, so a method without parameters still needs this one-entry
// list.
const NativeParam NoMatrixParams[] = {{nullptr, 0}};
const NativeParam Mat3Values[] = {{"a0", F}, {"a1", F}, {"a2", F}, {"b0", F}, {"b1", F},
                                  {"b2", F}, {"c0", F}, {"c1", F}, {"c2", F}, {nullptr, 0}};
const NativeParam PlaneXY[] = {{"x", F}, {"y", F}, {nullptr, 0}};
const NativeParam PlaneAngle[] = {{"rz", F}, {nullptr, 0}};
const NativeParam Mat3WithVec3[] = {{"m", TypeCode::Mat3}, {"v", TypeCode::Vec3}, {nullptr, 0}};
const char* const Mat3Names[] = {"a0", "a1", "a2", "b0", "b1", "b2", "c0", "c1", "c2"};
// Shared by two-parameter rows of Mat3 and three-parameter rows of Mat4. Unlike the parameter
// lists, the name arrays have no closing entry.
const char* const AxisLetterNames[] = {"x", "y", "z"};
const char* const PlaneAngleNames[] = {"rz"};
const char* const MulNames[] = {"m", "v"};

const NativeParam Mat4Values[] = {{"a0", F}, {"a1", F}, {"a2", F}, {"a3", F}, {"b0", F},   {"b1", F},
                                  {"b2", F}, {"b3", F}, {"c0", F}, {"c1", F}, {"c2", F},   {"c3", F},
                                  {"d0", F}, {"d1", F}, {"d2", F}, {"d3", F}, {nullptr, 0}};
const NativeParam SpaceXYZ[] = {{"x", F}, {"y", F}, {"z", F}, {nullptr, 0}};
const NativeParam AxisAngle[] = {{"angle", F}, {"x", F}, {"y", F}, {"z", F}, {nullptr, 0}};
const NativeParam Frustum[] = {{"fovy", F}, {"aspect", F}, {"znear", F}, {"zfar", F}, {nullptr, 0}};
const NativeParam Eye[] = {
    {"eye", TypeCode::Vec3}, {"center", TypeCode::Vec3}, {"up", TypeCode::Vec3}, {nullptr, 0}};
const NativeParam ColumnRead[] = {{"m", TypeCode::Mat4}, {"i", TypeCode::Int}, {nullptr, 0}};
const NativeParam ColumnWrite[] = {
    {"m", TypeCode::RefMat4}, {"i", TypeCode::Int}, {"val", TypeCode::Vec4}, {nullptr, 0}};
const NativeParam Mat4WithVec4[] = {{"m", TypeCode::Mat4}, {"v", TypeCode::Vec4}, {nullptr, 0}};
const NativeParam Mat4Pair[] = {{"a", TypeCode::Mat4}, {"b", TypeCode::Mat4}, {nullptr, 0}};
// The in-place operators take their left operand by reference and return nothing, so the script's
// own matrix is changed.
const NativeParam Mat4InPlace[] = {{"a", TypeCode::RefMat4}, {"b", TypeCode::Mat4}, {nullptr, 0}};
const NativeParam Edges[] = {{"x", F}, {"y", F}, {"w", F}, {"h", F}, {nullptr, 0}};
const NativeParam Mat4Self[] = {{"m", TypeCode::Mat4}, {nullptr, 0}};
const char* const Mat4Names[] = {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3",
                                 "c0", "c1", "c2", "c3", "d0", "d1", "d2", "d3"};
const char* const AxisNames[] = {"angle", "x", "y", "z"};
const char* const FrustumNames[] = {"fovy", "aspect", "znear", "zfar"};
const char* const EyeNames[] = {"eye", "center", "up"};
const char* const ColumnNames[] = {"m", "i", "val"};
const char* const OrthoEdgeNames[] = {"x", "y", "w", "h"};

// clang-format off
const NativeMethodRecord Mat3Methods[] = {
    {"Init", 1, NativeCode(&Mat3InitZero), TypeCode::Mat3, NoMatrixParams, 0, nullptr},
    {"Init", 1, NativeCode(&Mat3Init), TypeCode::Mat3, Mat3Values, 0, Mat3Names},
    {"Scale", 1, NativeCode(&Mat3Scale), TypeCode::Mat3, PlaneXY, 0, AxisLetterNames},
    {"Translate", 1, NativeCode(&Mat3Translate), TypeCode::Mat3, PlaneXY, 0, AxisLetterNames},
    {"Rotate", 1, NativeCode(&Mat3Rotate), TypeCode::Mat3, PlaneAngle, 0, PlaneAngleNames},
    {"Mul", 1, NativeCode(&Mat3Mul), TypeCode::Vec3, Mat3WithVec3, 0, MulNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// A struct result does not appear in the parameter list, only as the return type. In the C++
// function its pointer comes first when a matrix is made from scalars or vectors, and second,
// after the matrix, when one is read: Index lists m and i, while Mat4Index takes m, result, i.
// Overloads such as the two Mul rows differ only in their parameter lists and types.
const NativeMethodRecord Mat4Methods[] = {
    {"Init", 1, NativeCode(&Mat4InitIdentity), TypeCode::Mat4, NoMatrixParams, 0, nullptr},
    {"Init", 1, NativeCode(&Mat4Init), TypeCode::Mat4, Mat4Values, 0, Mat4Names},
    {"Scale", 1, NativeCode(&Mat4Scale), TypeCode::Mat4, SpaceXYZ, 0, AxisLetterNames},
    {"Translate", 1, NativeCode(&Mat4Translate), TypeCode::Mat4, SpaceXYZ, 0, AxisLetterNames},
    {"Rotate", 1, NativeCode(&Mat4Rotate), TypeCode::Mat4, AxisAngle, 0, AxisNames},
    {"Perspective", 1, NativeCode(&Mat4Perspective), TypeCode::Mat4, Frustum, 0, FrustumNames},
    {"LookAt", 1, NativeCode(&Mat4LookAt), TypeCode::Mat4, Eye, 0, EyeNames},
    {"Index", 1, NativeCode(&Mat4Index), TypeCode::Vec4, ColumnRead, 0, nullptr},
    {"Newindex", 1, NativeCode(&Mat4Newindex), TypeCode::Void, ColumnWrite, 0, nullptr},
    {"Mul", 1, NativeCode(&Mat4MulVec), TypeCode::Vec4, Mat4WithVec4, 0, nullptr},
    {"Mul", 1, NativeCode(&Mat4Mul), TypeCode::Mat4, Mat4Pair, 0, nullptr},
    {"Add", 1, NativeCode(&Mat4Add), TypeCode::Mat4, Mat4Pair, 0, nullptr},
    {"Sub", 1, NativeCode(&Mat4Sub), TypeCode::Mat4, Mat4Pair, 0, nullptr},
    {"Div", 1, NativeCode(&Mat4Div), TypeCode::Mat4, Mat4Pair, 0, nullptr},
    {"MulAssign", 1, NativeCode(&Mat4MulAssign), TypeCode::Void, Mat4InPlace, 0, nullptr},
    {"AddAssign", 1, NativeCode(&Mat4AddAssign), TypeCode::Void, Mat4InPlace, 0, nullptr},
    {"SubAssign", 1, NativeCode(&Mat4SubAssign), TypeCode::Void, Mat4InPlace, 0, nullptr},
    {"DivAssign", 1, NativeCode(&Mat4DivAssign), TypeCode::Void, Mat4InPlace, 0, nullptr},
    {"Ortho", 1, NativeCode(&Mat4Ortho), TypeCode::Mat4, Edges, 0, OrthoEdgeNames},
    {"Mat3", 1, NativeCode(&Mat4Mat3), TypeCode::Mat3, Mat4Self, 0, nullptr},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

void AddMat3Members(ClassDef& mat3) {
    DeclareNativeRecords(mat3, Mat3Methods, nullptr, nullptr);
}
void AddMat4Members(ClassDef& mat4) {
    DeclareNativeRecords(mat4, Mat4Methods, nullptr, nullptr);
}
