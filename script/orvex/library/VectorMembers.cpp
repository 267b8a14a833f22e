/*
 * Implements vec2, vec3 and vec4 for scripts from one set of templates over the component count,
 * and adds their Lerp overloads to Math. Natives work on plain float arrays, and tables of records
 * pair each native with its script name, result type and parameter list. AddVectorMembers builds
 * the method table for a given size and hands it over together with the properties and fields. The
 * signature of a native and its record are matched by hand, so a change to one needs the same
 * change to the other.
 */
#include "script/orvex/library/VectorMembers.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/library/PointMembers.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// N floats in a row with nothing else, so a component's offset is its index times 4. The field
// records in AddVectorMembers depend on this.
template <int N> struct Vec { float c[N]; };

// Picks the script type code for a vector size; sizes other than 2 and 3 take the vec4 code.
template <int N> constexpr int32_t kVec = N == 2 ? TypeCode::Vec2 : N == 3 ? TypeCode::Vec3 : TypeCode::Vec4;
template <int N>
constexpr int32_t kRefVec = N == 2   ? TypeCode::RefVec2
                            : N == 3 ? TypeCode::RefVec3
                                     : TypeCode::RefVec4;

// In the order x, y, z; vec4 pairs its squares as (x² + y²) + (z² + w²).
template <int N> float SquaredSum(const Vec<N>& v) {
    // Float addition rounds at each step, so this grouping can differ in the last bits from adding
    // the squares one after another.
    if constexpr (N == 4) return (v.c[0] * v.c[0] + v.c[1] * v.c[1]) + (v.c[2] * v.c[2] + v.c[3] * v.c[3]);
    float sum = 0;
    for (int i = 0; i < N; ++i)
        sum = i ? sum + v.c[i] * v.c[i] : v.c[i] * v.c[i];
    return sum;
}

template <int N> void VecInitZero(Vec<N>* self) {
    *self = {};
}
void Vec2Init(Vec<2>* self, float x, float y) {
    *self = {{x, y}};
}
void Vec3Init(Vec<3>* self, float x, float y, float z) {
    *self = {{x, y, z}};
}
void Vec4Init(Vec<4>* self, float x, float y, float z, float w) {
    *self = {{x, y, z, w}};
}
// As in the other operations on a vector that give a vector, the result pointer comes right after
// the first operand.
template <int N> void VecClone(const Vec<N>* self, Vec<N>* result) {
    *result = *self;
}
template <int N> void VecAssign(Vec<N>* a, const Vec<N>* b) {
    *a = *b;
}
// The index is taken as unsigned, so a negative one fails too.
template <int N> float VecIndex(const Vec<N>* m, int32_t i) {
    // As unsigned, -1 becomes 4294967295 and fails the same test as an index that is too large.
    // The access follows directly, so the check relies on rangecheck_fail not returning.
    if (static_cast<uint32_t>(i) >= N) rangecheck_fail();
    return m->c[i];
}
template <int N> void VecNewindex(Vec<N>* m, int32_t i, float v) {
    if (static_cast<uint32_t>(i) >= N) rangecheck_fail();
    m->c[i] = v;
}
// Times the reciprocal of the length: a zero vector becomes NaNs.
template <int N> void VecNormalize(Vec<N>* v) {
    // For (3, 4) the squares add up to 25, the length is 5 and the factor 0.2, which gives about
    // (0.6, 0.8).
    const float inverse = 1.0f / std::sqrt(SquaredSum(*v));
    for (float& c : v->c)
        c *= inverse;
}
// Copies first and normalizes the copy, so the vector being read keeps its value.
template <int N> void VecNormalized(const Vec<N>* v, Vec<N>* result) {
    *result = *v;
    VecNormalize(result);
}
template <int N> float VecDot(const Vec<N>* a, const Vec<N>* b) {
    float sum = 0;
    // The first product is assigned and not added to 0, which keeps its sign when it is negative
    // zero: 0 + -0 would give +0.
    for (int i = 0; i < N; ++i)
        sum = i ? sum + a->c[i] * b->c[i] : a->c[i] * b->c[i];
    return sum;
}
// The three components are computed before the assignment, so result may be the same vector as a
// or b. For (1, 0, 0) and (0, 1, 0) the result is (0, 0, 1).
void Vec3Cross(const Vec<3>* a, Vec<3>* result, const Vec<3>* b) {
    const float* x = a->c;
    const float* y = b->c;
    *result = {{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]}};
}
// b is taken as a unit normal as it is.
template <int N> void VecReflect(const Vec<N>* a, Vec<N>* result, const Vec<N>* b) {
    // For a = (1, -1) and b = (0, 1) the dot product is -1, twice is -2 and the result is (1, 1).
    // With b = (0, 2) twice is -4 and the result is (1, 7), so the length of b matters.
    const float twice = 2.0f * VecDot(a, b);
    Vec<N> made;
    for (int i = 0; i < N; ++i)
        made.c[i] = a->c[i] - twice * b->c[i];
    *result = made;
}
// The direction of the difference does not matter, as it is squared. From (1, 1) to (4, 5) it is
// (3, 4) and the distance is 5.
template <int N> float VecDistance(const Vec<N>* a, const Vec<N>* b) {
    Vec<N> difference;
    for (int i = 0; i < N; ++i)
        difference.c[i] = b->c[i] - a->c[i];
    return std::sqrt(SquaredSum(difference));
}

