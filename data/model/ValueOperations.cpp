// Value slot operations, dispatched on the DataTypeCode.
#include "data/model/ValueOperations.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <tuple>

#include "data/model/TQuelvarine.h"
#include "data/model/TDataGroup.h"
#include "data/model/TObjectArena.h"
#include "data/model/TQuelvarineObject.h"
#include "files/BaseXmlNames.h"
#include "files/TProjectFileWriter.h"
#include "platform/MessageLog.h"

namespace {

// Gives the untyped slots of an object's value block their C++ type at run time, chosen by a kind
// code. Work that is the same for every type goes through one visitor and a generic lambda; work
// that differs by kind switches on the code and uses the typed accessors. A slot has to be
// initialised before the other operations use it, and destroying it ends that life. Accessors
// answer a null slot with a static scratch value, so scratch references of one type share their
// storage. Text from a project file is parsed into string and path slots, whose bytes go to the
// heap or to an arena.
template <class T> struct ValueKind { using Type = T; };

// Calls f with Kind<representation> for every value kind; false for codes without a kind.
template <class F> bool VisitKind(int32_t kind, F&& f) {
    switch (kind) {
    case eDataBool:
        f(ValueKind<TDataBool>());
        return true;
    case eDataInt:
        f(ValueKind<int32_t>());
        return true;
    // A path has the same representation as a string, so f cannot tell them apart; a caller that
    // treats paths differently must look at the kind itself. The same holds for the two list kinds
    // below.
    case eDataString:
    case eDataPath:
        f(ValueKind<TUtf8String>());
        return true;
    case eDataFloat:
        f(ValueKind<float>());
        return true;
    case eDataRectList:
        f(ValueKind<TRectList>());
        return true;
    case eDataSpriteList:
        f(ValueKind<TSpriteList>());
        return true;
    case eDataPointList:
        f(ValueKind<TPointList>());
        return true;
    case eDataStringList:
    case eDataPathList:
        f(ValueKind<TStringList>());
        return true;
    case eDataIntList:
        f(ValueKind<TIntList>());
        return true;
    case eDataFloatList:
        f(ValueKind<TFloatList>());
        return true;
    case eDataPoint:
        f(ValueKind<wxPoint>());
        return true;
    case eDataRect:
        f(ValueKind<TRect>());
        return true;
    case eDataSprite:
        f(ValueKind<TSprite>());
        return true;
    case eDataLink:
        f(ValueKind<TLink>());
        return true;
    case eDataLinkList:
        f(ValueKind<TLinkList>());
        return true;
    case eDataTextList:
        f(ValueKind<TTextList>());
        return true;
    case eDataBoolList:
        f(ValueKind<TBoolList>());
        return true;
    // f is not called here, so whatever the caller set beforehand stays its result, such as size 0
    // or alignment 1 in the measuring functions.
    default:
        return false;
    }
}

// One static value per type, not per kind or call: two references taken through null slots of the
// same type are the same object.
template <class T> T& Scratch() {
    static T value;
    return value;
}

template <class T> T& SlotOrScratch(void* slot, const char16_t* word, const T& fallback) {
    if (slot) return *static_cast<T*>(slot);
    QEL_LOG(LOG_INFO, u"value for %s is NULL", word);
    T& scratch = Scratch<T>();
    // Reset on every null access, so a value written through one null slot does not show up in the
    // next. It also changes what an earlier reference to this scratch value reads.
    scratch = fallback;
    return scratch;
}

template <class T> T& ListSlotOrScratch(void* slot) {
    return SlotOrScratch(slot, u"list", T());
}

// Also serves as the element predicate when whole rect lists are compared.
bool RectsEqual(const TRect& a, const TRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool TextValuesEqual(const TTextList& a, const TTextList& b) {
    return a == b;
}

// Sort key of a link under TLink equality: any links form one class, links without target
// another, the rest compare by target, field and owned flag.
std::tuple<int, int32_t, int32_t, int32_t, bool> LinkKey(const TLink& link) {
    // The zeros leave out target, field and owned flag, so all links of this class get one key
    // whatever else they hold. The leading number keeps the three classes apart.
    if (link.IsAny()) return {0, 0, 0, 0, false};
    if (link.IsEmpty()) return {1, 0, 0, 0, false};
    return {2, link.GetTarget().table, link.GetTarget().id, link.GetField(), link.IsOwned()};
}

template <class T> int64_t TextSize(const T& text) {
    return static_cast<int64_t>(text.GetSize());
}

} // namespace

bool LinkListsEqual(const TLinkList& a, const TLinkList& b) {
    // Different lengths settle the answer before any key is built.
    if (a.size() != b.size()) return false;
    using Key = decltype(LinkKey(TLink()));
    std::vector<Key> keysA, keysB;
    keysA.reserve(a.size());
    keysB.reserve(b.size());
    for (const TLink& link : a)
        keysA.push_back(LinkKey(link));
    for (const TLink& link : b)
        keysB.push_back(LinkKey(link));
    // Sorting makes the order of the links irrelevant while repeats still count: A, A, B and B, A,
    // A give equal sequences, but A, A, B and A, B, B do not.
    std::sort(keysA.begin(), keysA.end());
    std::sort(keysB.begin(), keysB.end());
    return keysA == keysB;
}

TDataBool& ValueAsBool(void* slot) {
    return SlotOrScratch<TDataBool>(slot, u"bool", 0);
}
int32_t& ValueAsInt(void* slot) {
    return SlotOrScratch<int32_t>(slot, u"int", 0);
}
float& ValueAsFloat(void* slot) {
    return SlotOrScratch<float>(slot, u"float", 0.0f);
}
wxPoint& ValueAsPoint(void* slot) {
    return SlotOrScratch(slot, u"point", wxPoint());
}
TRect& ValueAsRect(void* slot) {
    return SlotOrScratch(slot, u"rect", TRect());
}
TLink& ValueAsLink(void* slot) {
    return SlotOrScratch(slot, u"TLink", TLink());
}
TRectList& ValueAsRectList(void* slot) {
    return ListSlotOrScratch<TRectList>(slot);
}
TSpriteList& ValueAsSpriteList(void* slot) {
    return ListSlotOrScratch<TSpriteList>(slot);
}
TPointList& ValueAsPointList(void* slot) {
    return ListSlotOrScratch<TPointList>(slot);
}
TStringList& ValueAsStringList(void* slot) {
    return ListSlotOrScratch<TStringList>(slot);
}
TIntList& ValueAsIntList(void* slot) {
    return ListSlotOrScratch<TIntList>(slot);
}
// Shares its scratch list with ValueAsStringList, as both kinds have the same type.
TStringList& ValueAsPathList(void* slot) {
    return ListSlotOrScratch<TStringList>(slot);
}
TFloatList& ValueAsFloatList(void* slot) {
    return ListSlotOrScratch<TFloatList>(slot);
}
TLinkList& ValueAsLinkList(void* slot) {
    return ListSlotOrScratch<TLinkList>(slot);
}
TTextList& ValueAsTextList(void* slot) {
    return ListSlotOrScratch<TTextList>(slot);
}
TBoolList& ValueAsBoolList(void* slot) {
    return ListSlotOrScratch<TBoolList>(slot);
}

// The string and path scratch values keep what a write through a null slot stored in them.
TUtf8String& ValueAsString(void* slot) {
    if (slot) return *static_cast<TUtf8String*>(slot);
    QEL_LOG(LOG_INFO, u"value for %s is NULL", u"string");
    static TUtf8String scratch;
    return scratch;
}

TUtf8String& ValueAsPath(void* slot) {
    if (slot) return *static_cast<TUtf8String*>(slot);
    QEL_LOG(LOG_INFO, u"value for %s is NULL", u"path");
    // A static of its own, so text written through a null string slot does not appear as a path.
    static TUtf8String scratch;
    return scratch;
}

TSprite& ValueAsSprite(void* slot) {
    if (slot) return *static_cast<TSprite*>(slot);
    QEL_LOG(LOG_INFO, u"value for %s is NULL", u"sprite");
    TSprite& scratch = Scratch<TSprite>();
    // Cleared in place on each null access instead of being assigned a fallback value.
    scratch.Clear();
    return scratch;
}

// An int or float starts at -1 and a bool at 0. The other kinds are constructed over the bytes in
// the slot without destroying anything first, so the slot must be raw memory or hold a value
// already destroyed; running this on a live string or list would lose what it owns.
void InitDataValue(int32_t kind, void* slot) {
    switch (kind) {
    case eDataBool:
        ValueAsBool(slot) = 0;
        return;
    case eDataInt:
        ValueAsInt(slot) = -1;
        return;
    case eDataFloat:
        ValueAsFloat(slot) = -1.0f;
        return;
    default:
        break;
    }
    // The numeric kinds above fall back to scratch for a null slot, but placement new needs real
    // memory.
    if (!slot) return;
    VisitKind(kind, [slot](auto kindTag) { new (slot) typename decltype(kindTag)::Type(); });
}

// Gives the same start values as InitDataValue, slot by slot, but without the accessors: the
// address comes from a block already known to exist, so the null check is made once per value on
// the block.
void InitGroupValues(const TDataGroup& group, char* mainBlock, char* secondBlock) {
    for (const TDataGroup::ValueSlot& value : group.GetValueSlots()) {
        char* const block = value.inSecondBlock ? secondBlock : mainBlock;
        // Values laid out in an absent block are skipped, while those of the other block are still
        // built.
        if (!block) continue;
        void* const slot = block + value.offset;
        switch (value.type) {
        case eDataBool:
            *static_cast<TDataBool*>(slot) = 0;
            break;
        case eDataInt:
            *static_cast<int32_t*>(slot) = -1;
            break;
        case eDataFloat:
            *static_cast<float*>(slot) = -1.0f;
            break;
        default:
            // A type code without a representation constructs nothing, and the loop goes on with
            // the next value.
            VisitKind(value.type, [slot](auto kindTag) { new (slot) typename decltype(kindTag)::Type(); });
            break;
        }
    }
}

// Puts a value back to its empty state but leaves it constructed, so the slot can be used again at
// once. No owner is passed in, so this function itself makes no call to a project about back
// references, as DestroyDataValue does.
void ClearDataValue(int32_t kind, void* slot) {
    switch (kind) {
    case eDataBool:
        ValueAsBool(slot) = 0;
        break;
    case eDataInt:
        ValueAsInt(slot) = -1;
        break;
    case eDataFloat:
        ValueAsFloat(slot) = -1.0f;
        break;
    case eDataString:
        ValueAsString(slot).Free();
        break;
    case eDataPath:
        ValueAsPath(slot).Free();
        break;
    case eDataPoint:
        // A cleared point or rect has -1 in each field, whereas a freshly initialised one has what
        // its default constructor gives.
        ValueAsPoint(slot) = wxPoint(-1, -1);
        break;
    case eDataRect:
        ValueAsRect(slot) = TRect(-1, -1, -1, -1);
        break;
    case eDataSprite:
        ValueAsSprite(slot).Clear();
        break;
    case eDataLink:
        ValueAsLink(slot).Reset();
        break;
    case eDataRectList:
        // Clearing a vector destroys the elements but keeps its capacity, here and for the lists
        // below.
        ValueAsRectList(slot).clear();
        break;
    case eDataSpriteList:
        ValueAsSpriteList(slot).clear();
        break;
    case eDataPointList:
        ValueAsPointList(slot).clear();
        break;
    case eDataStringList:
        ValueAsStringList(slot).clear();
        break;
    case eDataIntList:
        ValueAsIntList(slot).clear();
        break;
    case eDataPathList:
        ValueAsPathList(slot).clear();
        break;
    case eDataFloatList:
        ValueAsFloatList(slot).clear();
        break;
    case eDataLinkList:
        ValueAsLinkList(slot).clear();
        break;
    case eDataTextList:
        ValueAsTextList(slot).clear();
        break;
    case eDataBoolList:
        ValueAsBoolList(slot).clear();
        break;
    default:
        break;
    }
}

void DestroyDataValue(int32_t kind, void* slot, TQuelvarineObject* owner) {
    if (!slot) return;
    // A null owner gives a null project, which ends the next condition before the owner is used;
    // the value is then destroyed without any unlinking.
    TQuelvarine* project = owner ? owner->GetProject() : nullptr;
    // Back references are taken out one by one only while the project lives on and the owner is
    // registered in it. For a closing project this work is skipped.
    const bool unlink = project && !project->IsClosing() && owner->IsRegistered();
    if (kind == eDataLink && unlink) {
        // The link is read for its target and field here, so this has to come before the value is
        // destroyed below.
        const TLink& link = *static_cast<TLink*>(slot);
        if (!link.IsEmpty() && !link.IsOwned())
            project->RemoveBackReference(owner->GetId(), link.GetTarget(), link.GetField());
    } else if (kind == eDataLinkList && unlink) {
        for (const TLink& link : *static_cast<TLinkList*>(slot))
            if (!link.IsOwned())
                project->RemoveBackReference(owner->GetId(), link.GetTarget(), link.GetField());
    }
    // Ends the life of the value for every kind, linked or not. The slot then holds raw bytes, and
    // InitDataValue must run before it is used again.
    VisitKind(kind, [slot](auto kindTag) {
        std::destroy_at(static_cast<typename decltype(kindTag)::Type*>(slot));
    });
}

// Both pointers are dereferenced as they are, with no scratch value for null, so both must point
// to constructed values of this kind. Lists exchange their buffers, which copies no elements.
void SwapDataValues(int32_t kind, void* a, void* b) {
    VisitKind(kind, [a, b](auto kindTag) {
        using T = typename decltype(kindTag)::Type;
        std::swap(*static_cast<T*>(a), *static_cast<T*>(b));
    });
}

void AssignDataValue(int32_t kind, void* slot, const void* source) {
    if (kind == eDataLink || kind == eDataLinkList) return;
    // Stays the slot itself unless an accessor below replaces a null slot by scratch.
    void* target = slot;
    switch (kind) {
    case eDataBool:
        target = &ValueAsBool(slot);
        break;
    case eDataInt:
        target = &ValueAsInt(slot);
        break;
    case eDataString:
        target = &ValueAsString(slot);
        break;
    case eDataPath:
        target = &ValueAsPath(slot);
        break;
    case eDataFloat:
        target = &ValueAsFloat(slot);
        break;
    case eDataPoint:
        target = &ValueAsPoint(slot);
        break;
    case eDataRect:
        target = &ValueAsRect(slot);
        break;
    case eDataSprite:
        target = &ValueAsSprite(slot);
        break;
    // List kinds arrive here. A slot that is not null is already the target; for a null one the
    // visitor supplies the scratch list of the right type.
    default:
        if (!slot)
            VisitKind(kind, [&](auto kindTag) {
                target = &ListSlotOrScratch<typename decltype(kindTag)::Type>(slot);
            });
        break;
    }
    // Assigning a value to itself is skipped.
    if (target == source) return;
    // The source gets no scratch fallback: for a kind with a representation it must point to a
    // constructed value of that type. The copy is deep for lists, as vector assignment copies the
    // elements.
    VisitKind(kind, [&](auto kindTag) {
        using T = typename decltype(kindTag)::Type;
        *static_cast<T*>(target) = *static_cast<const T*>(source);
    });
}

// Folds -1 into 1. The result tells only equal from different and gives no order, so it cannot
// serve as a sort comparison.
int CompareDataValues(int32_t kind, const void* a, const void* b) {
    return CompareDataValueWith(kind, a, b) == 0 ? 0 : 1;
}

int CompareDataValueWith(int32_t kind, const void* slot, const void* value) {
    // The accessors take a pointer they may write through; the casts only satisfy their signature,
    // and the values are just read here.
    void* s = const_cast<void*>(slot);
    void* v = const_cast<void*>(value);
    bool equal = false;
    switch (kind) {
    case eDataBool:
        equal = ValueAsBool(s) == ValueAsBool(v);
        break;
    case eDataInt:
        // A null slot takes part as the scratch value, so a null int equals a stored 0 and not the
        // -1 of a freshly initialised slot.
        equal = ValueAsInt(s) == ValueAsInt(v);
        break;
    case eDataFloat:
        // Exact comparison without a tolerance: 0 and -0 are equal, and a NaN differs even from
        // itself.
        equal = ValueAsFloat(s) == ValueAsFloat(v);
        break;
    case eDataString:
        equal = ValueAsString(s) == ValueAsString(v);
        break;
    case eDataPath:
        equal = ValueAsPath(s) == ValueAsPath(v);
        break;
    case eDataPoint:
        equal = ValueAsPoint(s) == ValueAsPoint(v);
        break;
    case eDataRect:
        equal = RectsEqual(ValueAsRect(s), ValueAsRect(v));
        break;
    case eDataSprite:
        equal = ValueAsSprite(s) == ValueAsSprite(v);
        break;
    case eDataLink:
        equal = ValueAsLink(s) == ValueAsLink(v);
        break;
    case eDataRectList: {
        const TRectList& x = ValueAsRectList(s);
        const TRectList& y = ValueAsRectList(v);
        // The form with both ends checks the lengths too, so a list that is merely the beginning
        // of the other is not equal to it.
        equal = std::equal(x.begin(), x.end(), y.begin(), y.end(), RectsEqual);
        break;
    }
    case eDataSpriteList:
        equal = ValueAsSpriteList(s) == ValueAsSpriteList(v);
        break;
    case eDataPointList:
        equal = ValueAsPointList(s) == ValueAsPointList(v);
        break;
    case eDataStringList:
        equal = ValueAsStringList(s) == ValueAsStringList(v);
        break;
    case eDataPathList:
        equal = ValueAsPathList(s) == ValueAsPathList(v);
        break;
    case eDataIntList:
        equal = ValueAsIntList(s) == ValueAsIntList(v);
        break;
    case eDataFloatList:
        equal = ValueAsFloatList(s) == ValueAsFloatList(v);
        break;
    case eDataLinkList:
        // The order of links does not matter here, whereas the other list kinds compare element by
        // element in order.
        equal = LinkListsEqual(ValueAsLinkList(s), ValueAsLinkList(v));
        break;
    case eDataTextList:
        equal = TextValuesEqual(ValueAsTextList(s), ValueAsTextList(v));
        break;
    case eDataBoolList:
        equal = ValueAsBoolList(s) == ValueAsBoolList(v);
        break;
    // A kind without a case stays unequal, even when both pointers are the same.
    default:
        break;
    }
    return equal ? 0 : -1;
}

// Counts only the bytes of the slot itself. For a list that is the vector object, however many
// elements it holds; the elements are counted by GetDataValueHeapSize.
int GetDataValueSize(int32_t kind) {
    int size = 0;
    VisitKind(kind, [&](auto kindTag) { size = sizeof(typename decltype(kindTag)::Type); });
    return size;
}

int GetDataValueAlignment(int32_t kind) {
    // A kind without a representation keeps 1, which puts no demand on where a slot is placed.
    int alignment = 1;
    VisitKind(kind, [&](auto kindTag) { alignment = alignof(typename decltype(kindTag)::Type); });
    return alignment;
}

// Adds up what a value holds beyond its slot, from the elements in use: spare vector capacity and
// the allocator's own overhead are not counted. The accessors are used, so a null slot is measured
// as its scratch value.
int64_t GetDataValueHeapSize(int32_t kind, const void* slot) {
    void* s = const_cast<void*>(slot);
    int64_t size = 0;
    switch (kind) {
    case eDataString:
        return TextSize(ValueAsString(s));
    case eDataPath:
        return TextSize(ValueAsPath(s));
    case eDataSprite:
        return TextSize(ValueAsSprite(s).GetNameRef()) + TextSize(ValueAsSprite(s).GetPathRef());
    case eDataRectList:
        return int64_t(ValueAsRectList(s).size() * sizeof(TRect));
    case eDataPointList:
        return int64_t(ValueAsPointList(s).size() * sizeof(wxPoint));
    case eDataLinkList:
        return int64_t(ValueAsLinkList(s).size() * sizeof(TLink));
    case eDataIntList:
        // An element is a 32-bit integer, so a list of 10 counts as 40 bytes.
        return int64_t(ValueAsIntList(s).size() * 4);
    case eDataFloatList:
        return int64_t(ValueAsFloatList(s).size() * 4);
    case eDataBoolList:
        return int64_t(ValueAsBoolList(s).size());
    case eDataStringList:
    case eDataPathList:
        // The string accessor serves path lists too, since both are the same type. Each element
        // counts twice over: its text, and the string object that lies in the vector's buffer.
        for (const TUtf8String& text : ValueAsStringList(s))
            size += TextSize(text) + int64_t(sizeof(TUtf8String));
        return size;
    case eDataSpriteList:
        for (const TSprite& sprite : ValueAsSpriteList(s))
            size += TextSize(sprite.GetNameRef()) + TextSize(sprite.GetPathRef()) + int64_t(sizeof(TSprite));
        return size;
    case eDataTextList:
        for (const TextValue& text : ValueAsTextList(s))
            size += TextSize(text.text) + TextSize(text.sound) + int64_t(sizeof(TextValue));
        return size;
    // Bool, int, float, point, rect and link report nothing beyond the slot, as does an unknown
    // kind.
    default:
        return 0;
    }
}

// Handles the five kinds that fit into one attribute, the same five that ParseDataValueAttribute
// reads back.
void WriteDataValueAttribute(TProjectFileWriter& writer, int32_t kind, int32_t fieldId, const void* slot) {
    void* s = const_cast<void*>(slot);
    switch (kind) {
    case eDataBool:
        // The stored byte becomes a real bool, so any byte but 0 is written as true.
        writer.WriteBoolAttribute(fieldId, ValueAsBool(s) != 0);
        break;
    case eDataInt:
        writer.WriteIntAttribute(fieldId, ValueAsInt(s));
        break;
    case eDataString:
        writer.WriteStringAttribute(fieldId, ValueAsString(s));
        break;
    case eDataPath:
        writer.WriteStringAttribute(fieldId, ValueAsPath(s));
        break;
    case eDataFloat:
        writer.WriteFloatAttribute(fieldId, ValueAsFloat(s));
        break;
    // Kinds with a structure of their own write nothing here; WriteDataValueElement takes them.
    default:
        break;
    }
}

// The counterpart for kinds that need an element of their own. The result is true in every case,
// also when the kind has no case here and nothing was written, so it does not tell whether an
// element came out.
bool WriteDataValueElement(TProjectFileWriter& writer, int32_t kind, int32_t fieldId, const void* slot) {
    void* s = const_cast<void*>(slot);
    switch (kind) {
    case eDataRectList:
        writer.WriteRectList(fieldId, ValueAsRectList(s));
        break;
    case eDataSpriteList:
        writer.WriteSpriteList(fieldId, ValueAsSpriteList(s));
        break;
    case eDataPointList:
        writer.WritePointList(fieldId, ValueAsPointList(s));
        break;
    case eDataStringList:
        writer.WriteStringList(fieldId, ValueAsStringList(s));
        break;
    case eDataPathList:
        writer.WritePathList(fieldId, ValueAsPathList(s));
        break;
    case eDataIntList:
        writer.WriteIntList(fieldId, ValueAsIntList(s));
        break;
    case eDataFloatList:
        writer.WriteFloatList(fieldId, ValueAsFloatList(s));
        break;
    case eDataPoint:
        writer.WritePoint(fieldId, ValueAsPoint(s));
        break;
    case eDataRect:
        writer.WriteRect(fieldId, ValueAsRect(s));
        break;
    case eDataSprite:
        writer.WriteSprite(fieldId, ValueAsSprite(s));
        break;
    case eDataLink:
        ValueAsLink(s).Write(writer, fieldId);
        break;
    case eDataLinkList:
        WriteLinkList(writer, fieldId, ValueAsLinkList(s));
        break;
    case eDataTextList:
        writer.WriteTextList(fieldId, ValueAsTextList(s));
        break;
    case eDataBoolList:
        writer.WriteBoolList(fieldId, ValueAsBoolList(s));
        break;
    default:
        break;
    }
    return true;
}

bool WriteLinkList(TProjectFileWriter& writer, int32_t fieldId, const TLinkList& links) {
    // Opened before the loop and ended after it whatever the list holds, so an empty list still
    // leaves its element in the file.
    writer.OpenElement(fieldId);
    // Links are written in list order, although LinkListsEqual ignores that order.
    for (const TLink& link : links)
        link.Write(writer, BaseXml::Link);
    writer.EndElement(fieldId);
    return true;
}

void AssignText(TUtf8String& out, const char* begin, const char* end) {
    // A zero that ends the bytes is the text's own terminator.
    const void* zero =
        begin && end > begin ? std::memchr(begin, 0, static_cast<size_t>(end - begin)) : nullptr;
    // memchr finds the first zero, so one found at the last place proves there is none inside. The
    // bytes a, b, 0 are passed on whole, while a, 0, b go to the filter below. A null or empty
    // range has no zero found and is passed on too.
    if (!zero || zero == end - 1) {
        out.Assign(begin, end);
        return;
    }
    std::string text(begin, end);
    // Drops every zero, including one at the end: a, 0, b, 0 becomes the two characters ab.
    text.erase(std::remove(text.begin(), text.end(), 0), text.end());
    out.Assign(text.data(), text.data() + text.size());
}

void PlaceText(TObjectArena* arena, TUtf8String& out, const char* begin, const char* end) {
    // A null begin or an end not above it counts as no bytes, which keeps memchr and the
    // subtraction away from such ranges.
    const size_t size = begin && end > begin ? static_cast<size_t>(end - begin) : 0;
    const void* zero = size ? std::memchr(begin, 0, size) : nullptr;
    const bool terminated = zero && zero == end - 1;
    // AssignText takes over when there is no arena, when there is nothing to store, and when a
    // zero lies inside, because only it filters the bytes.
    if (!arena || size == 0 || (zero && !terminated)) {
        AssignText(out, begin, end);
        return;
    }
    // The stored length includes the terminator. The text ab takes 3 bytes with the zero added at
    // index 2; ab with its own zero already has size 3 and gets no second one.
    const size_t stored = terminated ? size : size + 1;
    // Characters need no alignment, so texts can lie in the arena without padding.
    char* bytes = static_cast<char*>(arena->Allocate(stored, 1));
    std::memcpy(bytes, begin, size);
    bytes[stored - 1] = 0;
    // The bytes still belong to the arena, so it must outlive each text that borrows from it.
    out.Borrow(bytes, stored);
}

void ParseDataValueAttribute(const char* begin, const char* end, int32_t kind, void* slot, TObjectArena* texts) {
    switch (kind) {
    case eDataBool:
        // True only for the single letter T or t; an empty text, a 1 or the word true all read as
        // 0.
        ValueAsBool(slot) = (end - begin == 1 && (*begin == 'T' || *begin == 't')) ? 1 : 0;
        break;
    case eDataInt: {
        const char* p = begin;
        // The range check comes first, because an empty text has no character to look at. Such a
        // text ends up as 0, not as the -1 of an unset int.
        const bool negative = p < end && *p == '-';
        if (negative) ++p;
        // Digits are not checked; the sum wraps like the 32-bit value it fills.
        uint32_t value = 0;
        for (; p < end; ++p)
            value = value * 10 + static_cast<uint32_t>(*p - '0');
        // Negating as unsigned avoids signed overflow. For -12 the loop gives 1, then 12, and 0u -
        // 12 converts to -12; for -2147483648 the negation gives 2147483648 again, which converts
        // to the lowest int.
        ValueAsInt(slot) = static_cast<int32_t>(negative ? 0u - value : value);
        break;
    }
    case eDataString:
        PlaceText(texts, ValueAsString(slot), begin, end);
        break;
    case eDataPath: {
        TUtf8String& path = ValueAsPath(slot);
        PlaceText(texts, path, begin, end);
        // Works on the stored copy, not on the input, so it has to follow PlaceText. It runs to
        // the terminator or not at all when there is no data.
        for (char* c = path.Data(); c && *c; ++c)
            if (*c == '\\') *c = '/';
        break;
    }
    // The text is read as a double and narrowed last. For example 1e39 fits a double but exceeds
    // FLT_MAX, about 3.4e38, and becomes infinity with its sign kept. A NaN fails that comparison
    // and goes through the plain cast.
    case eDataFloat: {
        // A plain number, the whole text, converts in place; anything else the C library's
        // way, which reads a leading sign, blanks and hexadecimal too.
        double value = 0;
        const std::from_chars_result read = std::from_chars(begin, end, value);
        // A text such as +1.5 is refused by from_chars and 1.5 followed by a blank stops it before
        // the end; both then go to atof, which gives 1.5. The string copy supplies the terminator
        // atof needs, as the range has none of its own to rely on. Text without any number gives
        // 0.
        if (read.ec != std::errc() || read.ptr != end) value = std::atof(std::string(begin, end).c_str());
        // Out of float range gives an infinity instead of an undefined narrowing.
        ValueAsFloat(slot) = std::fabs(value) > FLT_MAX ? static_cast<float>(std::copysign(HUGE_VAL, value))
                                                        : static_cast<float>(value);
        break;
    }
    // Other kinds have no attribute form, and their slot stays as it was.
    default:
        break;
    }
}
