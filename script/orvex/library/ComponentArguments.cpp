/*
 * Turns a JSON value into one argument slot for a script call. Engine objects, paths and arrays of
 * paths are built here; other types go to JsonToScriptArgument. For the types built here the slot
 * holds a raw pointer as a 64-bit integer, and what was allocated is recorded in temps, so the
 * arguments are valid only until the temps are released.
 */
#include "script/orvex/library/ComponentArguments.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <rapidjson/document.h>

#include "platform/wxString.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/PathMembers.h"
#include "script/orvex/library/QelObj.h"

namespace {

bool IsEngineObjectClass(const ClassDef* cls) {
    static const int16_t qelObj = InternSymbol("QelObj");
    ClassDef** base = LibraryClassMap().Find(qelObj);
    // IsSubclassOf takes the base first and the class in question second. While QelObj is not in
    // the map the answer is false.
    return cls && base && CheckContext::IsSubclassOf(*base, cls);
}

// The class a wrapper is of: its table's type locator names it.
const ClassDef* WrapperClass(const void* wrapper) {
    void* const* table;
    std::memcpy(&table, wrapper, sizeof table);
    // The locator sits in the slot just before the table's first entry, hence the index -1.
    const auto* locator = table ? static_cast<const TypeLocator*>(table[-1]) : nullptr;
    return locator ? locator->cls : nullptr;
}

bool IsPath(const bpType& type) {
    return type.kind == TypeKind::Struct && !type.isRef && type.classDef &&
           std::strcmp(GetSymbolName(type.classDef->symbol), "path") == 0;
}

bool IsPathArray(const bpType& type) {
    return type.kind == TypeKind::Array && !type.isRef && type.classDef && type.classDef->isArrayClass &&
           IsPath(type.classDef->elementType);
}

wxString JsonText(const rapidjson::Value* value) {
    return value && value->IsString() ? Utf8ToWxString(std::string(value->GetString(), value->GetStringLength()))
                                      : wxString();
}

// A path value and its text in one block, freed with it: the constructor copies what it keeps.
PathValue* NewPathBlock(const rapidjson::Value* value) {
    const wxString text = JsonText(value);
    // The text follows the struct directly, with one more unit for the terminator: three
    // characters need sizeof(PathValue) + 8 bytes. A missing or non-string value gives an empty
    // path, and only a failed allocation gives null.
    const size_t bytes = sizeof(PathValue) + (text.size() + 1) * sizeof(char16_t);
    auto* block = static_cast<PathValue*>(std::malloc(bytes));
    if (!block) return nullptr;
    auto* data = reinterpret_cast<char16_t*>(block + 1);
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    data[text.size()] = 0;
    const auto length = static_cast<int64_t>(text.size());
    *block = {data, length, length, 0};
    return block;
}

// Each element owns its text as a path element does, so releasing the array frees them.
void* NewPathArray(const rapidjson::Value* value, const bpType& type) {
    if (!value || !value->IsArray()) return nullptr;
    void* array = NewZeroedScriptArray(type, static_cast<int64_t>(value->Size()));
    if (!array) return nullptr;
    auto* elements = reinterpret_cast<PathValue*>(static_cast<char*>(array) + ArrayElementsOffset);
    for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
        // An element that is not a string becomes an empty path, so the indexes stay those of the
        // JSON array.
        const wxString text = JsonText(&(*value)[i]);
        auto* data = new char16_t[text.size() + 1];
        std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
        data[text.size()] = 0;
        const auto length = static_cast<int64_t>(text.size());
        elements[i] = {data, length, length, 0};
    }
    return array;
}

} // namespace

void ComponentArgument(const rapidjson::Value* value, const bpParam& param, std::vector<int64_t>& args,
                       size_t index, std::vector<ScriptArgTemp>& temps, const std::vector<TQelObjRef>& links) {
    const bpType& type = param.type;
    if (index < args.size() && type.kind == TypeKind::Class && !type.isRef && IsEngineObjectClass(type.classDef)) {
        // Cleared first, so that each early return below leaves a null argument.
        args[index] = 0;
        // The value is an index into links, with -1 for a missing or non-integer one. With three
        // links, 0 to 2 are accepted and 3 leaves the slot null.
        const int64_t link = value && value->IsInt64() ? value->GetInt64() : -1;
        if (link < 0 || static_cast<uint64_t>(link) >= links.size()) return;
        void* wrapper = CreateQelObj(links[static_cast<size_t>(link)]);
        if (!wrapper) return;
        // A linked object of another table than the parameter's class is no argument for it.
        if (!CheckContext::IsSubclassOf(type.classDef, WrapperClass(wrapper))) {
            // The wrapper is not in temps yet, so without this release it would leak.
            ReleaseScriptObject(wrapper);
            return;
        }
        temps.push_back({ScriptArgTemp::Object, wrapper});
        args[index] = reinterpret_cast<int64_t>(wrapper);
        return;
    }
    if (index < args.size() && IsPath(type)) {
        args[index] = 0;
        if (PathValue* path = NewPathBlock(value)) {
            // Block marks the single malloc block of NewPathBlock, while wrappers and arrays are
            // recorded as Object; the kind has to match how the memory was made.
            temps.push_back({ScriptArgTemp::Block, path});
            args[index] = reinterpret_cast<int64_t>(path);
        }
        return;
    }
    if (index < args.size() && IsPathArray(type)) {
        args[index] = 0;
        if (void* array = NewPathArray(value, type)) {
            temps.push_back({ScriptArgTemp::Object, array});
            args[index] = reinterpret_cast<int64_t>(array);
        }
        return;
    }
    // Also reached when index is past the end of args, since the cases above test that before they
    // write.
    JsonToScriptArgument(value, param, args, index, temps);
}
