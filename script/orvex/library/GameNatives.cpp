/*
 * Turns a table of native functions into members of the game's script classes. InstallGameNatives
 * copies the table into one shared variable; later, as each class is declared, its name selects a
 * binder that reads that variable and adds the methods and properties. Binders work in two ways:
 * they add a member directly with a full script signature, or collect rows with type codes and
 * hand them to DeclareNativeRecords. A method or getter whose pointer is null yields no member.
 * The table has to be installed before the first class is declared, since later installations are
 * refused.
 */
#include "script/orvex/library/GameNatives.h"

#include <cstring>
#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

// Binders read this at the moment a class is declared, so a class gets only what is in here by
// then.
GameNatives installed; // as the classes are declared from it
// Goes to true with the first declaration and is not set back, which closes the way for
// InstallGameNatives.
bool classesDeclared = false;

// Type codes for the record rows, next to the named ones in TypeCode. They must agree with what
// DeclareNativeRecords understands by these numbers.
constexpr int32_t kFramebuffer = 48, kBuffer = 50, kFont = 57, kMovie = 60, kFuncVoid = 65,
                  kActionCommand = 66, kPartPredicate = 68, kPicture = 69, kFuncString = 73,
                  kActionPartConfig = 115;

// Refers to a struct by its symbol alone. This helper does not check that the name is declared, so
// a misspelt one goes unnoticed here.
bpType StructNamed(const char* name) {
    return bpType(TypeKind::Struct, false, InternSymbol(name));
}
bpType ClassNamed(const char* name) {
    return bpType(TypeKind::Class, false, InternSymbol(name));
}

// One member per call, skipped while its native is missing.
template <class F>
void Method(ClassDef& cls, const char* name, F* native, const bpType& result, const std::vector<bpType>& params,
            bool isStatic = false) {
    // NativeAddress drops the C++ signature, so result and params, written by hand in the binders,
    // must match the native; the compiler cannot compare them. The receiver is not listed in
    // params.
    if (native) AddClassMethod(cls, name, NativeAddress(native), result, params, isStatic);
}
// No setter: read-only.
template <class G> void Property(ClassDef& cls, const char* name, const bpType& type, G* getter, void* setter = nullptr) {
    // The getter decides: without it the whole property is left out, even when a setter is given.
    if (getter) AddClassProperty(cls, name, type, NativeAddress(getter), setter);
}

// The records of one class, ended for DeclareNativeRecords (a zeroed row); rows without a
// native are left out.
template <int N> struct MethodRows {
    // One row more than N, and Add stops at N, so the last row stays zero and the table is ended
    // even when full. With N = 3, rows 0 to 2 can be filled and row 3 is the end mark.
    NativeMethodRecord rows[N + 1] = {};
    int count = 0;
    template <class F> void Add(const char* name, F* native, int32_t result, const NativeParam* params) {
        // A row beyond N is dropped without a message, so N has to grow with the number of Add
        // calls. Missing natives leave no gap, because count moves only when a row is written; a
        // zeroed row in the middle would end the table early.
        if (native && count < N) rows[count++] = {name, 1, NativeCode(native), result, params, 0, nullptr};
    }
};
template <int N> struct PropertyRows {
    NativePropertyRecord rows[N + 1] = {};
    int count = 0;
    // The third value of a row is the opposite of isStatic: a static property is written as 1, 0
    // and an instance property as 0, 1. As with Property, a null getter drops the property
    // whatever its setter.
    template <class G> void Add(const char* name, uint8_t isStatic, G* getter, void* setter, int32_t type) {
        if (getter && count < N)
            rows[count++] = {name, isStatic, uint8_t(isStatic ? 0 : 1), NativeAddress(getter), setter, type};
    }
};

