#include "script/orvex/library/GameNatives.h"

#include "script/orvex/compiler/NativeTypeCodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/HostMembers.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"

namespace {

GameNatives installed; // as the classes are declared from it

constexpr int32_t kFont = 57, kMovie = 60, kFuncVoid = 65, kActionCommand = 66, kPartPredicate = 68,
                  kFuncString = 73, kActionPartConfig = 115;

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
    if (native) AddClassMethod(cls, name, NativeAddress(native), result, params, isStatic);
}
// No setter: read-only.
template <class G> void Property(ClassDef& cls, const char* name, const bpType& type, G* getter, void* setter = nullptr) {
    if (getter) AddClassProperty(cls, name, type, NativeAddress(getter), setter);
}

// The records of one class, ended for DeclareNativeRecords; rows without a native are left out.
struct MethodRows {
    NativeMethodRecord rows[8] = {};
    int count = 0;
    template <class F> void Add(const char* name, F* native, int32_t result, const NativeParam* params) {
        if (native) rows[count++] = {name, 1, NativeCode(native), result, params, 0, nullptr};
    }
};
struct PropertyRows {
    NativePropertyRecord rows[8] = {};
    int count = 0;
    template <class G> void Add(const char* name, uint8_t isStatic, G* getter, void* setter, int32_t type) {
        if (getter) rows[count++] = {name, isStatic, uint8_t(isStatic ? 0 : 1), NativeAddress(getter), setter, type};
    }
};

void BindQelObj(ClassDef& qelObj) {
    const GameNatives& n = installed;
    const bpType field(TypeKind::Enum, false, InternSymbol("QelField"));
    const bpType ease(TypeKind::Enum, false, InternSymbol("Ease"));
    Method(qelObj, "To", n.toFloat, VoidType, {field, FloatType, FloatType, ease});
    Method(qelObj, "To", n.toInt, VoidType, {field, IntType, FloatType, ease});
    Method(qelObj, "To", n.toPoint, VoidType, {field, StructNamed("point"), FloatType, ease});
    Property(qelObj, "EntityId", IntType, n.entityOf);
}

void BindObject(ClassDef& object) {
    const GameNatives& n = installed;
    Method(object, "GetEntity", n.entityOf, IntType, {});
    Method(object, "GetBody", n.objectBody, NativeTypeOf(TypeCode::b2Body), {});
    Property(object, "Movie", ClassNamed("Movie"), n.objectMovie);
    Method(object, "StartMovie", n.objectStartMovie, VoidType,
           {StructNamed("path"), BoolType, FloatType, StructNamed("point"), BoolType});
}

const NativeParam OpenParams[] = {{"file", TypeCode::String}, {nullptr, 0}};
const NativeParam ThisParams[] = {{"this", kMovie}, {nullptr, 0}};
const NativeParam RectParams[] = {{"this", kMovie},        {"x", TypeCode::Float}, {"y", TypeCode::Float},
                                  {"w", TypeCode::Float}, {"h", TypeCode::Float}, {nullptr, 0}};

void BindMovie(ClassDef& movie) {
    const GameNatives& n = installed;
    MethodRows methods;
    methods.Add("Open", n.movieOpen, kMovie, OpenParams);
    methods.Add("Draw", n.movieDraw, TypeCode::Bool, ThisParams);
    methods.Add("Draw", n.movieDrawAt, TypeCode::Bool, RectParams);
    methods.Add("Pause", n.moviePause, TypeCode::Void, ThisParams);
    methods.Add("Resume", n.movieResume, TypeCode::Void, ThisParams);
    methods.Add("Finish", n.movieFinish, TypeCode::Void, ThisParams);
    PropertyRows properties;
    properties.Add("Time", 0, n.movieTime, NativeAddress(n.movieSeek), TypeCode::Float);
    properties.Add("Duration", 0, n.movieDuration, nullptr, TypeCode::Float);
    properties.Add("Loop", 0, n.movieLoop, NativeAddress(n.movieSetLoop), TypeCode::Bool);
    properties.Add("Blend", 0, n.movieBlend, NativeAddress(n.movieSetBlend), TypeCode::Bool);
    properties.Add("Color", 0, n.movieColor, NativeAddress(n.movieSetColor), TypeCode::Color);
    properties.Add("Callback", 0, n.movieCallback, NativeAddress(n.movieSetCallback), kFuncVoid);
    DeclareNativeRecords(movie, methods.rows, properties.rows, nullptr);
}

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

void BindCharacter(ClassDef& character) {
    const GameNatives& n = installed;
    Property(character, "TextPosition", StructNamed("point"), n.characterTextPosition);
    Property(character, "CurrentAnimation", ClassNamed("ActiveAnimation"), n.characterCurrentAnimation);
}

void BindScene(ClassDef& scene) {
    Property(scene, "ActiveObjects", ClassNamed("QelObjList"), installed.sceneActiveObjects);
}

void DeclareScreenMembers(ClassDef& cls) {
    const GameNatives& n = installed;
    PropertyRows properties;
    properties.Add("CursorPos", 1, n.cursorPos, NativeAddress(n.setCursorPos), TypeCode::Point);
    properties.Add("DisplayResolution", 1, n.displayResolution, nullptr, TypeCode::Rect);
    DeclareNativeRecords(cls, nullptr, properties.rows, nullptr);
}

