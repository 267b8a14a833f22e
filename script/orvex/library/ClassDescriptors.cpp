/*
 * Turns a constant table of built-in classes into ClassDef objects in two passes.
 * DeclareClassDescriptors creates or reuses a class per row, sets its layout and flags, binds its
 * native members and enters it in the map that name lookups use. PublishClassDescriptors sets the
 * bases and resolves hierarchies and record types; it has to run after the classes that are
 * declared between the passes, because behaviour rows name some of them as bases.
 * DescriptorClasses and GameBound carry results from one pass to the other by row index.
 */
#include "script/orvex/library/ClassDescriptors.h"

#include <cstring>

#include "script/orvex/classes/DirectoryClass.h"
#include "script/orvex/classes/oq_DynLib.h"
#include "script/orvex/classes/oq_File.h"
#include "script/orvex/classes/oq_JsonDocument.h"
#include "script/orvex/classes/oq_Regex.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/bpType.h"
#include "script/orvex/graphics/ScriptRenderTargets.h"
#include "script/orvex/library/ActionPartConfigMembers.h"
#include "script/orvex/library/ActionPartConfigObject.h"
#include "script/orvex/library/BodyObjectProperty.h"
#include "script/orvex/library/ColorMembers.h"
#include "script/orvex/library/DateTimeMembers.h"
#include "script/orvex/library/EngineClassMembers.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/InputEventMembers.h"
#include "script/orvex/library/MatrixMembers.h"
#include "script/orvex/library/PathMembers.h"
#include "script/orvex/library/PhysicsDefinitionMembers.h"
#include "script/orvex/library/PointMembers.h"
#include "script/orvex/library/QelObjListeners.h"
#include "script/orvex/library/RangeMembers.h"
#include "script/orvex/library/RectMembers.h"
#include "script/orvex/library/ShaderObjectCompile.h"
#include "script/orvex/library/SpriteMembers.h"
#include "script/orvex/library/TextHookLists.h"
#include "script/orvex/library/TextMembers.h"
#include "script/orvex/library/TextValueMembers.h"
#include "script/orvex/library/VectorMembers.h"
#include "script/orvex/library/WStringMembers.h"
#include "script/orvex/physics/PhysicsClasses.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// Combinations of the value-native bits: all three give 1 | 2 | 4 = 7, copy with assign gives 6
// and destroy with assign gives 5. In the table vec2 and Color carry no destroy bit, while wstring
// and path do.
constexpr uint8_t kAllValueNatives = kValueDestroy | kValueCopy | kValueAssign;
constexpr uint8_t kCopyAssign = kValueCopy | kValueAssign;
constexpr uint8_t kDestroyAssign = kValueDestroy | kValueAssign;

