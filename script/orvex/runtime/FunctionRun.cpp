// FunctionDef::Run: a parameterless compiled function called under a guard, as machine code or
// in the kit's interpreter; the result comes back as 64 bits (floats as their bit patterns,
// narrower integers extended as their kind is).
#include <cstring>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptGuard.h"

namespace {

template <class T> int64_t Bits(T value) {
    int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

int64_t CallCompiled(void* argument) {
    const auto& function = *static_cast<const FunctionDef*>(argument);
    const TypeKind kind = function.returnType.isRef ? TypeKind::Class : function.returnType.kind;
    if (ScriptInterpreterMode()) {
        MIR_val_t result{};
        MIR_context_t mir = MirSession::Get().Context();
        // The kit's errors that come back (a function it cannot run) fail the script call; a call
        // past the depth limit fails it at that call, through the failure hook.
        if (!MIR_interp(mir, function.codeItem, &result, 0)) ScriptFail(MIR_get_error(mir));
        if (kind == TypeKind::Float) return Bits(result.f);
        return result.i;
    }
    switch (kind) {
    case TypeKind::Void:
        reinterpret_cast<void (*)()>(function.codeAddress)();
        return 0;
    case TypeKind::Float:
        return Bits(reinterpret_cast<float (*)()>(function.codeAddress)());
    case TypeKind::Double:
        return Bits(reinterpret_cast<double (*)()>(function.codeAddress)());
    default:
        return reinterpret_cast<int64_t (*)()>(function.codeAddress)();
    }
}

} // namespace

int64_t FunctionDef::Run() {
    if (!codeItem || !codeAddress || !params.empty()) {
        QEL_LOG(LOG_ERROR, u"script function run without code or with parameters");
        return 0;
    }
    const int64_t raw = RunUnderScriptGuard(CallCompiled, this);
    switch (returnType.isRef ? TypeKind::Class : returnType.kind) {
    case TypeKind::Bool:
        return raw & 0xff ? 1 : 0;
    case TypeKind::Byte:
        return static_cast<int8_t>(raw);
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Enum:
        return static_cast<int32_t>(raw);
    case TypeKind::Float:
        return static_cast<uint32_t>(raw);
    default:
        return raw;
    }
}