// The three forms of To differ only in the type of the target value: float, int or point. Each is
// added on its own, so one missing native does not take the others with it.
void BindQelObj(ClassDef& qelObj) {
    const GameNatives& n = installed;
    const bpType field(TypeKind::Enum, false, InternSymbol("QelField"));
    const bpType ease(TypeKind::Enum, false, InternSymbol("Ease"));
    Method(qelObj, "To", n.toFloat, VoidType, {field, FloatType, FloatType, ease});
    Method(qelObj, "To", n.toInt, VoidType, {field, IntType, FloatType, ease});
    Method(qelObj, "To", n.toPoint, VoidType, {field, StructNamed("point"), FloatType, ease});
    // Backed by the same native as GetEntity of Object, so a change to that function's signature
    // touches both classes.
    Property(qelObj, "EntityId", IntType, n.entityOf);
}

// The result of GetBody is given by type code through NativeTypeOf, while the other types here are
// named or built in. Movie has no setter, so scripts start one through StartMovie, whose five
// parameters must stay in the native's order.
void BindObject(ClassDef& object) {
    const GameNatives& n = installed;
    Method(object, "GetEntity", n.entityOf, IntType, {});
    Method(object, "GetBody", n.objectBody, NativeTypeOf(TypeCode::b2Body), {});
    Property(object, "Movie", ClassNamed("Movie"), n.objectMovie);
    Method(object, "StartMovie", n.objectStartMovie, VoidType,
           {StructNamed("path"), BoolType, FloatType, StructNamed("point"), BoolType});
}

// Parameter lists carry no count; the null name ends them, and a list without it would be read
// past its end. The rows have no flag that tells instance methods apart, so the "this" entry is
// what separates Draw or Pause from Open, which takes only a file and returns a movie.
const NativeParam OpenParams[] = {{"file", TypeCode::String}, {nullptr, 0}};
const NativeParam ThisParams[] = {{"this", kMovie}, {nullptr, 0}};
const NativeParam RectParams[] = {{"this", kMovie},        {"x", TypeCode::Float}, {"y", TypeCode::Float},
                                  {"w", TypeCode::Float}, {"h", TypeCode::Float}, {nullptr, 0}};

void BindMovie(ClassDef& movie) {
    const GameNatives& n = installed;
    // Both tables of this binder have room for 8 rows and use 6, so two more of each fit before
    // the size must be raised.
    MethodRows<8> methods;
    methods.Add("Open", n.movieOpen, kMovie, OpenParams);
    methods.Add("Draw", n.movieDraw, TypeCode::Bool, ThisParams);
    methods.Add("Draw", n.movieDrawAt, TypeCode::Bool, RectParams);
    methods.Add("Pause", n.moviePause, TypeCode::Void, ThisParams);
    methods.Add("Resume", n.movieResume, TypeCode::Void, ThisParams);
    methods.Add("Finish", n.movieFinish, TypeCode::Void, ThisParams);
    PropertyRows<8> properties;
    // Reading and writing go to differently named natives: assigning to Time calls movieSeek.
    properties.Add("Time", 0, n.movieTime, NativeAddress(n.movieSeek), TypeCode::Float);
    properties.Add("Duration", 0, n.movieDuration, nullptr, TypeCode::Float);
    properties.Add("Loop", 0, n.movieLoop, NativeAddress(n.movieSetLoop), TypeCode::Bool);
    properties.Add("Blend", 0, n.movieBlend, NativeAddress(n.movieSetBlend), TypeCode::Bool);
    properties.Add("Color", 0, n.movieColor, NativeAddress(n.movieSetColor), TypeCode::Color);
    properties.Add("Callback", 0, n.movieCallback, NativeAddress(n.movieSetCallback), kFuncVoid);
    // The rows are locals of the binder, so DeclareNativeRecords must take what it needs from them
    // before it returns. The same holds for the other binders that use rows.
    DeclareNativeRecords(movie, methods.rows, properties.rows, nullptr);
}

// Start has two forms with separate natives, told apart by whether a bool is passed.
void BindAnimation(ClassDef& animation) {
    const GameNatives& n = installed;
    Method(animation, "Start", n.animationStart, VoidType, {});
    Method(animation, "Start", n.animationStartReversed, VoidType, {BoolType});
    Method(animation, "Stop", n.animationStop, VoidType, {});
}