// clang-format off
constexpr ClassDescriptor DescriptorRows[] = {
    {"string", 0, 0, nullptr, 0, 40, 10, 0, nullptr},
    {"wstring", 32, kAllValueNatives, nullptr, 0, 39, 5, 0, &AddWStringMembers},
    {"char", 0, 0, nullptr, 0, 7, 1, 0, nullptr},
    {"int", 0, 0, nullptr, 0, 36, 2, 0, nullptr},
    {"long", 0, 0, nullptr, 0, 36, 2, 0, nullptr},
    {"float", 0, 0, nullptr, 0, 24, 1, 0, nullptr},
    {"double", 0, 0, nullptr, 0, 21, 0, 0, nullptr},
    {"bool", 0, 0, nullptr, 0, 7, 0, 0, nullptr},
    {"Math", 0, 0, nullptr, 0, 59, 1, 0, &AddMathVectorMembers},
    {"mat3", 36, 0, nullptr, 0, 6, 0, 0, &AddMat3Members},
    {"mat4", 64, 0, nullptr, 0, 20, 0, 0, &AddMat4Members},
    {"vec2", 8, kCopyAssign, nullptr, 0, 32, 2, 2, &AddVec2Members},
    {"vec3", 12, kCopyAssign, nullptr, 0, 28, 2, 3, &AddVec3Members},
    {"vec4", 16, kCopyAssign, nullptr, 0, 27, 2, 4, &AddVec4Members},
    {"path", 32, kAllValueNatives, nullptr, 0, 6, 0, 0, &AddPathMembers},
    {"point", 8, kCopyAssign, nullptr, 0, 20, 0, 2, &AddPointMembers},
    {"Color", 16, kCopyAssign, nullptr, 0, 8, 3, 4, &AddColorMembers},
    {"range", 0, 0, nullptr, 0, 9, 1, 3, &AddRangeMembers},
    {"sprite", 64, kAllValueNatives, nullptr, 0, 7, 0, 0, &AddSpriteMembers},
    {"rect", 16, kCopyAssign, nullptr, 0, 5, 0, 4, &AddRectMembers},
    {"text", 40, kAllValueNatives, nullptr, 0, 5, 0, 0, &AddTextValueMembers},
    {"Regex", 0, 0, "object", 0, 12, 0, 0, &AddRegexMembers},
    {"DateTime", 48, 0, nullptr, 0, 17, 10, 0, &AddDateTimeMembers},
    {"Directory", 0, 0, nullptr, 0, 6, 0, 0, &AddDirectoryMembers},
    {"File", 0, 0, "object", 0, 17, 3, 0, &AddFileMembers},
    {"Shader", 0, 0, nullptr, 0, 2, 0, 0, &AddShaderMembersWithObject},
    {"Framebuffer", 0, 0, "object", 0, 2, 0, 0, &AddFramebufferMembers},
    {"Buffer", 0, 0, "object", 0, 3, 0, 0, &AddBufferMembers},
    {"Tween", 0, 0, nullptr, 0, 1, 0, 0, &AddTweenMembers},
    {"H_QelObj", 0, 0, nullptr, 0, 0, 0, 0, nullptr},
    {"Action", 0, 0, nullptr, 0, 3, 1, 0, &AddActionMembers},
    {"Animation", 0, 0, nullptr, 0, 3, 0, 0, nullptr},
    {"ActiveAnimation", 0, 0, nullptr, 0, 3, 0, 0, nullptr},
    {"Character", 0, 0, nullptr, 0, 0, 2, 0, nullptr},
    {"Font", 0, 0, nullptr, 0, 2, 2, 0, nullptr},
    {"Object", 0, 0, nullptr, 0, 3, 1, 0, nullptr},
    {"Scene", 0, 0, nullptr, 0, 0, 1, 0, nullptr},
    {"Curve", 0, 0, nullptr, 0, 3, 0, 0, nullptr},
    {"Text", 0, 0, nullptr, 0, 4, 0, 0, &AddTextMembers},
    {"Dialog", 0, 0, nullptr, 0, 1, 3, 0, nullptr},
    {"Qel", 0, 0, nullptr, 0, 1, 0, 0, nullptr},
    {"Movie", 0, 0, "object", 0, 6, 6, 0, nullptr},
    {"System", 0, 0, nullptr, 0, 1, 1, 0, nullptr},
    {"Picture", 0, 0, "object", 0, 3, 8, 0, nullptr},
    {"Graphics", 0, 0, nullptr, 0, 24, 3, 0, nullptr},
    {"JsonDocument", 0, 0, "object", 0, 4, 0, 0, &AddJsonDocumentMembers},
    {"JsonObject", 0, 0, "object", 0, 0, 0, 0, nullptr},
    {"Json", 0, 0, nullptr, 0, 3, 0, 0, &AddJsonMembers},
    {"Network", 0, 0, nullptr, 0, 2, 0, 0, nullptr},
    {"DynLib", 0, 0, "object", 0, 2, 0, 0, &AddDynLibMembers},
    {"b2Transform", 16, 0, nullptr, 0, 1, 0, 2, &Addb2TransformMembers},
    {"b2FixtureDef", 40, 0, nullptr, 0, 1, 0, 0, &Addb2FixtureDefMembers},
    {"b2Body", 0, 0, nullptr, kNativePointer, 16, 25, 0, &AddBodyMembersWithObject},
    {"b2JointEdge", 0, 0, nullptr, kNativePointer, 0, 4, 0, &AddJointEdgeMembers},
    {"b2BodyDef", 64, 0, nullptr, 0, 1, 0, 0, &Addb2BodyDefMembers},
    {"b2Filter", 6, 0, nullptr, 0, 1, 0, 0, &Addb2FilterMembers},
    {"userdata", 8, 0, nullptr, 0, 1, 0, 0, &AdduserdataMembers},
    {"b2AABB", 16, 0, nullptr, 0, 9, 0, 2, &AddAABBMembers},
    {"b2Joint", 0, 0, nullptr, kNativePointer, 4, 6, 0, &AddJointMembers},
    {"b2JointDef", 40, 0, nullptr, 0, 1, 0, 5, &Addb2JointDefMembers},
    {"b2MouseJointDef", 64, 0, nullptr, 0, 1, 0, 10, &Addb2MouseJointDefMembers},
    {"b2MouseJoint", 0, 0, nullptr, kNativePointer, 0, 1, 0, &AddMouseJointMembers},
    {"b2World", 0, 0, nullptr, kNativePointer, 10, 18, 0, &AddWorldMembers},
    {"b2Fixture", 0, 0, nullptr, kNativePointer, 4, 7, 0, &AddFixtureMembers},
    {"b2ContactEdge", 0, 0, nullptr, kNativePointer, 0, 0, 0, nullptr},
    {"b2Contact", 0, 0, nullptr, kNativePointer, 2, 10, 0, &AddContactMembers},
    {"b2ContactFilter", 0, 0, nullptr, kNativeInterface, 1, 0, 0, &AddContactFilterMembers},
    {"b2QueryCallback", 0, 0, nullptr, kNativeInterface, 1, 0, 0, &AddQueryCallbackMembers},
    {"b2RayCastCallback", 0, 0, nullptr, kNativeInterface, 1, 0, 0, &AddRayCastCallbackMembers},
    {"TextRenderHook", 0, 0, nullptr, 0, 1, 0, 0, &AddTextRenderHookMembers},
    {"TextTextHook", 0, 0, nullptr, 0, 1, 0, 0, &AddTextTextHookMembers},
    {"MouseEvent", 16, 0, nullptr, 0, 2, 0, 3, &AddMouseEventMembers},
    {"ControllerEvent", 20, 0, nullptr, 0, 0, 0, 5, &AddControllerEventMembers},
    {"KeyEvent", 48, 0, nullptr, 0, 0, 0, 4, &AddKeyEventMembers},
    {"QuelvarineListener", 0, 0, nullptr, 0, 1, 0, 0, &AddQuelvarineListenerMembers},
    {"GameBehaviour", 0, 0, "Game", kHookPrototype, 9, 0, 0, nullptr},
    {"ObjectBehaviour", 0, 0, "Object", kHookPrototype, 10, 1, 0, nullptr},
    {"CharacterBehaviour", 0, 0, "Character", kHookPrototype, 7, 0, 0, nullptr},
    {"SceneBehaviour", 0, 0, "Scene", kHookPrototype, 6, 0, 0, nullptr},
    {"ButtonBehaviour", 0, 0, "Button", kHookPrototype, 6, 0, 0, nullptr},
    {"InterfaceBehaviour", 0, 0, "Interface", kHookPrototype, 6, 0, 0, nullptr},
    {"AudioSource", 0, 0, "AudioSource", kHookPrototype, 1, 0, 0, nullptr},
    {"EditorPlugin", 0, 0, "object", kHookPrototype, 2, 0, 0, nullptr},
    {"Editor", 0, 0, nullptr, 0, 3, 0, 0, nullptr},
    {"Player", 0, 0, nullptr, 0, 1, 0, 0, nullptr},
    {"APConfigLink", 40, kDestroyAssign, nullptr, 0, 3, 0, 3, &AddAPConfigLinkMembers},
    {"APConfigIntegers", 48, kDestroyAssign, nullptr, 0, 3, 0, 4, &AddAPConfigIntegersMembers},
    {"APConfigInteger", 56, kDestroyAssign, nullptr, 0, 3, 0, 6, &AddAPConfigIntegerMembers},
    {"APConfigLinkP", 40, kDestroyAssign, nullptr, 0, 3, 0, 3, &AddAPConfigLinkPMembers},
    {"APConfigLinkS", 48, kDestroyAssign, nullptr, 0, 3, 0, 3, &AddAPConfigLinkSMembers},
    {"ActionPartConfig", 0, 0, "object", 0, 1, 0, 8, &AddActionPartConfigMembers},
};
// clang-format on
static_assert(std::size(DescriptorRows) == 91);

