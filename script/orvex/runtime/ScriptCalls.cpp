/*
 * Builds argument slots from JSON values and calls a script class's allocating constructor with
 * them under the script guard. JsonToScriptArgument fills one 64-bit slot per parameter and notes
 * the memory a slot points at in a list of temporaries. CallScriptFunction then passes the slots
 * to the interpreter or, through libffi, to machine code. ReleaseScriptArgTemps has to come after
 * the call, because the slots hold raw pointers to that memory.
 */
#include "script/orvex/runtime/ScriptCalls.h"

#include <cstdlib>
#include <cstring>

#include <rapidjson/document.h>

#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "script/orvex/codegen/FunctionGenerator.h"
#include "script/orvex/codegen/MethodTables.h"
#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/CallInterfaces.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Sizes the stack arrays in CallAllocating, whose loops do not check it; CallScriptFunction
// refuses a larger count before it enters the guard.
constexpr size_t MostCallArguments = 30;

// The guard passes a single pointer on, so the call's inputs travel in this struct. It lives in
// CallScriptFunction's frame, which outlasts the guarded call.
struct AllocatingCall {
    FunctionDef* constructor;
    const CallInterface* callInterface;
    size_t count;
    const int64_t* args;
};

// Runs inside the guard: nothing here has a destructor.
int64_t CallAllocating(void* argument) {
    const auto& call = *static_cast<const AllocatingCall*>(argument);
    if (ScriptInterpreterMode()) {
        MIR_val_t values[MostCallArguments];
        for (size_t i = 0; i < call.count; ++i)
            values[i] = SlotValue(call.callInterface->args[i], call.args[i]);
        MIR_val_t result{};
        MIR_context_t mir = MirSession::Get().Context();
        // A run that reports an error by its return value is turned into a script failure, which
        // leaves through the guard; the result is then not read.
        if (!MIR_interp_arr(mir, call.constructor->allocatingItem, &result, call.count, values))
            ScriptFail(MIR_get_error(mir));
        return result.i;
    }
    // libffi takes the address of each argument rather than its value, so the slots themselves
    // serve as storage.
    void* pointers[MostCallArguments];
    for (size_t i = 0; i < call.count; ++i)
        pointers[i] = const_cast<int64_t*>(&call.args[i]); // the low bytes hold narrower values
    void* object = nullptr;
    ffi_call(const_cast<ffi_cif*>(&call.callInterface->cif),
             reinterpret_cast<void (*)()>(call.constructor->allocatingAddress), &object, pointers);
    return reinterpret_cast<int64_t>(object);
}

// A missing value, a string or a number written with a fraction gives 0. For example 4294967301,
// which is 2^32 + 5, gives 5, and 3000000000 gives -1294967296.
int32_t JsonInt(const rapidjson::Value* value) {
    if (!value) return 0;
    if (value->IsInt()) return value->GetInt();
    // Wider integers keep their low 32 bits.
    if (value->IsInt64()) return static_cast<int32_t>(value->GetInt64());
    if (value->IsUint64()) return static_cast<int32_t>(value->GetUint64());
    return 0;
}

double JsonDouble(const rapidjson::Value* value) {
    return value && value->IsNumber() ? value->GetDouble() : 0.0;
}

// Just the JSON literal true counts; the number 1 and the string "true" both give false.
bool JsonTrue(const rapidjson::Value* value) {
    return value && value->IsTrue();
}

// The engine's point value: two 32-bit integers, made from a JSON object's "x" and "y".
bool IsPointValue(const bpType& type) {
    // The struct must be held by value and be 8 bytes in size as well as bear the name, because
    // its memory is written as a JsonPoint.
    const ClassDef* cls = type.classDef;
    return type.kind == TypeKind::Struct && !type.isRef && cls && cls->noSource && cls->structSize == 8 &&
           std::strcmp(GetSymbolName(cls->symbol), "point") == 0;
}