void BindActiveAnimation(ClassDef& active) {
    const GameNatives& n = installed;
    Method(active, "GetSize", n.activeAnimationSize, StructNamed("point"), {});
    Method(active, "GetInnerSize", n.activeAnimationInnerSize, StructNamed("rect"), {});
    Method(active, "GetCurrentSprite", n.activeAnimationSprite, StructNamed("sprite"), {});
}

// Both properties are given without a setter, so scripts can read them but not assign them. The
// members of the returned ActiveAnimation come from its own binder.
void BindCharacter(ClassDef& character) {
    const GameNatives& n = installed;
    Property(character, "TextPosition", StructNamed("point"), n.characterTextPosition);
    Property(character, "CurrentAnimation", ClassNamed("ActiveAnimation"), n.characterCurrentAnimation);
}

// The list itself cannot be replaced by a script, as no setter is passed.
void BindScene(ClassDef& scene) {
    Property(scene, "ActiveObjects", ClassNamed("QelObjList"), installed.sceneActiveObjects);
}

// These natives take double where the others in this file use float, so the signatures must keep
// DoubleType. CurveAt returns a point, whose coordinates are whole numbers, while CurveDerivate
// returns a vec2.
void BindCurve(ClassDef& curve) {
    const GameNatives& n = installed;
    Method(curve, "CurveAt", n.curveAt, StructNamed("point"), {DoubleType});
    Method(curve, "CurveDirection", n.curveDirection, DoubleType, {DoubleType});
    Method(curve, "CurveDerivate", n.curveDerivate, StructNamed("vec2"), {DoubleType});
}

// Shared by System and Qel, so a script finds the same static properties, backed by the same
// natives, on either class. DisplayResolution has no setter.
void DeclareScreenMembers(ClassDef& cls) {
    const GameNatives& n = installed;
    PropertyRows<8> properties;
    properties.Add("CursorPos", 1, n.cursorPos, NativeAddress(n.setCursorPos), TypeCode::Point);
    properties.Add("DisplayResolution", 1, n.displayResolution, nullptr, TypeCode::Rect);
    DeclareNativeRecords(cls, nullptr, properties.rows, nullptr);
}

const NativeParam HookParams[] = {{"command", kActionCommand}, {"callback", kPartPredicate}, {nullptr, 0}};

// Two calls add to the same class, the first with properties only and the second with methods
// only; a null table means there are none of that sort. This relies on DeclareNativeRecords adding
// to a class and not replacing what it has.
void BindSystem(ClassDef& system) {
    DeclareScreenMembers(system);
    MethodRows<8> methods;
    methods.Add("RegisterActionPartHook", installed.registerActionPartHook, TypeCode::Void, HookParams);
    DeclareNativeRecords(system, methods.rows, nullptr, nullptr);
}

// The last type argument of a Func is its result, so the handler takes an ActiveAction and an
// ActionPart and returns bool. The closing true makes the method static.
void BindPlayer(ClassDef& player) {
    bpType handler(TypeKind::Func);
    handler.typeArgs = {ClassNamed("ActiveAction"), ClassNamed("ActionPart"), BoolType};
    Method(player, "RegisterActionPart", installed.playerRegisterActionPart, VoidType, {StringType, handler}, true);
}

void BindQel(ClassDef& qel) {
    const GameNatives& n = installed;
    DeclareScreenMembers(qel);
    // Func<float,void> has no type code.
    bpType callback(TypeKind::Func);
    // The result comes last here too: the callback takes a float and returns nothing. Having no
    // code, it cannot stand in a record row, which is why Tween is added directly with Method.
    callback.typeArgs = {FloatType, VoidType};
    const bpType ease(TypeKind::Enum, false, InternSymbol("Ease"));
    Method(qel, "Tween", n.tween, VoidType, {FloatType, FloatType, FloatType, ease, callback}, true);
    Method(qel, "ExecuteObject", n.executeObject, VoidType, {}, true);
}

const NativeParam AddDrawParams[] = {{"scope", kFuncVoid}, {"position", TypeCode::Int}, {nullptr, 0}};
const NativeParam RemoveDrawParams[] = {{"scope", kFuncVoid}, {nullptr, 0}};
const NativeParam FileNameParams[] = {{"file", TypeCode::String}, {nullptr, 0}};
const NativeParam LineParams[] = {{"a", TypeCode::Point},
                                  {"b", TypeCode::Point},
                                  {"color", TypeCode::Int},
                                  {"alpha", TypeCode::Float},
                                  {nullptr, 0}};