enum class Op { Mul, Add, Sub, Div };

// The operator is chosen at compile time. Div is what remains after the three tests; under IEEE
// rules dividing by zero gives an infinity or NaN and does not fail.
template <Op op> float Apply(float a, float b) {
    if constexpr (op == Op::Mul) return a * b;
    if constexpr (op == Op::Add) return a + b;
    if constexpr (op == Op::Sub) return a - b;
    return a / b;
}
// Reads and writes each component at its own index, so a and result may be the same vector.
// VecWithFloatInPlace relies on that.
template <int N, Op op> void VecWithFloat(const Vec<N>* a, Vec<N>* result, float b) {
    for (int i = 0; i < N; ++i)
        result->c[i] = Apply<op>(a->c[i], b);
}
template <int N, Op op> void VecWithFloatInPlace(Vec<N>* a, float b) {
    VecWithFloat<N, op>(a, a, b);
}
template <int N, Op op> void VecWithVec(const Vec<N>* a, Vec<N>* result, const Vec<N>* b) {
    // Built apart from the operands, so result may be either of them, as it is when
    // VecWithVecInPlace passes a twice.
    Vec<N> made;
    for (int i = 0; i < N; ++i)
        made.c[i] = Apply<op>(a->c[i], b->c[i]);
    *result = made;
}
template <int N, Op op> void VecWithVecInPlace(Vec<N>* a, const Vec<N>* b) {
    VecWithVec<N, op>(a, a, b);
}
template <int N> void VecToString(const Vec<N>* v, ScriptString* result) {
    // %g prints up to 6 significant digits, so 0.1234567 becomes 0.123457 and 1000000 becomes
    // 1e+06. A finite float takes at most 12 characters, so four of them with commas and brackets
    // need 53 and fit easily.
    char text[160];
    if constexpr (N == 2) std::snprintf(text, sizeof text, "(%g,%g)", double(v->c[0]), double(v->c[1]));
    if constexpr (N == 3)
        std::snprintf(text, sizeof text, "(%g,%g,%g)", double(v->c[0]), double(v->c[1]), double(v->c[2]));
    if constexpr (N == 4)
        std::snprintf(text, sizeof text, "(%g,%g,%g,%g)", double(v->c[0]), double(v->c[1]), double(v->c[2]),
                      double(v->c[3]));
    result->Set(text);
}
// The component count, not the length.
template <int N> float VecLen(const Vec<N>*) {
    // Returned as a float because the Len property is declared with the Float type code.
    return static_cast<float>(N);
}
// The factor is not clamped: with a = 1, b = 3 and f = 2 a component becomes -1 + 6 = 5. For
// finite values f = 0 gives a and f = 1 gives b exactly. There is no self, so the result pointer
// comes first.
template <int N> void VecLerp(Vec<N>* result, const Vec<N>* a, const Vec<N>* b, float f) {
    for (int i = 0; i < N; ++i)
        result->c[i] = (1.0f - f) * a->c[i] + f * b->c[i];
}
// The angle is in radians, counted from the x axis: angle 0 gives (magnitude, 0).
void Vec2FromAngle(Vec<2>* result, float angle, float magnitude) {
    *result = {{std::cos(angle) * magnitude, std::sin(angle) * magnitude}};
}
// Writes two integers, the x and y of a script point, each converted by TruncatePointComponent.
void Vec2Point(const Vec<2>* a, int32_t* result) {
    result[0] = TruncatePointComponent(a->c[0]);
    result[1] = TruncatePointComponent(a->c[1]);
}

