// Native thunks of script functions: libffi closures with the function's native signature that
// native code calls as plain function pointers. The receiver is moved back by the thunk's
// adjustment, then the function runs as machine code or in the interpreter. A thunk sets no
// guard: a failure inside jumps to the engine's innermost guard.
#include <cstring>
#include <memory>

#include "platform/MessageLog.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/runtime/CallInterfaces.h"
#include "script/orvex/runtime/ScriptFailure.h"

namespace {

// RunThunk fills fixed stack arrays of this length without checking the count, so MakeNativeThunk
// has to refuse longer signatures before a closure exists.
constexpr size_t MostThunkArguments = 30;

// The closure's user data. RunThunk reads it by raw pointer at call time, so the object must keep
// its address and live as long as native code may call the thunk.
struct NativeThunk {
    FunctionDef* function;
    int32_t adjustment;
    bool compiled;
    const CallInterface* callInterface;
    ffi_closure* closure = nullptr;
    void* code = nullptr;

    ~NativeThunk() {
        if (closure) ffi_closure_free(closure);
    }
};

void RunThunk(ffi_cif*, void* result, void** args, void* data) {
    const auto& thunk = *static_cast<const NativeThunk*>(data);
    const CallInterface& call = *thunk.callInterface;
    const size_t count = call.args.size();
    int64_t slots[MostThunkArguments];
    void* pointers[MostThunkArguments];
    for (size_t i = 0; i < count; ++i) {
        slots[i] = 0;
        // The slot is zeroed first because the copy takes the argument's own size: a 4-byte
        // argument leaves the upper four bytes at zero rather than stack leftovers.
        std::memcpy(&slots[i], args[i], call.argTypes[i]->size);
        pointers[i] = &slots[i];
    }
    // With an adjustment of 16, a receiver of 0x1010 becomes 0x1000. pointers[0] refers to this
    // slot, so the compiled path sees the moved receiver too.
    if (count && thunk.adjustment > 0) slots[0] -= thunk.adjustment;
    MIR_val_t value{};
    if (thunk.compiled) {
        ffi_call(const_cast<ffi_cif*>(&call.cif), reinterpret_cast<void (*)()>(thunk.function->codeAddress),
                 &value, pointers);
    } else {
        MIR_val_t values[MostThunkArguments];
        for (size_t i = 0; i < count; ++i)
            values[i] = SlotValue(call.args[i], slots[i]);
        MIR_context_t mir = MirSession::Get().Context();
        if (!MIR_interp_arr(mir, thunk.function->codeItem, &value, count, values))
            ScriptFail(MIR_get_error(mir));
    }
    // libffi widens integer results to a full register.
    switch (call.result) {
    // A libffi closure must write a whole ffi_arg for an integer result narrower than a register;
    // copying just 1 or 4 bytes would leave the rest undefined.
    case MIR_T_I8:
    case MIR_T_I32:
        *static_cast<ffi_arg*>(result) =
            static_cast<ffi_arg>(thunk.compiled ? static_cast<int64_t>(value.u) : value.i);
        break;
    case MIR_T_F:
        std::memcpy(result, &value.f, sizeof value.f);
        break;
    case MIR_T_UNDEF:
        break;
    default:
        std::memcpy(result, &value.i, sizeof value.i);
        break;
    }
}

} // namespace

// Returns null when the signature is too long or libffi refuses the closure. After such a libffi
// failure the local shared pointer is the sole owner, so the destructor frees a closure already
// allocated.
void* FunctionDef::MakeNativeThunk(int32_t adjustment, bool compiled, ClassDef& owner) {
    const std::vector<MIR_type_t> args = FunctionParameterTypes(*this);
    if (args.size() > MostThunkArguments) {
        QEL_LOG(LOG_ERROR, u"no native thunk for a function of more than %d arguments",
                static_cast<int32_t>(MostThunkArguments));
        return nullptr;
    }
    auto thunk = std::make_shared<NativeThunk>();
    thunk->function = this;
    thunk->adjustment = adjustment;
    thunk->compiled = compiled;
    thunk->callInterface = &CallInterfaceFor(FunctionResultType(*this), args);
    // libffi hands out two addresses, one to write the closure through and one to execute. Callers
    // get the executable one; freeing takes the other.
    thunk->closure = static_cast<ffi_closure*>(ffi_closure_alloc(sizeof(ffi_closure), &thunk->code));
    if (!thunk->closure ||
        ffi_prep_closure_loc(thunk->closure, const_cast<ffi_cif*>(&thunk->callInterface->cif), RunThunk,
                             thunk.get(), thunk->code) != FFI_OK)
        return nullptr;
    // The class takes shared ownership here; without it the closure would be freed on return and
    // the code pointer would dangle.
    owner.nativeThunks.push_back(thunk);
    return thunk->code;
}