const NativeParam BlendParams[] = {{"src", TypeCode::Int},
                                   {"tgt", TypeCode::Int},
                                   {"src_a", TypeCode::Int},
                                   {"tgt_a", TypeCode::Int},
                                   {nullptr, 0}};
const NativeParam Noise1Params[] = {{"x", TypeCode::Float}, {nullptr, 0}};
const NativeParam Noise2Params[] = {{"x", TypeCode::Float}, {"y", TypeCode::Float}, {nullptr, 0}};
const NativeParam SizeParams[] = {{"width", TypeCode::Int}, {"height", TypeCode::Int}, {nullptr, 0}};
// Used for both CreateBuffer and CreateIndexBuffer, so a change here alters the two methods
// together.
const NativeParam BufferParams[] = {{"dynamic", TypeCode::Bool}, {"size", TypeCode::Int}, {nullptr, 0}};
// The lists for ShaderUniform all begin with the shader and the name; what follows tells the
// overloads apart: one int, one to four floats, a matrix, a file name or a framebuffer. Two lists
// with the same types would leave a call with nothing to choose by.
const NativeParam UniformIntParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Int}, {nullptr, 0}};
const NativeParam UniformFloatParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Float}, {nullptr, 0}};
const NativeParam UniformVec2Params[] = {{"shader", TypeCode::Int},
                                         {"name", TypeCode::String},
                                         {"v1", TypeCode::Float},
                                         {"v2", TypeCode::Float},
                                         {nullptr, 0}};
const NativeParam UniformVec3Params[] = {{"shader", TypeCode::Int}, {"name", TypeCode::String},
                                         {"v1", TypeCode::Float},   {"v2", TypeCode::Float},
                                         {"v3", TypeCode::Float},   {nullptr, 0}};
const NativeParam UniformVec4Params[] = {{"shader", TypeCode::Int},
                                         {"name", TypeCode::String},
                                         {"v1", TypeCode::Float},
                                         {"v2", TypeCode::Float},
                                         {"v3", TypeCode::Float},
                                         {"v4", TypeCode::Float},
                                         {nullptr, 0}};
const NativeParam UniformMat3Params[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Mat3}, {nullptr, 0}};
const NativeParam UniformMat4Params[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"v1", TypeCode::Mat4}, {nullptr, 0}};
// Here the texture is given as text, in the next list as a framebuffer. The parameter name is the
// same, so only its type separates the two overloads.
const NativeParam UniformFileParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"texture", TypeCode::String}, {nullptr, 0}};
const NativeParam UniformFramebufferParams[] = {
    {"shader", TypeCode::Int}, {"name", TypeCode::String}, {"texture", kFramebuffer}, {nullptr, 0}};
const NativeParam AttribParams[] = {{"shader", TypeCode::Int}, {"name", TypeCode::String}, {nullptr, 0}};
const NativeParam UseParams[] = {{"shader", TypeCode::Int}, {nullptr, 0}};
const NativeParam OffsetParams[] = {{"attrib", TypeCode::Int},
                                    {"count", TypeCode::Int},
                                    {"stride", TypeCode::Int},
                                    {"offset", TypeCode::Int},
                                    {nullptr, 0}};
const NativeParam IndexedParams[] = {{"offset", TypeCode::Int}, {"count", TypeCode::Int}, {nullptr, 0}};

