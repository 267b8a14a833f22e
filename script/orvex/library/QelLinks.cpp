/*
 * Implements the native list behind link fields and declares one script class for each element
 * class. A change goes into the vector in memory first, and WriteBack then hands the vector to the
 * owner's field unless the list is free-standing. Class setup has two stages: DeclareLinkListClass
 * adds the members and an entry in ListElements, and MakeLinkListArrays later fills in the array
 * class that LinksToArray needs. Until that second stage has run for an entry, its ToArray gives
 * null.
 */
#include "script/orvex/library/QelLinks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "data/model/TQuelvarineObject.h"
#include "script/orvex/codegen/MethodTables.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/QelEnumerators.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The vector and the owner handle are C++ members and need their destructor run; the object's
// memory is not freed here.
void DestroyLinks(void* object, int32_t) {
    static_cast<QelLinks*>(object)->~QelLinks();
}

const TypeLocator LinksLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
// Slot 1 is GetEnumerator, where the protocol of Enumerable has it.
void* const LinksSlots[3] = {const_cast<TypeLocator*>(&LinksLocator), reinterpret_cast<void*>(&DestroyLinks),
                             reinterpret_cast<void*>(&CreateLinksEnumerator)};

// A free-standing list of the elements' handles in array order; null elements and wrappers of
// nothing are left out, and a null array gives an empty list.
void* LinksFromArray(const void* items) {
    void* memory = AllocateScriptObject(sizeof(QelLinks));
    if (!memory) return nullptr;
    auto* list = new (memory) QelLinks{LinksSlots + 1, 1, {}, TQelObjRef(), -1};
    const int64_t count = items ? ArrayCount(items) : 0;
    for (int64_t i = 0; i < count; ++i) {
        const void* element;
        // Elements are raw pointers packed from ArrayElementsOffset on, so element 2 lies at
        // ArrayElementsOffset + 2 * sizeof element. Copying the bytes asks nothing of their
        // alignment.
        std::memcpy(&element,
                    static_cast<const char*>(items) + ArrayElementsOffset + i * int64_t{sizeof element},
                    sizeof element);
        if (element && QelObjHandle(element).IsSet()) list->links.push_back(QelObjHandle(element));
    }
    return list;
}

// The vector is a snapshot from when the list was made. All of it is handed over, not just the one
// change, and the field is not read again first.
void WriteBack(const QelLinks& list) {
    if (list.field != -1) list.owner.SetLinks(list.field, list.links, true);
}

// Null elements and wrappers of nothing are ignored; duplicates are kept.
void LinksAdd(QelLinks* list, const void* element) {
    if (!list || IsEmptyQelObj(element)) return;
    list->links.push_back(QelObjHandle(element));
    WriteBack(*list);
}

// The first equal link goes; the field is written even when none was found.
void LinksRemove(QelLinks* list, const void* element) {
    if (!list || IsEmptyQelObj(element)) return;
    const TQelObjRef& handle = QelObjHandle(element);
    // Handles are compared, not wrapper addresses, so an uncached wrapper finds the link as well.
    // From the links A, B, A, removing A leaves B, A.
    auto it = std::find(list->links.begin(), list->links.end(), handle);
    if (it != list->links.end()) list->links.erase(it);
    WriteBack(*list);
}

void* LinksIndex(const QelLinks* list, int32_t index) {
    // An index out of range gives null instead of a script failure; with three links 0 to 2 are
    // valid.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->links.size()) return nullptr;
    return CreateQelObj(list->links[static_cast<size_t>(index)]);
}

// A linear search: when names repeat, the first link in list order wins, and no match gives null.
// Names must agree byte for byte.
void* LinksIndexByName(const QelLinks* list, const ScriptString* name) {
    if (!list) return nullptr;
    for (const TQelObjRef& link : list->links)
        if (std::string_view(link.GetName().CStr()) == name->View()) return CreateQelObj(link);
    return nullptr;
}

int32_t LinksLen(const QelLinks* list) {
    return list ? static_cast<int32_t>(list->links.size()) : 0;
}

// The element class of each list class, by the number its ToArray is bound to, with the array
// class of that element once made.
struct ListElement {
    const ClassDef* element;
    ClassDef* arrayClass;
};
// ToArray methods are bound to positions in this vector, so entries must not be removed or
// reordered. It is allocated once and not destroyed at exit.
std::vector<ListElement>* const ListElements = new std::vector<ListElement>;

