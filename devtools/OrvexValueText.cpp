// Texts of Orvex values by type kind, heap objects checked against the allocator first.
#include "devtools/OrvexValueText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "devtools/ScriptStops.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Longer arrays show this many elements and then ", ...".
constexpr size_t kShownElements = 20;
// Objects inside objects are shown this many levels down; deeper ones read "Name {...}".
constexpr size_t kNestingLimit = 3;
// A method table's type locator records offsets of interface parts, which are small.
constexpr int32_t kLargestPartOffset = 1024;
// A kind number above this gives an empty text; one up to it without a case of its own reads "?".
constexpr int kLastKind = 23;

// Copying the bytes lets a value be read from an address of any alignment and from storage of any
// declared type.
template <class T> T OrvexValueTextRead(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

std::string OrvexValueTextPrinted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf returns the length the whole text would have had, so a longer text is cut to the 63
// characters that fit; a format error gives an empty text.
std::string OrvexValueTextPrinted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char text[64];
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return length < 0 ? std::string() : std::string(text, std::min(size_t(length), sizeof text - 1));
}

// The fields of a class or struct, its bases' first, in declaration order.
void CollectFields(const ClassDef& cls, std::vector<const VariableDef*>& fields, size_t depth = 0) {
    // The depth limit ends the walk even if the chain of base classes should loop.
    if (cls.baseClass && depth < 64) CollectFields(*cls.baseClass, fields, depth + 1);
    // Callers rely on this filter: each collected field has a type and an offset of zero or more.
    for (const auto& variable : cls.memberVariables)
        if (variable && !variable->isStatic && variable->slot >= 0 && variable->GetType()) fields.push_back(variable.get());
}

// Writes one value by recursion: Text picks the form by kind, and FieldsText and ArrayText call
// Text again for each part. The path of open values is shared by all levels, so one writer serves
// one outermost value.
class ValueTextWriter {
public:
    // The address is that of the storage, not the value: class, array and function kinds hold a
    // pointer there that is followed, while a struct's bytes lie there directly.
    std::string Text(const bpType& type, const char* address) {
        if (!address) return "null";
        switch (type.kind) {
        case TypeKind::Bool:
            return OrvexValueTextRead<uint8_t>(address) == 1 ? "true" : "false";
        case TypeKind::Int:
        case TypeKind::Char:
        case TypeKind::Enum:
            return std::to_string(OrvexValueTextRead<int32_t>(address));
        case TypeKind::Byte:
            return std::to_string(OrvexValueTextRead<uint8_t>(address));
        case TypeKind::Long:
            return std::to_string(OrvexValueTextRead<int64_t>(address));
        case TypeKind::Float:
            return FormatFixed(OrvexValueTextRead<float>(address));
        case TypeKind::Double:
            return OrvexValueTextPrinted("%g", OrvexValueTextRead<double>(address));
        case TypeKind::String:
            // The characters are copied into the result while the temporary ScriptString that the
            // view comes from still exists.
            return std::string(OrvexValueTextRead<ScriptString>(address).View());
        case TypeKind::Class:
        case TypeKind::Array:
        case TypeKind::Func:
            return HeapObjectText(OrvexValueTextRead<const char*>(address));
        case TypeKind::Struct:
            // A struct has no allocation of its own to look up, so its class gives the size that
            // bounds the fields.
            return type.classDef ? FieldsText(*type.classDef, address, type.classDef->structSize) : "?";
        case TypeKind::FuncPtr:
        case TypeKind::MemFuncPtr:
        case TypeKind::IntPtr: {
            const uint64_t value = OrvexValueTextRead<uint64_t>(address);
            // Hexadecimal without a prefix: 255 reads "ff".
            return value ? OrvexValueTextPrinted("%" PRIx64, value) : "null";
        }
        case TypeKind::Range:
            // Two 32-bit integers side by side: 1 and 5 read "1..5".
            return OrvexValueTextPrinted("%d..%d", OrvexValueTextRead<int32_t>(address),
                                         OrvexValueTextRead<int32_t>(address + 4));
        default:
            return int(type.kind) > kLastKind ? "" : "?";
        }
    }

private:
    // "Name { field = value, ... }" of the bytes at address, size bytes long.
    std::string FieldsText(const ClassDef& cls, const char* address, int64_t size) {
        const std::string name = GetSymbolName(cls.symbol);
        // A refused value returns before Leave, since nothing was pushed for it.
        if (!Enter(address, &cls)) return name + " {...}";
        std::vector<const VariableDef*> fields;
        CollectFields(cls, fields);
        std::string text;
        for (const VariableDef* field : fields) {
            const bpType& type = *field->GetType();
            // A field that would reach past the known bytes is left out: at offset 12 with 8 bytes
            // it ends at 20, too far for a size of 16. A type without a size counts as one byte.
            if (int64_t(field->slot) + std::max(type.SizeOf(), 1) > size) continue;
            if (!text.empty()) text += ", ";
            text += GetSymbolName(field->symbol);
            text += " = ";
            text += Text(type, address + field->slot);
        }
        Leave();
        return name + " { " + text + " }";
    }