void BindGraphics(ClassDef& graphics) {
    const GameNatives& n = installed;
    // Exactly full: with every native present, the 24 Add calls below fill rows 0 to 23 and row 24
    // stays as the end mark. One more method needs a larger number here, or the last one added
    // goes missing without a message.
    MethodRows<24> methods;
    methods.Add("AddDrawFunc", n.addDrawFunc, TypeCode::Void, AddDrawParams);
    methods.Add("RemoveDrawFunc", n.removeDrawFunc, TypeCode::Void, RemoveDrawParams);
    // No parameter list at all means no parameters. This form calls a native of its own, not the
    // one above with a default value.
    methods.Add("RemoveDrawFunc", n.removeCurrentDrawFunc, TypeCode::Void, nullptr);
    methods.Add("LoadFromFile", n.loadPicture, kPicture, FileNameParams);
    methods.Add("CreateFramebuffer", n.createFramebuffer, kFramebuffer, SizeParams);
    methods.Add("CreateBuffer", n.createBuffer, kBuffer, BufferParams);
    methods.Add("CreateIndexBuffer", n.createIndexBuffer, kBuffer, BufferParams);
    // Nine rows share this name, each with its own native and parameter list. A native paired with
    // the wrong list still compiles, because both are untyped once they are in the row, so keep
    // the pairs together when editing.
    methods.Add("ShaderUniform", n.uniformInt, TypeCode::Void, UniformIntParams);
    methods.Add("ShaderUniform", n.uniformFloat, TypeCode::Void, UniformFloatParams);
    methods.Add("ShaderUniform", n.uniformMat4, TypeCode::Void, UniformMat4Params);
    methods.Add("ShaderUniform", n.uniformMat3, TypeCode::Void, UniformMat3Params);
    methods.Add("ShaderUniform", n.uniformTextureFile, TypeCode::Void, UniformFileParams);
    methods.Add("ShaderUniform", n.uniformFramebuffer, TypeCode::Void, UniformFramebufferParams);
    methods.Add("ShaderUniform", n.uniformVec2, TypeCode::Void, UniformVec2Params);
    methods.Add("ShaderUniform", n.uniformVec3, TypeCode::Void, UniformVec3Params);
    methods.Add("ShaderUniform", n.uniformVec4, TypeCode::Void, UniformVec4Params);
    methods.Add("ShaderAttrib", n.shaderAttrib, TypeCode::Int, AttribParams);
    methods.Add("SetupOffsets", n.setupOffsets, TypeCode::Void, OffsetParams);
    methods.Add("ShaderUse", n.shaderUse, TypeCode::Void, UseParams);
    methods.Add("DrawIndexed", n.drawIndexed, TypeCode::Void, IndexedParams);
    methods.Add("DrawLine", n.drawLine, TypeCode::Void, LineParams);
    methods.Add("SetBlendMode", n.setBlendMode, TypeCode::Void, BlendParams);
    // The two forms differ in the number of coordinates, one or two.
    methods.Add("Noise", n.noise1, TypeCode::Float, Noise1Params);
    methods.Add("Noise", n.noise2, TypeCode::Float, Noise2Params);
    // Also full, with three properties for three rows. The 1 in each row marks them as static, so
    // scripts use them on the class and not on an object.
    PropertyRows<3> properties;
    properties.Add("EnableCulling", 1, n.culling, NativeAddress(n.setCulling), TypeCode::Bool);
    properties.Add("FontShader", 1, n.fontShader, NativeAddress(n.setFontShader), TypeCode::Int);
    properties.Add("FontIndizes", 1, n.fontIndizes, NativeAddress(n.setFontIndizes), TypeCode::IntArray);
    DeclareNativeRecords(graphics, methods.rows, properties.rows, nullptr);
}

// The three Draw lists all start with the picture and end with alpha and color. Between them
// stands nothing, a Mat3 or a Mat4, and that is how a call selects its native.
const NativeParam PictureDrawParams[] = {
    {"this", kPicture}, {"alpha", TypeCode::Float}, {"color", TypeCode::Int}, {nullptr, 0}};
const NativeParam PicturePlaneParams[] = {{"this", kPicture},
                                          {"mat", TypeCode::Mat3},
                                          {"alpha", TypeCode::Float},
                                          {"color", TypeCode::Int},
                                          {nullptr, 0}};
const NativeParam PictureSpaceParams[] = {{"this", kPicture},
                                          {"mat", TypeCode::Mat4},
                                          {"alpha", TypeCode::Float},
                                          {"color", TypeCode::Int},
                                          {nullptr, 0}};