// Parameter lists shared by the records of one vector size, each ended by a null entry. The
// records point at these arrays, so they need static storage.
template <int N> struct Params {
    static constexpr NativeParam None[] = {{nullptr, 0}};
    static constexpr NativeParam Self[] = {{"i", kVec<N>}, {nullptr, 0}};
    // The first operand has the reference code because the native writes back into it.
    static constexpr NativeParam InPlace[] = {{"a", kRefVec<N>}, {"b", kVec<N>}, {nullptr, 0}};
    static constexpr NativeParam Index[] = {{"m", kVec<N>}, {"i", TypeCode::Int}, {nullptr, 0}};
    static constexpr NativeParam Newindex[] = {
        {"m", kRefVec<N>}, {"i", TypeCode::Int}, {"v", TypeCode::Float}, {nullptr, 0}};
    static constexpr NativeParam Pair[] = {{"a", kVec<N>}, {"b", kVec<N>}, {nullptr, 0}};
    static constexpr NativeParam ByFloat[] = {{"a", kVec<N>}, {"b", TypeCode::Float}, {nullptr, 0}};
    static constexpr NativeParam InPlaceByFloat[] = {{"a", kRefVec<N>}, {"b", TypeCode::Float}, {nullptr, 0}};
};

constexpr NativeParam Vec2XY[] = {{"x", TypeCode::Float}, {"y", TypeCode::Float}, {nullptr, 0}};
constexpr NativeParam Vec3XYZ[] = {
    {"x", TypeCode::Float}, {"y", TypeCode::Float}, {"z", TypeCode::Float}, {nullptr, 0}};
constexpr NativeParam Vec4XYZW[] = {{"x", TypeCode::Float},
                                    {"y", TypeCode::Float},
                                    {"z", TypeCode::Float},
                                    {"w", TypeCode::Float},
                                    {nullptr, 0}};
constexpr NativeParam AngleMagnitude[] = {{"ang", TypeCode::Float}, {"magn", TypeCode::Float}, {nullptr, 0}};
// Shared by the Init records of all three types. There is no end entry, so the number of names in
// use has to come from the parameter list.
const char* const XYZWNames[] = {"x", "y", "z", "w"};
const char* const AngleNames[] = {"ang", "magn"};
const char* const PairNames[] = {"a", "b"};

// Fills in the values that the vector records have in common, so a call gives just the name, code,
// result type and parameters.
template <int N>
NativeMethodRecord Method(const char* name, uint64_t code, int32_t result, const NativeParam* params,
                          const char* const* names = nullptr) {
    return {name, 1, code, result, params, 0, names};
}