// The classes of the rows, in row order; null until declared.
ClassDef* DescriptorClasses[std::size(DescriptorRows)] = {};
// Rows given members by the program above the library.
bool GameBound[std::size(DescriptorRows)] = {};

// An existing class of the name: a kind class for the primitive keywords, else a library class.
ClassDef* ExistingRowClass(int16_t symbol) {
    // Primitive keywords are looked up by kind and not by symbol, so two keywords of one kind
    // would share a class. A keyword whose kind has no class yet answers null and does not fall
    // through to the library classes.
    if (uint8_t* kind = PrimitiveTypeNames().Find(symbol)) {
        ClassDef** cls = PrimitiveClassMap().Find(*kind);
        return cls ? *cls : nullptr;
    }
    ClassDef** cls = LibraryClassMap().Find(symbol);
    return cls ? *cls : nullptr;
}

ClassDef* DescriptorBase(const ClassDescriptor& row);

// Handles one row and answers its class. The row must be an element of DescriptorRows itself, not
// a copy, because its index in GameBound comes from the pointer difference &row - DescriptorRows,
// which is 11 for vec2.
ClassDef* DeclareDescriptorRow(const ClassDescriptor& row) {
    const int16_t symbol = InternSymbol(row.name);
    // A class that is already there keeps its layout, flags and base in this pass, and the row
    // only adds members to it. The steps further down are for new classes.
    if (ClassDef* existing = ExistingRowClass(symbol)) { // Math: the members that need the value types
        if (row.bindMembers) row.bindMembers(*existing);
        GameBound[&row - DescriptorRows] = DeclareGameNatives(row.name, *existing);
        return existing;
    }
    ClassDef* cls = NewLibraryClass(row.name);
    // A size above zero makes the row a value struct: Color's 16 bytes cover its four float fields
    // at offsets 0, 4, 8 and 12. A size smaller than the fields would let the natives write past
    // the end of a script value. Rows with 0, such as Regex, skip this step.
    if (row.valueSize > 0) {
        cls->isStruct = 1;
        cls->structSize = row.valueSize;
    }
    // Interfaces that scripts implement and the engine calls; the physics ones begin with a
    // destructor slot.
    if (row.flags & kNativeInterface) {
        cls->isInterface = 1;
        cls->hasDestructorSlot = 1;
    }
    // Values of the physics library's own objects are their raw addresses.
    if (row.flags & kNativePointer) cls->derivesFromPObject = 1;
    // A table class's member may name the row (Object.Movie) and resolve it before the rows'
    // bases are set: a row of the base object gets it at once.
    if (row.base && std::strcmp(row.base, "object") == 0) cls->baseClass = DescriptorBase(row);
    if (row.bindMembers) row.bindMembers(*cls);
    // Remembers whether the program added members, because a row without a binder still needs its
    // record types resolved at publishing when it got members this way.
    GameBound[&row - DescriptorRows] = DeclareGameNatives(row.name, *cls);
    // Mirrors ExistingRowClass: a keyword is stored under its kind, another name under its symbol.
    // Stored elsewhere, the class would be missed by that lookup and a second one made.
    if (uint8_t* kind = PrimitiveTypeNames().Find(symbol))
        PrimitiveClassMap().Set(*kind, cls);
    else
        LibraryClassMap().Set(symbol, cls);
    return cls;
}