void BindPicture(ClassDef& picture) {
    const GameNatives& n = installed;
    // Three overloads fill this table, and the eight properties below fill theirs, so either size
    // must be raised before a row is added.
    MethodRows<3> methods;
    methods.Add("Draw", n.pictureDraw, TypeCode::Void, PictureDrawParams);
    methods.Add("Draw", n.pictureDrawPlane, TypeCode::Void, PicturePlaneParams);
    methods.Add("Draw", n.pictureDrawSpace, TypeCode::Void, PictureSpaceParams);
    PropertyRows<8> properties;
    properties.Add("Size", 0, n.pictureSize, nullptr, TypeCode::Point);
    properties.Add("Position", 0, n.picturePosition, NativeAddress(n.setPicturePosition), TypeCode::Point);
    properties.Add("ScaleX", 0, n.pictureScaleX, NativeAddress(n.setPictureScaleX), TypeCode::Float);
    properties.Add("ScaleY", 0, n.pictureScaleY, NativeAddress(n.setPictureScaleY), TypeCode::Float);
    // Reads through the getter of ScaleX but writes through a setter of its own. When ScaleX reads
    // 2 and ScaleY reads 3, Scale reads 2, so the value says nothing about the vertical scale.
    properties.Add("Scale", 0, n.pictureScaleX, NativeAddress(n.setPictureScale), TypeCode::Float);
    properties.Add("Rotation", 0, n.pictureRotation, NativeAddress(n.setPictureRotation), TypeCode::Float);
    properties.Add("RotationCenter", 0, n.pictureRotationCenter, NativeAddress(n.setPictureRotationCenter),
                   TypeCode::Point);
    properties.Add("ShaderSet", 0, n.pictureShaderSet, NativeAddress(n.setPictureShaderSet), TypeCode::Int);
    DeclareNativeRecords(picture, methods.rows, properties.rows, nullptr);
}

// The callback of DownloadMemory has another type code than that of DownloadFile, so the two lists
// cannot share one callback type.
const NativeParam MemoryParams[] = {{"url", TypeCode::String}, {"callback", kFuncString}, {nullptr, 0}};
const NativeParam FileParams[] = {
    {"url", TypeCode::String}, {"file", TypeCode::String}, {"callback", kFuncVoid}, {nullptr, 0}};

// Neither list has a "this" entry, so both methods are called without a Network object.
void BindNetwork(ClassDef& network) {
    MethodRows<8> methods;
    methods.Add("DownloadMemory", installed.downloadMemory, TypeCode::Void, MemoryParams);
    methods.Add("DownloadFile", installed.downloadFile, TypeCode::Void, FileParams);
    DeclareNativeRecords(network, methods.rows, nullptr, nullptr);
}

const NativeParam MessageParams[] = {{"title", TypeCode::String}, {"message", TypeCode::String}, {nullptr, 0}};
// Player has a method of the same name, but with another native and a handler function as its
// second parameter. This one takes a value of type kActionPartConfig, so the two are not
// interchangeable.
const NativeParam RegisterParams[] = {{"name", TypeCode::String}, {"Action", kActionPartConfig}, {nullptr, 0}};
const NativeParam TranslationParams[] = {
    {"langid", TypeCode::Int}, {"name", TypeCode::String}, {"translation", TypeCode::String}, {nullptr, 0}};

void BindEditor(ClassDef& editor) {
    const GameNatives& n = installed;
    MethodRows<8> methods;
    methods.Add("Message", n.editorMessage, TypeCode::Void, MessageParams);
    methods.Add("RegisterActionPart", n.editorRegisterActionPart, TypeCode::Void, RegisterParams);
    methods.Add("Translation", n.editorTranslation, TypeCode::Void, TranslationParams);
    DeclareNativeRecords(editor, methods.rows, nullptr, nullptr);
}

// CurrentOption and ScrollPosition can be assigned; OptionCount is given no setter and can only be
// read.
void BindDialog(ClassDef& dialog) {
    const GameNatives& n = installed;
    Method(dialog, "SelectOption", n.dialogSelectOption, VoidType, {});
    Property(dialog, "CurrentOption", IntType, n.dialogCurrentOption, NativeAddress(n.dialogSetCurrentOption));
    Property(dialog, "ScrollPosition", IntType, n.dialogScrollPosition, NativeAddress(n.dialogSetScrollPosition));
    Property(dialog, "OptionCount", IntType, n.dialogOptionCount);
}

