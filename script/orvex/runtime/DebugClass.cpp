#include "script/orvex/runtime/DebugClass.h"

#include <csignal>

#include "platform/DebuggerPresence.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/ClassDef.h"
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

} // namespace

void RegisterDebugClass(CheckContext& context) {
    ClassDef* cls = NewLibraryClass("Debug");
    AddNativeMethods(
        *cls, TypeKind::Void,
        {{"Print", reinterpret_cast<uint64_t>(&DebugPrint), TypeKind::Void, {TypeKind::String}, false, true},
         {"Break", reinterpret_cast<uint64_t>(&DebugBreak), TypeKind::Void, {}, false, true}});
    PublishLibraryClass(*cls, context);
}