// The scalar operators and their compound forms, then the vector ones.
template <int N> void AppendOperators(std::vector<NativeMethodRecord>& table) {
    using P = Params<N>;
    // Operator names appear twice in this table, once with ByFloat and once with Pair. The
    // parameter list is what tells the overloads apart, so it must fit the native beside it.
    table.push_back(Method<N>("Mul", NativeCode(&VecWithFloat<N, Op::Mul>), kVec<N>, P::ByFloat));
    table.push_back(Method<N>("Add", NativeCode(&VecWithFloat<N, Op::Add>), kVec<N>, P::ByFloat));
    table.push_back(Method<N>("Sub", NativeCode(&VecWithFloat<N, Op::Sub>), kVec<N>, P::ByFloat));
    table.push_back(Method<N>("Div", NativeCode(&VecWithFloat<N, Op::Div>), kVec<N>, P::ByFloat));
    // The compound forms return nothing and change their first operand, hence the reference in the
    // parameter list.
    table.push_back(Method<N>("MulAssign", NativeCode(&VecWithFloatInPlace<N, Op::Mul>), TypeCode::Void,
                              P::InPlaceByFloat));
    table.push_back(Method<N>("AddAssign", NativeCode(&VecWithFloatInPlace<N, Op::Add>), TypeCode::Void,
                              P::InPlaceByFloat));
    table.push_back(Method<N>("SubAssign", NativeCode(&VecWithFloatInPlace<N, Op::Sub>), TypeCode::Void,
                              P::InPlaceByFloat));
    table.push_back(Method<N>("DivAssign", NativeCode(&VecWithFloatInPlace<N, Op::Div>), TypeCode::Void,
                              P::InPlaceByFloat));
    table.push_back(Method<N>("Mul", NativeCode(&VecWithVec<N, Op::Mul>), kVec<N>, P::Pair));
    table.push_back(Method<N>("Add", NativeCode(&VecWithVec<N, Op::Add>), kVec<N>, P::Pair));
    table.push_back(Method<N>("Sub", NativeCode(&VecWithVec<N, Op::Sub>), kVec<N>, P::Pair));
    table.push_back(Method<N>("Div", NativeCode(&VecWithVec<N, Op::Div>), kVec<N>, P::Pair));
    table.push_back(
        Method<N>("MulAssign", NativeCode(&VecWithVecInPlace<N, Op::Mul>), TypeCode::Void, P::InPlace));
    table.push_back(
        Method<N>("AddAssign", NativeCode(&VecWithVecInPlace<N, Op::Add>), TypeCode::Void, P::InPlace));
    table.push_back(
        Method<N>("SubAssign", NativeCode(&VecWithVecInPlace<N, Op::Sub>), TypeCode::Void, P::InPlace));
    table.push_back(
        Method<N>("DivAssign", NativeCode(&VecWithVecInPlace<N, Op::Div>), TypeCode::Void, P::InPlace));
    table.push_back(Method<N>("ToString", NativeCode(&VecToString<N>), TypeCode::String, P::Self));
}

// The records of one vector type in their table order, ended by the null record.
template <int N> std::vector<NativeMethodRecord> VectorMethods(uint64_t init, const NativeParam* components) {
    using P = Params<N>;
    std::vector<NativeMethodRecord> table{
        Method<N>("Init", NativeCode(&VecInitZero<N>), kVec<N>, P::None),
        Method<N>("Init", init, kVec<N>, components, XYZWNames),
        Method<N>("Clone", NativeCode(&VecClone<N>), kVec<N>, P::Self),
        Method<N>("Assign", NativeCode(&VecAssign<N>), TypeCode::Void, P::InPlace),
        Method<N>("Index", NativeCode(&VecIndex<N>), TypeCode::Float, P::Index),
        Method<N>("Newindex", NativeCode(&VecNewindex<N>), TypeCode::Void, P::Newindex),
        Method<N>("Normalize", NativeCode(&VecNormalize<N>), TypeCode::Void, P::Self),
        Method<N>("Dot", NativeCode(&VecDot<N>), TypeCode::Float, P::Pair, PairNames),
    };
    // The cross product is added for vec3 alone, at this place in the order.
    if constexpr (N == 3)
        table.push_back(Method<N>("Cross", NativeCode(&Vec3Cross), kVec<N>, P::Pair, PairNames));
    table.push_back(Method<N>("Reflect", NativeCode(&VecReflect<N>), kVec<N>, P::Pair, PairNames));
    table.push_back(Method<N>("Distance", NativeCode(&VecDistance<N>), TypeCode::Float, P::Pair, PairNames));
    if constexpr (N == 2) {
        // The component-wise Mul, Add and Sub come twice in vec2's table.
        table.push_back(Method<N>("Mul", NativeCode(&VecWithVec<N, Op::Mul>), kVec<N>, P::Pair));
        table.push_back(Method<N>("Add", NativeCode(&VecWithVec<N, Op::Add>), kVec<N>, P::Pair));
        table.push_back(Method<N>("Sub", NativeCode(&VecWithVec<N, Op::Sub>), kVec<N>, P::Pair));
        table.push_back(
            Method<N>("FromAngle", NativeCode(&Vec2FromAngle), kVec<N>, AngleMagnitude, AngleNames));
        // Conversion to a point is offered for vec2 alone, as a point has two components.
        table.push_back(Method<N>("Point", NativeCode(&Vec2Point), TypeCode::Point, P::Self));
    }
    AppendOperators<N>(table);
    // The null name marks the end of the table, so it must stay the last record.
    table.push_back({nullptr, 0, 0, 0, nullptr, 0, nullptr});
    return table;
}

