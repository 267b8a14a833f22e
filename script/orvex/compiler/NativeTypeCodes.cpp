/*
 * Turns a numeric type code into a script type by indexing a constant table, in which a row's
 * position is its code. The first call of NativeTypeOf builds all the types in two passes: one
 * makes every entry from its kind, reference flag and interned name, the next attaches element,
 * parameter and result types by looking up other codes. After that the table is never changed, so
 * the references handed out stay valid and lookups cost a range check and an index. The row order
 * must agree with the TypeCode constants and with the codes used inside the rows themselves.
 */
#include "script/orvex/compiler/NativeTypeCodes.h"

#include <vector>

#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"

namespace {

using K = TypeKind;

// One row per code: a kind with an optional name, or an array of an element code, or a function
// value whose parameter and result codes are listed.
struct TypeCodeRow {
    // A row carries no number of its own, so inserting one in the middle shifts the code of every
    // row after it. The static_assert below catches a wrong number of rows but not a wrong order.
    TypeKind kind;
    // Null for kinds that need no name; such an entry gets symbol 0.
    const char* name;
    bool isRef;
    // Row 42 holds {41, 3}: a function that takes a Regex (row 41) and returns void (row 3). A
    // single code, as in {3}, means no parameters and a void result. Each code must lie within the
    // table, as it is used as an index unchecked.
    std::vector<int32_t> args; // array: the element; Func: parameters, then the result
};

// clang-format off
const TypeCodeRow TypeCodeRows[] = {
    {K::String, nullptr, false, {}}, {K::Array, nullptr, false, {5}}, {K::IntPtr, nullptr, false, {}},
    {K::Void, nullptr, false, {}}, {K::String, nullptr, true, {}}, {K::Char, nullptr, false, {}},
    {K::Bool, nullptr, false, {}}, {K::Int, nullptr, false, {}}, {K::Range, nullptr, false, {}},
    {K::Array, nullptr, false, {0}}, {K::Struct, "wstring", false, {}}, {K::Struct, "wstring", true, {}},
    {K::Array, nullptr, false, {10}}, {K::Float, nullptr, false, {}}, {K::Double, nullptr, false, {}},
    {K::Long, nullptr, false, {}}, {K::Int, nullptr, true, {}}, {K::Byte, nullptr, false, {}},
    {K::Float, nullptr, true, {}}, {K::Struct, "vec2", false, {}}, {K::Struct, "vec3", false, {}},
    {K::Struct, "vec4", false, {}}, {K::Struct, "mat3", false, {}}, {K::Struct, "mat4", false, {}},
    {K::Struct, "mat4", true, {}}, {K::Struct, "vec2", true, {}}, {K::Struct, "point", false, {}},
    {K::Struct, "vec3", true, {}}, {K::Struct, "vec4", true, {}}, {K::Struct, "path", false, {}},
    {K::Struct, "path", true, {}}, {K::Struct, "point", true, {}}, {K::Struct, "Color", false, {}},
    {K::Struct, "Color", true, {}}, {K::Array, nullptr, false, {7}}, {K::Struct, "sprite", false, {}},
    {K::Struct, "sprite", true, {}}, {K::Struct, "rect", false, {}}, {K::Struct, "rect", true, {}},
    {K::Struct, "text", false, {}}, {K::Struct, "text", true, {}}, {K::Class, "Regex", false, {}},
    {K::Func, nullptr, false, {41, 3}}, {K::Func, nullptr, false, {41, 0}}, {K::Class, "DateTime", false, {}},
    {K::Class, "DateTime", true, {}}, {K::Class, "File", false, {}}, {K::Class, "Shader", false, {}},
    {K::Class, "Framebuffer", false, {}}, {K::Array, nullptr, false, {17}}, {K::Class, "Buffer", false, {}},
    {K::Array, nullptr, false, {13}}, {K::Enum, "Ease", false, {}}, {K::Class, "Action", false, {}},
    {K::Class, "ActiveAction", false, {}}, {K::Class, "Animation", false, {}},
    {K::Class, "ActiveAnimation", false, {}}, {K::Class, "Font", false, {}}, {K::Class, "Object", false, {}},
    {K::IntPtr, "b2Body", false, {}}, {K::Class, "Movie", false, {}}, {K::Class, "QelObjList", false, {}},
    {K::Class, "Curve", false, {}}, {K::Class, "Text", false, {}}, {K::Class, "Dialog", false, {}},
    {K::Func, nullptr, false, {3}}, {K::Enum, "ActionCommand", false, {}}, {K::Class, "ActionPart", false, {}},
    {K::Func, nullptr, false, {67, 6}}, {K::Class, "Picture", false, {}}, {K::Class, "JsonDocument", false, {}},
    {K::Class, "JsonObject", false, {}}, {K::Class, "object", false, {}}, {K::Func, nullptr, false, {0, 3}},
    {K::Class, "DynLib", false, {}}, {K::Struct, "b2Transform", false, {}}, {K::Struct, "b2FixtureDef", false, {}},
    {K::IntPtr, "b2Fixture", false, {}}, {K::Enum, "b2BodyType", false, {}}, {K::IntPtr, "b2JointEdge", false, {}},
    {K::IntPtr, "b2ContactEdge", false, {}}, {K::IntPtr, "b2World", false, {}}, {K::IntPtr, "b2Joint", false, {}},
    {K::Struct, "b2BodyDef", false, {}}, {K::Struct, "b2Filter", false, {}}, {K::Struct, "userdata", false, {}},
    {K::Struct, "b2AABB", false, {}}, {K::Enum, "b2JointType", false, {}}, {K::Struct, "b2JointDef", false, {}},
    {K::Struct, "b2MouseJointDef", false, {}}, {K::Class, "b2ContactFilter", false, {}},
    {K::Class, "b2QueryCallback", false, {}}, {K::Class, "b2RayCastCallback", false, {}},
    {K::IntPtr, "b2Contact", false, {}}, {K::Enum, "b2ShapeType", false, {}}, {K::Class, "TextRenderHook", false, {}},
    {K::Class, "ActiveText", false, {}}, {K::Enum, "TextAlignment", false, {}}, {K::Class, "TextTextHook", false, {}},
    {K::Enum, "EventType", false, {}}, {K::Struct, "MouseEvent", false, {}},
    {K::Class, "QuelvarineListener", false, {}}, {K::Enum, "QelField", false, {}},
    {K::Struct, "QelObjPtr", false, {}}, {K::Class, "GameBehaviour", false, {}}, {K::Struct, "KeyEvent", false, {}},
    {K::Struct, "ControllerEvent", false, {}}, {K::Class, "ObjectBehaviour", false, {}},
    {K::Func, nullptr, false, {107, 3}}, {K::Class, "CharacterBehaviour", false, {}},
    {K::Class, "SceneBehaviour", false, {}}, {K::Class, "ButtonBehaviour", false, {}},
    {K::Class, "InterfaceBehaviour", false, {}}, {K::Class, "AudioSource", false, {}},
    {K::Class, "EditorPlugin", false, {}}, {K::Class, "ActionPartConfig", false, {}},
    {K::Func, nullptr, false, {54, 67, 6}}, {K::Struct, "APConfigLink", false, {}},
    {K::Struct, "APConfigIntegers", false, {}}, {K::Struct, "APConfigInteger", false, {}},
    {K::Struct, "APConfigLinkP", false, {}}, {K::Struct, "APConfigLinkS", false, {}},
};
// clang-format on
static_assert(std::size(TypeCodeRows) == NativeTypeCodeCount);

// Runs once, from the static in NativeTypeOf. It interns every name in the table, so the symbol
// table has to be usable by the time of the first lookup.
std::vector<bpType> BuildTypeCodes() {
    std::vector<bpType> types;
    types.reserve(NativeTypeCodeCount);
    // First pass: types[i] is made from row i, which keeps index and code equal. Type arguments
    // are left empty, since a row may name a code that comes later.
    for (const TypeCodeRow& row : TypeCodeRows)
        types.emplace_back(row.kind, row.isRef, row.name ? InternSymbol(row.name) : int16_t(0));
    // Elements and function types name plain entries only, so one pass over the plain ones does.
    const std::vector<bpType> plain = types;
    // Second pass: row 34 is an array with {7}, so it receives a copy of the plain int entry.
    // Arguments are copied from the snapshot, not from types, so the result does not depend on row
    // order. A row naming an array or function code would get that entry without its own
    // arguments, so nested types need more than this pass.
    for (size_t i = 0; i < types.size(); ++i)
        for (int32_t arg : TypeCodeRows[i].args)
            types[i].typeArgs.push_back(plain[static_cast<size_t>(arg)]);
    return types;
}

} // namespace

// The static is initialized once even when several threads make the first call, and it is built
// before the code is examined, so an invalid code also triggers the build.
const bpType& NativeTypeOf(int32_t code) {
    static const std::vector<bpType> types = BuildTypeCodes();
    // Tested while the code is still signed: -1 cast to size_t would become a huge index. Codes -1
    // and 122 both give VoidType, and 121 is the last valid one.
    if (code < 0 || code >= NativeTypeCodeCount) return VoidType;
    return types[static_cast<size_t>(code)];
}
