#include "script/orvex/runtime/DebugClass.h"

#include <csignal>

#include "platform/DebuggerPresence.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/ArrayEnumerators.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Nothing is written at log levels 0 and 1.
void DebugPrint(const ScriptString* text) {
    if (GetLogLevel() > 1) LogPrintfUtf8(2, u"%s", text->CStr());
}

// Without a debugger the trap would end the program: a log line stands in for the stop.
void DebugBreak() {
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
    else
        QEL_LOG(LOG_INFO, u"Debug.Break: no debugger attached");
}

// Only what enumerates strings is walked: an array of strings or a class deriving from
// Enumerable<string>; any other object's slot 1 is not GetEnumerator.
bool EnumeratesStrings(const void* object) {
    const auto* table = *static_cast<void* const* const*>(object);
    const auto* locator = static_cast<const TypeLocator*>(table[-1]);
    const ClassDef* cls = locator ? locator->cls : nullptr;
    if (cls && cls->isArrayClass) return cls->elementType.kind == TypeKind::String;
    for (; cls; cls = cls->baseClass)
        if (cls->templateOrigin && cls->templateOrigin->symbol == SymEnumerable &&
            cls->templateArgs.size() == 1 && cls->templateArgs[0].kind == TypeKind::String)
            return true;
    return false;
}

template <class F> F ProtocolSlot(void* object, int32_t slot) {
    return reinterpret_cast<F>((*static_cast<void* const* const*>(object))[slot]);
}

// Logs each string of the enumerable at info level, through the protocol's slots: GetEnumerator,
// then MoveNext and the getter of Current until MoveNext says no; the enumerator is released.
void DebugEnumerable(void* enumerable) {
    if (!enumerable || !EnumeratesStrings(enumerable)) return;
    void* enumerator = ProtocolSlot<void* (*)(void*)>(enumerable, 1)(enumerable);
    if (!enumerator) return;
    while (ProtocolSlot<bool (*)(void*)>(enumerator, EnumeratorMoveNextSlot)(enumerator)) {
        ScriptString text{};
        ProtocolSlot<void (*)(void*, ScriptString*)>(enumerator, EnumeratorCurrentSlot)(enumerator, &text);
        if (GetLogLevel() > 1) LogPrintfUtf8(2, u"%s", text.CStr());
        text.Clear();
    }
    ReleaseScriptObject(enumerator);
}

void DeclareDebugFunction() {
    static bpType* const type = [] {
        auto* made = new bpType(TypeKind::FuncPtr);
        made->typeArgs.push_back(bpType(TypeKind::Class, false, SymObject));
        made->typeArgs.push_back(VoidType);
        return made;
    }();
    static BuiltinGlobal* const global = new BuiltinGlobal{type, NativeAddress(&DebugEnumerable), 0};
    GlobalSymbolMap().Set(InternSymbol("Debug"), global);
}

} // namespace

void RegisterDebugClass(CheckContext& context) {
    DeclareDebugFunction();
    ClassDef* cls = NewLibraryClass("Debug");
    AddNativeMethods(
        *cls, TypeKind::Void,
        {{"Print", reinterpret_cast<uint64_t>(&DebugPrint), TypeKind::Void, {TypeKind::String}, false, true},
         {"Break", reinterpret_cast<uint64_t>(&DebugBreak), TypeKind::Void, {}, false, true}});
    PublishLibraryClass(*cls, context);
}