// Declares the members of one vector type. The init code arrives as a bare number, so the compiler
// cannot check it: it must be a native that takes N floats, and components must list the same N.
template <int N> void AddVectorMembers(ClassDef& cls, uint64_t init, const NativeParam* components) {
    // The walk keeps no pointer into the records, so they may end with the call.
    const std::vector<NativeMethodRecord> methods = VectorMethods<N>(init, components);
    // Both properties have a null setter, so scripts can read but not assign them.
    static const NativePropertyRecord properties[] = {
        {"Len", 0, 1, NativeAddress(&VecLen<N>), nullptr, TypeCode::Float},
        {"Normalized", 0, 1, NativeAddress(&VecNormalized<N>), nullptr, kVec<N>},
        {nullptr, 0, 0, nullptr, nullptr, 0},
    };
    // A null name ends the list. For vec2 the third entry already has one, so the fields stop
    // after y; for vec3 they stop after z.
    static const NativeFieldRecord fields[] = {{"x", TypeCode::Float, 0},
                                               {"y", TypeCode::Float, 4},
                                               {N > 2 ? "z" : nullptr, TypeCode::Float, 8},
                                               {N > 3 ? "w" : nullptr, TypeCode::Float, 12},
                                               {nullptr, 0, 0}};
    DeclareNativeRecords(cls, methods.data(), properties, fields);
}

template <int N>
const NativeParam LerpParams[] = {{"a", kVec<N>}, {"b", kVec<N>}, {"f", TypeCode::Float}, {nullptr, 0}};
const char* const LerpNames[] = {"a", "b", "f"};

} // namespace

void AddMathVectorMembers(ClassDef& math) {
    static const NativeMethodRecord lerps[] = {
        Method<2>("Lerp", NativeCode(&VecLerp<2>), kVec<2>, LerpParams<2>, LerpNames),
        Method<3>("Lerp", NativeCode(&VecLerp<3>), kVec<3>, LerpParams<3>, LerpNames),
        Method<4>("Lerp", NativeCode(&VecLerp<4>), kVec<4>, LerpParams<4>, LerpNames),
        {nullptr, 0, 0, 0, nullptr, 0, nullptr},
    };
    // Remembers where the new methods begin, so the loop below leaves those Math already had
    // alone.
    const size_t first = math.methods.size();
    DeclareNativeRecords(math, lerps, nullptr, nullptr);
    // Math's member map was made with the class: the new overloads join the set of their name.
    for (size_t i = first; i < math.methods.size(); ++i) {
        FunctionDef* f = math.methods[i].get();
        // A reference into the map, so assigning to it changes what the name stands for. If Math
        // has no Lerp yet, the first overload is stored as it is, the second replaces it with a
        // set of both, and the third joins that set.
        INode*& entry = math.members.GetOrInsert(f->symbol);
        if (!entry) {
            entry = f;
        } else if (entry->nodeKind == NodeKind::OverloadNode) {
            static_cast<OverloadNode*>(entry)->AddFunction(f);
        } else {
            auto set = std::make_unique<OverloadNode>();
            // The cast is unchecked: an entry that is not an overload set must be a single
            // function.
            set->AddFunction(static_cast<FunctionDef*>(entry));
            set->AddFunction(f);
            // The map holds a plain pointer, while ownedOverloads keeps the set alive. The pointer
            // is taken before the move, which empties the local owner but leaves the set at its
            // address.
            entry = set.get();
            math.ownedOverloads.push_back(std::move(set));
        }
    }
}

void AddVec2Members(ClassDef& vec2) {
    AddVectorMembers<2>(vec2, NativeCode(&Vec2Init), Vec2XY);
}
void AddVec3Members(ClassDef& vec3) {
    AddVectorMembers<3>(vec3, NativeCode(&Vec3Init), Vec3XYZ);
}
void AddVec4Members(ClassDef& vec4) {
    AddVectorMembers<4>(vec4, NativeCode(&Vec4Init), Vec4XYZW);
}
