// Foreign calls of generated functions through libffi: one call interface per prototype, made
// once and kept for the process, and the argument values of 64-bit slots.
#pragma once

#include <cstdint>
#include <vector>

#include <ffi.h>

#include "script/orvex/jit/Mir.h"

struct CallInterface {
    ffi_cif cif;
    MIR_type_t result;
    std::vector<MIR_type_t> args;
    std::vector<ffi_type*> argTypes;
};

const CallInterface& CallInterfaceFor(MIR_type_t result, const std::vector<MIR_type_t>& args);
ffi_type* FfiTypeOf(MIR_type_t type);
// A slot's value (low bytes as the type gives them) as the interpreter takes it.
MIR_val_t SlotValue(MIR_type_t type, int64_t slot);
