/*
 * Keeps reference counts and buffers right when script structs are copied, assigned or destroyed
 * as raw bytes. CollectHeldFields turns a class into a flat list of offsets that need care, and
 * the release, assign and copy functions walk that list over the value's memory. Callers that
 * handle many values collect the list once and pass it in. Releasing an object may run script
 * code, so the functions finish their own writes to a field or value before they drop what it used
 * to hold.
 */
#include "script/orvex/compiler/StructValues.h"

#include <cstring>
#include <utility>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/RuntimeTypeInfo.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/bpType.h"

// Walks the member variables and recurses into nested script structs, so offsets in out are
// relative to the outermost value. A nested struct at slot 16 with a string at its slot 8 yields
// one String entry at 24. Entries are appended, so the caller passes an empty vector for a fresh
// list.
void CollectHeldFields(const ClassDef& cls, int32_t base, std::vector<HeldField>& out) {
    for (const auto& variable : cls.memberVariables) {
        const bpType* type = variable->GetType();
        // Statics do not live in the value, a ref field owns nothing, and a negative slot means
        // there is no place in the value to read.
        if (variable->isStatic || !type || type->isRef || variable->slot < 0) continue;
        const int32_t at = base + variable->slot;
        switch (type->kind) {
        case TypeKind::Class:
        case TypeKind::Array:
        case TypeKind::Func:
            out.push_back(
                {at, variable->referenceKind == 2 ? HeldField::WeakReference : HeldField::Reference});
            break;
        case TypeKind::String:
            out.push_back({at, HeldField::String});
            break;
        case TypeKind::Struct:
            // A built-in struct is opaque: its fields are not walked, and it counts as one held
            // field if it has a release native. Without one it is treated as plain bytes and gets
            // no entry.
            if (type->classDef && type->classDef->noSource) {
                if (type->classDef->structRelease) out.push_back({at, HeldField::Native, type->classDef});
            } else if (type->classDef && type->classDef != &cls) {
                CollectHeldFields(*type->classDef, at, out);
            }
            break;
        default:
            break;
        }
    }
}

// Built-in classes are answered from their release native alone, since their fields are not a
// guide to what they own. For a script struct the same walk as the release is used, so both agree
// on what is held.
bool HoldsReleasable(const ClassDef& cls) {
    if (cls.noSource) return cls.structRelease != nullptr;
    std::vector<HeldField> held;
    CollectHeldFields(cls, 0, held);
    return !held.empty();
}

namespace {

void ReleaseHeldFields(char* value, const std::vector<HeldField>& held, ValueFunction releaseString) {
    for (const HeldField& field : held) {
        char* at = value + field.offset;
        if (field.kind == HeldField::String) {
            // An empty string is all zero and holds no buffer.
            void* text;
            std::memcpy(&text, at, sizeof text);
            if (text && releaseString) releaseString(at);
            continue;
        }
        // The native gets the address of the field inside the value, not a copy.
        if (field.kind == HeldField::Native) {
            field.native->structRelease(at);
            continue;
        }
        // Zeroed first: the destructor a release runs may read the value again.
        void* object;
        std::memcpy(&object, at, sizeof object);
        std::memset(at, 0, sizeof object);
        if (field.kind == HeldField::WeakReference)
            ReleaseWeakScriptObject(object);
        else
            ReleaseScriptObject(object);
    }
}

} // namespace

void ReleaseStructValue(void* value, const ClassDef* cls) {
    // A built-in value that owns storage releases it through its native.
    if (cls->noSource) {
        if (cls->structRelease) cls->structRelease(value);
        return;
    }
    // The list is built anew on each call. DestroyStructArray avoids that cost by building it once
    // for the whole array.
    std::vector<HeldField> held;
    CollectHeldFields(*cls, 0, held);
    ReleaseHeldFields(static_cast<char*>(value), held, GetReleaseFunction(StringType, false, false));
}

