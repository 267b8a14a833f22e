/*
 * Builds the static script class Qel and the global GetTime out of native functions.
 * DeclareGameServices registers their addresses once, and scripts later reach the functions
 * through them. The game object getter reads the project pointer at each call, so SetQelProject
 * may set or replace the project after the declaration.
 */
#include "script/orvex/library/QelServices.h"

#include "data/model/TQuelvarine.h"
#include "platform/LanguageTable.h"
#include "platform/SystemServices.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/EventHandlers.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

TQuelvarine* QelProject = nullptr;

void* QelGame() {
    return CreateQelObj(QelProject ? QelProject->GetGameObject() : TQelObjRef());
}

// Scripts written for the original platform test this name.
void QelPlatform(ScriptString* result) {
    result->Set("win");
}

void QelSystemLanguage(ScriptString* result) {
    result->Set(WxStringToUtf8(GetLanguageName(GetUserLanguageId())));
}

void QelSystemLanguageCode(ScriptString* result) {
    result->Set(WxStringToUtf8(GetLanguageCode(GetUserLanguageId())));
}

// Seconds since the first call in the process.
float GetTime() {
    // The first call starts the clock, so it gives about 0; a call 1500 ticks later gives 1.5.
    static const uint64_t start = GetTicks();
    return static_cast<float>(static_cast<int32_t>(GetTicks() - start)) / 1000.0f;
}

void DeclareGetTime() {
    // The type and the global are allocated once and never freed, because the symbol map keeps a
    // plain pointer to the global.
    static bpType* const type = [] {
        auto* made = new bpType(TypeKind::FuncPtr);
        made->typeArgs.push_back(FloatType);
        return made;
    }();
    static BuiltinGlobal* const global = new BuiltinGlobal{type, NativeAddress(&GetTime), 0};
    GlobalSymbolMap().Set(InternSymbol("GetTime"), global);
}

} // namespace

void SetQelProject(TQuelvarine* project) {
    QelProject = project;
}

TQuelvarine* GetQelProject() {
    return QelProject;
}

void DeclareGameServices(CheckContext& context) {
    // The descriptor rows declare the class; its members are added once, after the table classes.
    ClassDef** declared = LibraryClassMap().Find(InternSymbol("Qel"));
    ClassDef* cls = declared ? *declared : NewLibraryClass("Qel");
    // A class already marked as resolved is left as it is, and GetTime is not declared again
    // either.
    if (cls->hierarchyResolved) return;
    DeclareGetTime();
    const bpType game(TypeKind::Class, false, InternSymbol("Game"));
    AddClassMethod(*cls, "GetGame", NativeAddress(&QelGame), game, {}, true);
    AddNativeProperty(*cls, "Game", TypeKind::Class, NativeAddress(&QelGame), true);
    // AddNativeProperty was given only the kind Class, so the exact class is written into the
    // field afterwards. This relies on the property just added being the last entry of fields.
    cls->fields.back()->type = game;
    AddNativeProperty(*cls, "Platform", TypeKind::String, NativeAddress(&QelPlatform), true);
    AddNativeProperty(*cls, "SystemLanguage", TypeKind::String, NativeAddress(&QelSystemLanguage), true);
    AddNativeProperty(*cls, "SystemLanguageCode", TypeKind::String, NativeAddress(&QelSystemLanguageCode),
                      true);
    // The handlers are declared before the properties that expose them, and publishing waits until
    // the class has its members.
    DeclareEventHandlers(context);
    AddQelHandlerProperties(*cls);
    PublishLibraryClass(*cls, context);
}