// Uses both ways of adding members. Property has no static flag, so the static Current goes
// through a record row, with kFont as its type. The other members belong to a font object and are
// added directly.
void BindFont(ClassDef& font) {
    const GameNatives& n = installed;
    PropertyRows<8> properties;
    properties.Add("Current", 1, n.currentFont, nullptr, kFont);
    DeclareNativeRecords(font, nullptr, properties.rows, nullptr);
    Property(font, "LineHeight", IntType, n.fontLineHeight);
    Method(font, "Draw", n.fontDraw, VoidType, {StringType, StructNamed("point"), FloatType});
    Method(font, "Dimension", n.fontDimension, StructNamed("point"), {StringType});
}

// Binders take only the class, so that they share one pointer type; the natives reach them through
// the shared table.
struct GameNativeBinder {
    const char* className;
    void (*bind)(ClassDef& cls);
};

// Names are compared exactly and the first match wins, so a second entry for a class would not be
// reached. A new binder has no effect until it is listed here.
constexpr GameNativeBinder GameNativeBinders[] = {
    {"QelObj", &BindQelObj},       {"Object", &BindObject},     {"Movie", &BindMovie},
    {"Animation", &BindAnimation}, {"ActiveAnimation", &BindActiveAnimation},
    {"Character", &BindCharacter}, {"Scene", &BindScene},       {"Curve", &BindCurve},
    {"System", &BindSystem},       {"Player", &BindPlayer},     {"Qel", &BindQel},
    {"Graphics", &BindGraphics},   {"Picture", &BindPicture},   {"Network", &BindNetwork},
    {"Editor", &BindEditor},       {"Dialog", &BindDialog},     {"Font", &BindFont},
};

} // namespace

// Succeeds at most once. A second call after a success returns false without a log entry, even if
// classes have been declared since. A first call that comes too late is logged and refused, and so
// is each later one, because classesDeclared stays true.
bool InstallGameNatives(const GameNatives& natives) {
    static bool installedOnce = false;
    if (installedOnce) return false;
    if (classesDeclared) {
        QEL_LOG(LOG_ERROR, u"orvex library: natives installed after the classes were declared");
        return false;
    }
    // The table is copied, so the caller's struct may go away afterwards. The functions it points
    // to must remain callable for as long as scripts can use the members.
    installed = natives;
    installedOnce = true;
    return true;
}

// Adds the two behaviour methods to the six owner classes and leaves other classes alone. The same
// two natives serve all six; only the parameter type differs. Object, Scene and Character also
// have a binder, which this function does not call, so they need DeclareGameNatives as well.
void DeclareBehaviourNatives(const char* className, ClassDef& cls) {
    static constexpr const char* Owners[] = {"Game", "Object", "Scene", "Character", "Button", "Interface"};
    for (const char* owner : Owners)
        if (std::strcmp(owner, className) == 0) {
            // Set only on a match, unlike in DeclareGameNatives: a call for another class name
            // does not stop a later installation.
            classesDeclared = true;
            // The parameter type follows from the owner's name: for "Scene" it is the class
            // SceneBehaviour, so a scene's method is not declared for a behaviour of another
            // owner.
            const bpType behaviour = ClassNamed((std::string(owner) + "Behaviour").c_str());
            Method(cls, "AttachBehaviour", installed.attachBehaviour, VoidType, {behaviour});
            Method(cls, "RemoveBehaviour", installed.removeBehaviour, VoidType, {behaviour});
        }
}

bool DeclareGameNatives(const char* className, ClassDef& cls) {
    // Set before the lookup, so even a class without a binder ends the time in which natives can
    // be installed.
    classesDeclared = true;
    for (const GameNativeBinder& binder : GameNativeBinders)
        if (std::strcmp(binder.className, className) == 0) {
            binder.bind(cls);
            // True means that a binder was found, not that it added something: with no natives
            // installed the binder still runs, and its null checks leave the members out.
            return true;
        }
    return false;
}