// One element of a JSON array into the array's memory.
void StoreElement(char* at, const bpType& element, const rapidjson::Value& value) {
    // The element's memory is already zero, so a case that writes nothing, such as a string
    // element given a number, leaves the zeroed value in place.
    switch (element.kind) {
    case TypeKind::String:
        if (value.IsString())
            reinterpret_cast<ScriptString*>(at)->Set(std::string_view(value.GetString(), value.GetStringLength()));
        break;
    // JsonArray lets no struct but the point value through, so the eight bytes copied here fit the
    // element.
    case TypeKind::Struct: {
        const JsonPoint point = ReadJsonPoint(value);
        std::memcpy(at, &point, sizeof point);
        break;
    }
    case TypeKind::Bool:
        *at = JsonTrue(&value) ? 1 : 0;
        break;
    case TypeKind::Byte:
        *at = static_cast<char>(JsonInt(&value));
        break;
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Enum: {
        const int32_t n = JsonInt(&value);
        std::memcpy(at, &n, 4);
        break;
    }
    // Read as 32 bits and then sign-extended, so -1 fills all eight bytes with 0xFF.
    case TypeKind::Long: {
        const int64_t n = JsonInt(&value);
        std::memcpy(at, &n, 8);
        break;
    }
    case TypeKind::Float: {
        const auto f = static_cast<float>(JsonDouble(&value));
        std::memcpy(at, &f, 4);
        break;
    }
    case TypeKind::Double: {
        const double d = JsonDouble(&value);
        std::memcpy(at, &d, 8);
        break;
    }
    default:
        break;
    }
}

// Gives an array with one reference that the caller must release, or null. An element of the wrong
// JSON type does not shorten the array: [1, "a", 3] for an Int array gives 1, 0, 3.
void* JsonArray(const rapidjson::Value* value, const bpType& type) {
    ClassDef* cls = type.classDef;
    if (!value || !value->IsArray() || !cls || !cls->isArrayClass) return nullptr;
    const bpType& element = cls->elementType;
    const int32_t size = element.SizeOf();
    // Turns away element kinds that StoreElement has no way to fill, before anything is allocated.
    if (size <= 0 || IsRefCountedKind(element.kind) || (element.kind == TypeKind::Struct && !IsPointValue(element)) ||
        element.kind == TypeKind::Range)
        return nullptr;
    const auto count = static_cast<int64_t>(value->Size());
    void* array = NewZeroedScriptArray(type, count);
    if (!array) return nullptr;
    auto* bytes = static_cast<char*>(array);
    for (int64_t i = 0; i < count; ++i)
        StoreElement(bytes + ArrayElementsOffset + i * size, element,
                     (*value)[static_cast<rapidjson::SizeType>(i)]);
    return array;
}

} // namespace

void* NewZeroedScriptArray(const bpType& type, int64_t count) {
    ClassDef* cls = type.classDef;
    if (!cls || !cls->isArrayClass || count < 0) return nullptr;
    const int32_t size = cls->elementType.SizeOf();
    if (size <= 0) return nullptr;
    const auto bytes = static_cast<size_t>(ArrayElementsOffset + count * size);
    void* array = AllocateScriptObject(bytes);
    if (!array) return nullptr;
    // Clearing the whole block first means that string elements start out empty and can be set or
    // released without further preparation.
    std::memset(array, 0, bytes);
    // Three 64-bit words: method table, reference count, element count. ScriptArrayNew writes the
    // same layout, so the two must change together.
    const uint64_t header[3] = {reinterpret_cast<uint64_t>(ArrayClassTable(*cls)), 1, static_cast<uint64_t>(count)};
    std::memcpy(array, header, sizeof header);
    return array;
}

// Checks the slots against the constructor's prototype, then runs CallAllocating under the guard.
// A failure jumps to the guard's own frame, which returns 0 here normally, so the vector of types
// is still destroyed.
void* CallScriptFunction(FunctionDef& constructor, size_t count, const int64_t* args) {
    std::vector<MIR_type_t> types = FunctionParameterTypes(constructor);
    // The first type is dropped because the allocating entry creates the object and returns it
    // instead of receiving it. A prototype of three types therefore takes two slots.
    if (!types.empty()) types.erase(types.begin());
    if (!constructor.allocatingItem || count != types.size() || count > MostCallArguments) {
        QEL_LOG(LOG_ERROR,
                u"script constructor called without its allocating entry or with %d arguments for %d",
                static_cast<int32_t>(count), static_cast<int32_t>(types.size()));
        return nullptr;
    }
    AllocatingCall call{&constructor, &CallInterfaceFor(MIR_T_P, types), count, args};
    return reinterpret_cast<void*>(RunUnderScriptGuard(CallAllocating, &call));
}