// Finds the class that a row names as its base. row.base must not be null, since strcmp reads it;
// both callers test that first. The answer is null while no class of that name is in the library
// map, which is why bases other than object wait for PublishClassDescriptors.
ClassDef* DescriptorBase(const ClassDescriptor& row) {
    // An audio source names itself: its native base is a plain object.
    const char* base = std::strcmp(row.base, row.name) == 0 ? "object" : row.base;
    ClassDef** cls = LibraryClassMap().Find(InternSymbol(base));
    return cls ? *cls : nullptr;
}

} // namespace

// The rows have static storage, so the span stays valid for the whole run, and its order is the
// order of declaration.
std::span<const ClassDescriptor> ClassDescriptorTable() {
    return DescriptorRows;
}

void DeclareClassDescriptors(CheckContext&) {
    // The first pass fills slot 0, so that slot marks the table as walked. Without this test a
    // second call would find each class through ExistingRowClass and run its binder on it again.
    if (DescriptorClasses[0]) return;
    for (size_t i = 0; i < std::size(DescriptorRows); ++i)
        DescriptorClasses[i] = DeclareDescriptorRow(DescriptorRows[i]);
}

void PublishClassDescriptors(CheckContext& context) {
    // Every row's base before any hierarchy is resolved: resolving one may resolve the classes
    // its members name, later rows among them.
    bool resolved[std::size(DescriptorRows)] = {};
    for (size_t i = 0; i < std::size(DescriptorRows); ++i) {
        ClassDef* cls = DescriptorClasses[i];
        // Setting the base of a class that is already resolved would leave its hierarchy built on
        // the old one, so such a class is passed over. The mark is taken now because the next loop
        // may resolve other rows' classes before their own turn.
        if (!cls || cls->hierarchyResolved) continue;
        resolved[i] = true;
        // AudioSource gets its base here and not at declaration, since its row names itself and
        // not object; DescriptorBase then turns that name into object. ObjectBehaviour gets the
        // class Object. A row with no base keeps the baseClass it has.
        if (DescriptorRows[i].base) cls->baseClass = DescriptorBase(DescriptorRows[i]);
    }
    // Goes by the marks and not by hierarchyResolved, so a class resolved on the way by an earlier
    // row is still passed on in its own turn.
    for (size_t i = 0; i < std::size(DescriptorRows); ++i)
        if (resolved[i]) ResolveClassHierarchy(*DescriptorClasses[i], context);
    // Apart from the hierarchies: resolving a record's type (vec2's Point names point) resolves
    // that class's hierarchy early, which must not leave its own records unresolved.
    static bool recordTypesResolved[std::size(DescriptorRows)] = {};
    // recordTypesResolved is static, unlike resolved above, so a row's record types are handled
    // once per process even when the library is registered for several projects. A row with
    // neither a binder nor members from the program, as string may be, is skipped and stays
    // unmarked, so a later call tests it again.
    for (size_t i = 0; i < std::size(DescriptorRows); ++i) {
        ClassDef* cls = DescriptorClasses[i];
        if (!cls || recordTypesResolved[i] || !(DescriptorRows[i].bindMembers || GameBound[i])) continue;
        ResolveNativeRecordTypes(*cls, context);
        recordTypesResolved[i] = true;
    }
}