    std::string ArrayText(const ClassDef& cls, const char* start, uint64_t size) {
        const bpType& element = cls.elementType;
        // An allocation too small for the array header has no count to read and is shown as empty.
        const int64_t count =
            size >= uint64_t(ArrayElementsOffset) ? OrvexValueTextRead<int64_t>(start + ArrayCountOffset) : 0;
        // The head gives the stored count, even when fewer elements follow.
        const std::string head = element.ToString(false) + "[" + std::to_string(count) + "] {";
        if (!Enter(start, &cls)) return head + "...}";
        // At least 1, because the room left in the allocation is divided by it.
        const int64_t elementSize = std::max(element.SizeOf(), 1);
        // Only what the allocation holds is read, whatever the count says.
        const uint64_t fits = size >= uint64_t(ArrayElementsOffset) ? (size - ArrayElementsOffset) / elementSize : 0;
        // The smallest of three limits, with a negative count taken as 0. A count of 50 with room
        // for 30 shows 20 elements; a count of 5 with room for 3 shows 3.
        const uint64_t shown = std::min<uint64_t>({uint64_t(std::max<int64_t>(count, 0)), kShownElements, fits});
        std::string text;
        for (uint64_t i = 0; i < shown; ++i) {
            if (i) text += ", ";
            text += Text(element, start + ArrayElementsOffset + i * elementSize);
        }
        // Depends on the count alone, so an array cut short by its allocation gets no dots.
        if (count > int64_t(kShownElements)) text += ", ...";
        Leave();
        return head + text + "}";
    }

    std::string HeapObjectText(const char* object) {
        if (!object) return "null";
        const char* start = nullptr;
        uint64_t size = 0;
        // The lookup comes before any read through the pointer, which may be stale. It also yields
        // the start and size that the later reads use instead of the pointer itself.
        if (!FindLiveScriptObject(object, start, size) || size < 2 * sizeof(void*)) return "object";
        const auto* table = OrvexValueTextRead<const char*>(start);
        if (!table) return "object"; // not yet constructed
        // The type locator's address is kept in the word just before the method table.
        const auto* locator = OrvexValueTextRead<const TypeLocator*>(table - sizeof(void*));
        // A locator without a class or with an implausible offset is not believed, and the
        // object's contents stay unread.
        if (!locator || !locator->cls || locator->offset < 0 || locator->offset >= kLargestPartOffset)
            return "object";
        const ClassDef& cls = *locator->cls;
        if (cls.isArrayClass) return ArrayText(cls, start, size);
        return FieldsText(cls, start, int64_t(size));
    }

    // False when the value is already being shown on this path or the path is too deep. A struct
    // at the start of another shares its address, not its class.
    bool Enter(const char* address, const ClassDef* cls) {
        const std::pair<const char*, const ClassDef*> value{address, cls};
        // With three values open a fourth is refused: an object A holding B holding C holding D
        // shows the fields of A, B and C, then "D {...}". Arrays count as levels too.
        if (path.size() >= kNestingLimit || std::find(path.begin(), path.end(), value) != path.end())
            return false;
        path.push_back(value);
        return true;
    }
    // Must follow each successful Enter, so that an object reached through two sibling fields is
    // written out both times.
    void Leave() { path.pop_back(); }

    // The values being written now, outermost first.
    std::vector<std::pair<const char*, const ClassDef*>> path;
};

} // namespace

// A new writer for each call starts with an empty path.
std::string OrvexValueText(const bpType& type, const void* address) {
    return ValueTextWriter().Text(type, static_cast<const char*>(address));
}