// Succeeds just for a constructor that needs no slots; for others the count check logs an error
// and gives null.
void* FunctionDef::New() {
    return CallScriptFunction(*this, 0, nullptr);
}

JsonPoint ReadJsonPoint(const rapidjson::Value& value) {
    // FindMember requires an object, so this test has to come first.
    if (!value.IsObject()) return {0, 0};
    const auto x = value.FindMember("x"), y = value.FindMember("y");
    // An absent member counts as 0: {"x": 3.9} gives x = 3 and y = 0.
    return {ClampToInt32(x != value.MemberEnd() ? JsonDouble(&x->value) : 0.0),
            ClampToInt32(y != value.MemberEnd() ? JsonDouble(&y->value) : 0.0)};
}

void JsonToScriptArgument(const rapidjson::Value* value, const bpParam& param, std::vector<int64_t>& args,
                          size_t index, std::vector<ScriptArgTemp>& temps) {
    // The vector is not grown here; the caller sizes it to the parameter count beforehand, and an
    // index past its end is ignored.
    if (index >= args.size()) return;
    int64_t& slot = args[index];
    // Cleared first, so that a 4-byte float leaves the upper half zero and a case that stops early
    // passes null.
    slot = 0;
    const bpType& type = param.type;
    switch (type.kind) {
    case TypeKind::Bool:
        slot = JsonTrue(value) ? 1 : 0;
        break;
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Long:
    case TypeKind::Enum:
    case TypeKind::Byte:
        slot = JsonInt(value);
        break;
    // The bit pattern is copied, not the number converted: 1.0 leaves 0x3F800000 in the slot's
    // first four bytes, where the call reads the float.
    case TypeKind::Float: {
        const auto f = static_cast<float>(JsonDouble(value));
        std::memcpy(&slot, &f, sizeof f);
        break;
    }
    case TypeKind::Double: {
        const double d = JsonDouble(value);
        std::memcpy(&slot, &d, sizeof d);
        break;
    }
    // The string struct is zeroed before Set, which releases whatever the string held. With no
    // JSON string the slot still points at an empty string rather than being null, and the struct
    // is noted for release either way.
    case TypeKind::String: {
        auto* text = static_cast<ScriptString*>(std::calloc(1, sizeof(ScriptString)));
        if (!text) break;
        if (value && value->IsString())
            text->Set(std::string_view(value->GetString(), value->GetStringLength()));
        temps.push_back({ScriptArgTemp::String, text});
        slot = reinterpret_cast<int64_t>(text);
        break;
    }
    // When no array can be made, nothing is noted and the slot stays null.
    case TypeKind::Array:
        if (void* array = JsonArray(value, type)) {
            temps.push_back({ScriptArgTemp::Object, array});
            slot = reinterpret_cast<int64_t>(array);
        }
        break;
    // A point is passed by the address of a block of its own; another struct leaves the slot null.
    case TypeKind::Struct:
        if (IsPointValue(type)) {
            auto* block = static_cast<JsonPoint*>(std::malloc(sizeof(JsonPoint)));
            if (!block) break;
            *block = value ? ReadJsonPoint(*value) : JsonPoint{0, 0};
            temps.push_back({ScriptArgTemp::Block, block});
            slot = reinterpret_cast<int64_t>(block);
        }
        break;
    default: // engine objects and paths are made by the library (ComponentArgument)
        break;
    }
}

// Gives up the caller's hold on each temporary. An array or a string buffer that the script kept
// lives on through the reference or holder count the script added.
void ReleaseScriptArgTemps(std::vector<ScriptArgTemp>& temps) {
    for (const ScriptArgTemp& temp : temps) {
        switch (temp.kind) {
        case ScriptArgTemp::Object:
            ReleaseScriptObject(temp.pointer);
            break;
        case ScriptArgTemp::String:
            // The hold on the text buffer goes first; the struct around it was allocated
            // separately and is freed after it.
            static_cast<ScriptString*>(temp.pointer)->Clear();
            std::free(temp.pointer);
            break;
        default:
            std::free(temp.pointer);
            break;
        }
    }
    // The pointers are dangling now; with the list emptied, a second call releases nothing.
    temps.clear();
}