// A new array of the list's element class holding a wrapper of every link in list order.
void* LinksToArray(const QelLinks* list, int32_t elementIndex) {
    ClassDef* arrayClass = (*ListElements)[static_cast<size_t>(elementIndex)].arrayClass;
    if (!list || !arrayClass) return nullptr;
    const auto count = static_cast<int64_t>(list->links.size());
    auto* array = static_cast<char*>(ScriptArrayNew(ArrayClassTable(*arrayClass), count, sizeof(void*)));
    for (int64_t i = 0; i < count; ++i) {
        // The reference that CreateQelObj returns is left with the array, so nothing is released
        // here.
        void* wrapper = CreateQelObj(list->links[static_cast<size_t>(i)]);
        std::memcpy(array + ArrayElementsOffset + i * static_cast<int64_t>(sizeof(void*)), &wrapper,
                    sizeof wrapper);
    }
    return array;
}

} // namespace

void* CreateBoundQelLinks(const TQelObjRef& owner, int32_t field) {
    void* memory = AllocateScriptObject(sizeof(QelLinks));
    if (!memory) return nullptr;
    auto* list = new (memory) QelLinks{LinksSlots + 1, 1, {}, owner, field};
    // Fills only the list in memory; reading a field this way does not write it back.
    owner.GetLinksSorted(field, list->links);
    return list;
}

void* CreateComputedQelLinks(const TQelObjRef& owner, std::vector<TQelObjRef> links) {
    void* memory = AllocateScriptObject(sizeof(QelLinks));
    if (!memory) return nullptr;
    // The owner is recorded, but field -1 makes WriteBack skip it.
    return new (memory) QelLinks{LinksSlots + 1, 1, std::move(links), owner, -1};
}

ClassDef* DeclareLinkListClass(const ClassDef& element) {
    const std::string elementName = GetSymbolName(element.symbol);
    const std::string name = elementName == "QelObj" ? "QelObjList" : elementName + "List";
    // A repeated request ends here, so the members and the ListElements entry are added once per
    // class name.
    if (ClassDef** existing = LibraryClassMap().Find(InternSymbol(name.c_str()))) return *existing;
    ClassDef* cls = NewLibraryClass(name.c_str());
    const bpType item = ClassType(element);
    // The base Enumerable and the result type Enumerator are built over the same item and differ
    // only in their symbol.
    bpType enumerable = bpType::InitWithElement(TypeKind::Class, item);
    enumerable.symbol = SymEnumerable;
    cls->bases.push_back(enumerable); // resolved when the class is published
    bpType enumerator = enumerable;
    enumerator.symbol = SymEnumerator;
    AddClassMethod(*cls, "GetEnumerator", NativeAddress(&CreateLinksEnumerator), enumerator, {});
    // Here and at the extra argument below, methods.back() means the method added just before, so
    // no other AddClassMethod may come between.
    cls->methods.back()->modifier = ModifierOverride;
    bpType array(TypeKind::Array);
    array.typeArgs.push_back(item);
    if (elementName != "QelObj") // lists of any table's objects are only read from fields
        AddNativeConstructor(*cls, NativeCode(&LinksFromArray), ClassType(*cls), {array});
    AddClassMethod(*cls, "Add", NativeAddress(&LinksAdd), VoidType, {item});
    AddClassMethod(*cls, "Remove", NativeAddress(&LinksRemove), VoidType, {item});
    AddClassMethod(*cls, "Index", NativeAddress(&LinksIndex), item, {IntType});
    AddClassMethod(*cls, "Index", NativeAddress(&LinksIndexByName), item, {StringType});
    AddClassMethod(*cls, "Len", NativeAddress(&LinksLen), IntType, {});
    AddClassMethod(*cls, "ToArray", NativeAddress(&LinksToArray), array, {});
    // The size before the push is the position the new entry will get, and LinksToArray receives
    // it as elementIndex: the first class declared gets 0, the second 1. Pushing first would bind
    // each method to the entry after its own.
    cls->methods.back()->extraArgument = static_cast<int32_t>(ListElements->size());
    // Only the address of the element class is kept, so that class must live as long as this entry
    // is used.
    ListElements->push_back({&element, nullptr});
    LibraryClassMap().Set(cls->symbol, cls);
    return cls;
}

// May be called again: finished entries are passed over, and those whose element type did not
// resolve keep a null array class and are tried anew.
void MakeLinkListArrays(CheckContext& context) {
    for (ListElement& entry : *ListElements) {
        if (entry.arrayClass) continue;
        bpType element = ClassType(*entry.element);
        if (!ResolveType(element, context, nullptr)) continue;
        InstantiateArrayClass(element, context);
        // The array class is fetched by its name, the element type's text followed by "[]"; if it
        // is not found the entry stays null and ToArray keeps giving null.
        ClassDef** made = LibraryClassMap().Find(InternSymbol(element.ToString(true) + "[]"));
        entry.arrayClass = made ? *made : nullptr;
    }
}