// Works in four steps: save the old held fields, copy the bytes, take hold of the new contents,
// then release the old. The release has to come last, because source may lie inside an object that
// only target keeps alive, and dropping that reference first would free the bytes still being
// read.
void AssignStructValue(void* target, const void* source, const ClassDef& cls,
                       const std::vector<HeldField>& held, std::vector<char>& scratch) {
    if (target == source) return;
    char* to = static_cast<char*>(target);
    const char* from = static_cast<const char*>(source);
    // What the target holds is kept aside while the plain bytes are copied; strings and built-in
    // values then get their old bytes back and are assigned through their own copy.
    auto width = [&](const HeldField& field) {
        // Must match the layout of the value: 32 bytes for a string, the class's own size for a
        // built-in value, 8 for a pointer. The three loops below rely on it to find the same place
        // in scratch. A string, a reference and a 16-byte built-in value take 56 bytes, at 0, 32
        // and 40.
        return field.kind == HeldField::String   ? 32
               : field.kind == HeldField::Native ? field.native->structSize
                                                 : 8;
    };
    size_t bytes = 0;
    for (const HeldField& field : held) bytes += static_cast<size_t>(width(field));
    scratch.resize(bytes);
    char* old = scratch.data();
    // The comma order matters: at grows by the width of the current field before i moves on.
    for (size_t i = 0, at = 0; i < held.size(); at += static_cast<size_t>(width(held[i])), ++i)
        std::memcpy(old + at, to + held[i].offset, static_cast<size_t>(width(held[i])));
    std::memcpy(to, from, static_cast<size_t>(cls.structSize));
    const ValueCopyFunction assignString = InstalledValueRuntime().stringAssign;
    for (size_t i = 0, at = 0; i < held.size(); at += static_cast<size_t>(width(held[i])), ++i) {
        char* field = to + held[i].offset;
        if (held[i].kind == HeldField::String || held[i].kind == HeldField::Native) {
            // After the byte copy the field looks like the source's string without being counted
            // as a holder. Putting the old bytes back gives the assign function a proper target
            // whose former contents it can let go.
            std::memcpy(field, old + at, static_cast<size_t>(width(held[i])));
            if (held[i].kind == HeldField::String)
                assignString(field, from + held[i].offset);
            else if (held[i].native->structAssign)
                held[i].native->structAssign(field, from + held[i].offset);
            continue;
        }
        void* object;
        std::memcpy(&object, field, sizeof object);
        if (held[i].kind == HeldField::WeakReference)
            RetainWeakScriptObject(object);
        else
            RetainScriptObject(object);
    }
    // Runs once every field of target is final, so a destructor started here sees the complete new
    // value.
    for (size_t i = 0, at = 0; i < held.size(); at += static_cast<size_t>(width(held[i])), ++i) {
        if (held[i].kind == HeldField::String || held[i].kind == HeldField::Native) continue;
        void* object;
        std::memcpy(&object, old + at, sizeof object);
        if (held[i].kind == HeldField::WeakReference)
            ReleaseWeakScriptObject(object);
        else
            ReleaseScriptObject(object);
    }
}

bool CopyStructValues(void* target, const void* source, int64_t count, const ClassDef& cls,
                      const std::vector<HeldField>& held) {
    // Checked before anything is touched, so on false the caller can still fall back to assigning
    // the values one by one.
    for (const HeldField& field : held)
        if (field.kind == HeldField::Native) return false;
    const auto size = static_cast<size_t>(cls.structSize);
    char* to = static_cast<char*>(target);
    const char* from = static_cast<const char*>(source);
    // Reads the first pointer-sized word of a field: the object of a reference, or a word that is
    // zero for an empty string.
    auto word = [](const char* at) {
        void* value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    // A string's release runs no script code: what the target held goes now, its references only
    // after the copy, so that a destructor they run sees every copied value complete.
    const ValueFunction releaseString = InstalledValueRuntime().stringRelease;
    std::vector<std::pair<void*, bool>> overwritten;
    // With 48-byte structs and a held field at 40, the first two values have it at 40 and 88.
    for (int64_t i = 0; i < count; ++i)
        for (const HeldField& field : held) {
            char* at = to + static_cast<size_t>(i) * size + static_cast<size_t>(field.offset);
            if (!word(at)) continue;
            if (field.kind == HeldField::String)
                releaseString(at);
            else
                overwritten.emplace_back(word(at), field.kind == HeldField::WeakReference);
        }
    std::memcpy(to, from, static_cast<size_t>(count) * size);
    const ValueCopyFunction assignString = InstalledValueRuntime().stringAssign;
    for (int64_t i = 0; i < count; ++i)
        for (const HeldField& field : held) {
            char* at = to + static_cast<size_t>(i) * size + static_cast<size_t>(field.offset);
            void* value = word(at);
            if (!value) continue;
            if (field.kind == HeldField::String) {
                // The copied bytes share the source's buffer: assigned into an empty string, the
                // copy counts itself among the buffer's holders.
                char copied[32];
                std::memcpy(copied, at, sizeof copied);
                std::memset(at, 0, sizeof copied);
                assignString(at, copied);
            } else if (field.kind == HeldField::WeakReference) {
                RetainWeakScriptObject(value);
            } else {
                RetainScriptObject(value);
            }
        }
    // The new references were counted above, so an object held both before and after the copy does
    // not drop to zero here.
    for (const auto& [object, weak] : overwritten)
        if (weak)
            ReleaseWeakScriptObject(object);
        else
            ReleaseScriptObject(object);
    return true;
}

// The array's first word points to its table, and the word just before that table holds the type
// locator, which leads to the element class. Elements lie back to back from ArrayElementsOffset,
// one structSize apart. Only their contents are released here, not the array's own memory.
void DestroyStructArray(void* array, int32_t) {
    char* start = static_cast<char*>(array);
    const TypeLocator* locator;
    std::memcpy(&locator, *reinterpret_cast<char**>(start) - sizeof locator, sizeof locator);
    const ClassDef* element = locator && locator->cls ? locator->cls->elementType.classDef : nullptr;
    // Without a known element class or a positive size the elements cannot be located, so nothing
    // is released.
    if (!element || element->structSize <= 0) return;
    int64_t count;
    std::memcpy(&count, start + ArrayCountOffset, sizeof count);
    if (element->noSource) {
        if (element->structRelease)
            for (int64_t i = 0; i < count; ++i)
                element->structRelease(start + ArrayElementsOffset + i * element->structSize);
        return;
    }
    // The held fields are the element class's: collected once for the whole array.
    std::vector<HeldField> held;
    CollectHeldFields(*element, 0, held);
    const ValueFunction releaseString = GetReleaseFunction(StringType, false, false);
    for (int64_t i = 0; i < count; ++i)
        ReleaseHeldFields(start + ArrayElementsOffset + i * element->structSize, held, releaseString);
}