const NativeParam HookParams[] = {{"command", kActionCommand}, {"callback", kPartPredicate}, {nullptr, 0}};

void BindSystem(ClassDef& system) {
    DeclareScreenMembers(system);
    MethodRows methods;
    methods.Add("RegisterActionPartHook", installed.registerActionPartHook, TypeCode::Void, HookParams);
    DeclareNativeRecords(system, methods.rows, nullptr, nullptr);
}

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
    callback.typeArgs = {FloatType, VoidType};
    const bpType ease(TypeKind::Enum, false, InternSymbol("Ease"));
    Method(qel, "Tween", n.tween, VoidType, {FloatType, FloatType, FloatType, ease, callback}, true);
    Method(qel, "ExecuteObject", n.executeObject, VoidType, {}, true);
}

const NativeParam AddDrawParams[] = {{"scope", kFuncVoid}, {"position", TypeCode::Int}, {nullptr, 0}};
const NativeParam RemoveDrawParams[] = {{"scope", kFuncVoid}, {nullptr, 0}};

void BindGraphics(ClassDef& graphics) {
    const GameNatives& n = installed;
    MethodRows methods;
    methods.Add("AddDrawFunc", n.addDrawFunc, TypeCode::Void, AddDrawParams);
    methods.Add("RemoveDrawFunc", n.removeDrawFunc, TypeCode::Void, RemoveDrawParams);
    methods.Add("RemoveDrawFunc", n.removeCurrentDrawFunc, TypeCode::Void, nullptr);
    DeclareNativeRecords(graphics, methods.rows, nullptr, nullptr);
}

const NativeParam MemoryParams[] = {{"url", TypeCode::String}, {"callback", kFuncString}, {nullptr, 0}};
const NativeParam FileParams[] = {
    {"url", TypeCode::String}, {"file", TypeCode::String}, {"callback", kFuncVoid}, {nullptr, 0}};

void BindNetwork(ClassDef& network) {
    MethodRows methods;
    methods.Add("DownloadMemory", installed.downloadMemory, TypeCode::Void, MemoryParams);
    methods.Add("DownloadFile", installed.downloadFile, TypeCode::Void, FileParams);
    DeclareNativeRecords(network, methods.rows, nullptr, nullptr);
}

const NativeParam MessageParams[] = {{"title", TypeCode::String}, {"message", TypeCode::String}, {nullptr, 0}};
const NativeParam RegisterParams[] = {{"name", TypeCode::String}, {"Action", kActionPartConfig}, {nullptr, 0}};
const NativeParam TranslationParams[] = {
    {"langid", TypeCode::Int}, {"name", TypeCode::String}, {"translation", TypeCode::String}, {nullptr, 0}};

void BindEditor(ClassDef& editor) {
    const GameNatives& n = installed;
    MethodRows methods;
    methods.Add("Message", n.editorMessage, TypeCode::Void, MessageParams);
    methods.Add("RegisterActionPart", n.editorRegisterActionPart, TypeCode::Void, RegisterParams);
    methods.Add("Translation", n.editorTranslation, TypeCode::Void, TranslationParams);
    DeclareNativeRecords(editor, methods.rows, nullptr, nullptr);
}

void BindDialog(ClassDef& dialog) {
    const GameNatives& n = installed;
    Method(dialog, "SelectOption", n.dialogSelectOption, VoidType, {});
    Property(dialog, "CurrentOption", IntType, n.dialogCurrentOption, NativeAddress(n.dialogSetCurrentOption));
    Property(dialog, "ScrollPosition", IntType, n.dialogScrollPosition, NativeAddress(n.dialogSetScrollPosition));
    Property(dialog, "OptionCount", IntType, n.dialogOptionCount);
}

void BindFont(ClassDef& font) {
    const GameNatives& n = installed;
    PropertyRows properties;
    properties.Add("Current", 1, n.currentFont, nullptr, kFont);
    DeclareNativeRecords(font, nullptr, properties.rows, nullptr);
    Property(font, "LineHeight", IntType, n.fontLineHeight);
    Method(font, "Draw", n.fontDraw, VoidType, {StringType, StructNamed("point"), FloatType});
    Method(font, "Dimension", n.fontDimension, StructNamed("point"), {StringType});
}

struct GameNativeBinder {
    const char* className;
    HostMemberBinder bind;
};

constexpr GameNativeBinder GameNativeBinders[] = {
    {"QelObj", &BindQelObj},     {"Object", &BindObject},       {"Movie", &BindMovie},
    {"Animation", &BindAnimation}, {"ActiveAnimation", &BindActiveAnimation}, {"Character", &BindCharacter},
    {"Scene", &BindScene},       {"System", &BindSystem},       {"Player", &BindPlayer},
    {"Qel", &BindQel},           {"Graphics", &BindGraphics},   {"Network", &BindNetwork},
    {"Editor", &BindEditor},     {"Dialog", &BindDialog},       {"Font", &BindFont},
};

} // namespace

bool InstallGameNatives(const GameNatives& natives) {
    static bool declared = false;
    if (declared) return false;
    for (const GameNativeBinder& binder : GameNativeBinders)
        if (!AddHostMemberBinder(binder.className, binder.bind)) return false;
    installed = natives;
    declared = true;
    return true;
}
