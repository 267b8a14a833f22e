/*
 * Prepares libffi call descriptions for function prototypes and converts 64-bit slots into
 * interpreter values. Descriptions are cached by prototype name in one process-wide map, guarded
 * by a mutex.
 */
#include "script/orvex/runtime/CallInterfaces.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "script/orvex/codegen/FunctionGenerator.h"

ffi_type* FfiTypeOf(MIR_type_t type) {
    switch (type) {
    case MIR_T_I8:
        return &ffi_type_sint8;
    case MIR_T_I16:
        return &ffi_type_sint16;
    case MIR_T_I32:
        return &ffi_type_sint32;
    case MIR_T_U32:
        return &ffi_type_uint32;
    case MIR_T_F:
        return &ffi_type_float;
    case MIR_T_D:
        return &ffi_type_double;
    case MIR_T_UNDEF:
        return &ffi_type_void;
    case MIR_T_P:
        return &ffi_type_pointer;
    default:
        return &ffi_type_sint64;
    }
}

const CallInterface& CallInterfaceFor(MIR_type_t result, const std::vector<MIR_type_t>& args) {
    static std::mutex lock;
    // The map is never destroyed and holds its entries through pointers, so a returned reference
    // stays valid when the map grows and during process exit.
    static auto* interfaces = new std::unordered_map<std::string, std::unique_ptr<CallInterface>>;
    const std::string name = PrototypeName(result, args, false);
    std::lock_guard<std::mutex> held(lock);
    std::unique_ptr<CallInterface>& entry = (*interfaces)[name];
    if (!entry) {
        entry = std::make_unique<CallInterface>();
        entry->result = result;
        entry->args = args;
        for (MIR_type_t type : args)
            entry->argTypes.push_back(FfiTypeOf(type));
        // The cif keeps the pointer to argTypes, so that vector must be full before this call and
        // must not change afterwards.
        ffi_prep_cif(&entry->cif, FFI_DEFAULT_ABI, static_cast<unsigned>(args.size()), FfiTypeOf(result),
                     entry->argTypes.data());
    }
    return *entry;
}

MIR_val_t SlotValue(MIR_type_t type, int64_t slot) {
    MIR_val_t value{};
    switch (type) {
    case MIR_T_I8:
        value.i = static_cast<int8_t>(slot);
        break;
    case MIR_T_I16:
        value.i = static_cast<int16_t>(slot);
        break;
    case MIR_T_I32:
        // Narrow integers are cut to their width and sign-extended: a slot of 0xFFFFFFFF becomes
        // -1, whatever the upper bytes held.
        value.i = static_cast<int32_t>(slot);
        break;
    case MIR_T_F:
        // The bits are copied, not converted, because the slot holds the float's own
        // representation.
        std::memcpy(&value.f, &slot, sizeof value.f);
        break;
    case MIR_T_D:
        std::memcpy(&value.d, &slot, sizeof value.d);
        break;
    default:
        value.i = slot;
        break;
    }
    return value;
}
