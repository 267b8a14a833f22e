// TQuelvarineObject: one record of a project database: identity, place in the object tree,
// name, typed field values held inline, links, change listeners and a reference count.
// An object and its main value block are one allocation.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/model/FieldDescriptor.h"
#include "data/model/ProjectChangeCount.h"
#include "data/model/TLink.h"
#include "data/model/ValueOperations.h"
#include "files/TObjectId.h"
#include "files/TSprite.h"
#include "files/TUtf8String.h"
#include "platform/wxString.h"

class TDataGroup;
class TEventHandlerInterface;
class TObjectArena;
class TProjectFileWriter;
class TQelObjRef;
class TQuelvarine;
struct FieldDescriptor;

// One differing field found by comparing two objects.
struct FieldDifference {
    int32_t fieldId;
    wxString thisText;
    wxString otherText;
};

const TUtf8String& GetDefaultObjectName();
void SetDefaultObjectName(const TUtf8String& name);

class TQuelvarineObject {
public:
    // Change modes of the setters.
    static constexpr int32_t kStoreAndNotify = 0;
    static constexpr int32_t kNotifyIfDifferent = 1;
    static constexpr int32_t kQuietIfDifferent = 2;

    // Link lists whose positions matter: they keep links without target.
    static constexpr int32_t kFieldComponentLinks = 901;
    static constexpr int32_t kFieldConditionConditions = 844;
    // The value fields that mirror each other.
    static constexpr int32_t kFieldValueInt = 328;
    static constexpr int32_t kFieldValueFloat = 805;

    // A new object with a count of 1, its values initialised; placed in the arena when one is
    // given (the object then holds a reference to it).
    static TQuelvarineObject* Create(int32_t id, int32_t order, int32_t table, TQuelvarine* project,
                                     TDataGroup* group, TObjectArena* arena = nullptr);
    // A new empty object (id -1, no field group); flags 1 makes it the any-object.
    static TQuelvarineObject* Allocate(int32_t flags, TQuelvarine* project, TDataGroup* group);

    TQuelvarineObject(const TQuelvarineObject&) = delete;
    TQuelvarineObject& operator=(const TQuelvarineObject&) = delete;

    TQuelvarineObject* AddRef();
    void Release();
    int32_t GetReferenceCount() const { return referenceCount.load(); }
    // Deletes or detaches the object and consumes one reference of the caller.
    void DeleteObject(bool removeFromProject, bool notify, bool release);
    // The object has left its table: holders drop their links to it, the back references of
    // its own links are dropped and its later link changes stay out of the registry.
    void LeaveProject();
    // The object's non-owned links are entered in its project's back-reference registry.
    bool IsRegistered() const { return registered; }
    // While its project closes: frees the values and forgets project and field group.
    void DetachFromClosingProject();
    void AllocateSecondBlock();
    void FreeSecondBlock();
    // For a load that read into another project of the same schema, laid out for the same
    // file version: the object now belongs to project and group.
    void MoveToProject(TQuelvarine* newProject, TDataGroup* newGroup);
    // Exchanges name, values and modification stamp with other (the same table, another
    // project at the same layout); listeners and identity stay.
    void SwapValuesWith(TQuelvarineObject& other);

    // Identity and place.
    const TObjectId& GetId() const { return identity; }
    bool IsEmpty() const { return identity.id == -1; }
    bool IsAnyObject() const { return anyObject; }
    bool Equals(const TQuelvarineObject* other) const;
    int32_t GetOrder() const { return order; }
    void SetOrder(int32_t value) {
        order = value;
        CountChange();
    }
    const TObjectId& GetParentId() const { return parentId; }
    void SetParentId(const TObjectId& value) { parentId = value; }
    TQuelvarineObject* GetParent() const;
    int32_t GetParentField() const { return parentField; }
    bool Move(int32_t kind);
    TQuelvarine* GetProject() const { return project; }
    TDataGroup* GetDataGroup() const { return group; }
    bool IsTemporary() const { return temporary; }
    void SetTemporary(bool value) { temporary = value; }
    // False for temporary objects and the running state of savegame-only tables, which no
    // project file holds: changing them leaves the project unmodified.
    bool IsInProjectFiles() const;
    bool IsMergeMarked() const { return mergeMark; }
    void SetMergeMark(bool value) { mergeMark = value; }
    int32_t GetLastModified() const { return lastModified; }
    // The project change count just after this object's latest change: made, loaded, values,
    // name, links, order, swapped or left its project. Values written in place, past the
    // setters, do not move it. What is built from objects and kept compares it with the count
    // it was built at.
    uint64_t GetChangeStamp() const { return changeStamp; }
    void SetLastModified(int32_t value);
    void TouchLastModified();
    int32_t GetLuaReference() const { return luaReference; }
    void SetLuaReference(int32_t value) { luaReference = value; }
    void* GetScriptWrapper() const { return scriptWrapper; }
    // The object holds the given reference until it is destroyed.
    void SetScriptWrapper(void* wrapper) { scriptWrapper = wrapper; }
    int64_t GetMemoryUsage() const;

    // Names.
    const TUtf8String& GetName() const { return name; }
    // The name in place, for a reader that fills it before the object is indexed by name.
    TUtf8String& GetLoadedName() { return name; }
    bool SetName(const TUtf8String& value);
    // Kept by the table's name index: the object's place among the objects of its name, and
    // its slot among the objects waiting to join the index (-1 when it waits for nothing).
    int64_t GetNameRank() const { return nameRank; }
    void SetNameRank(int64_t value) { nameRank = value; }
    int32_t GetPendingNameSlot() const { return pendingNameSlot; }
    void SetPendingNameSlot(int32_t value) { pendingNameSlot = value; }
    wxString GetDisplayName();
    wxString GetQualifiedName(int32_t count) const;

    // Value access by field id of the object's group.
    void* GetValueAddress(const FieldDescriptor& field) const;
    bool SetValue(int32_t fieldId, const void* value, int32_t type, int32_t changeMode);
    // SetValue for a descriptor of this object's own group, for callers that already hold it.
    bool SetFieldValue(const FieldDescriptor& field, const void* value, int32_t type, int32_t changeMode);
    int32_t GetFieldType(int32_t fieldId) const;
    int32_t GetLinkTargetTable(int32_t fieldId) const;
    int32_t GetListCount(int32_t fieldId);
    bool IsPointListEmpty(int32_t fieldId);

    bool GetBool(int32_t fieldId);
    int32_t GetInt(int32_t fieldId);
    float GetFloat(int32_t fieldId);
    wxString GetString(int32_t fieldId);
    const TUtf8String& GetUtf8String(int32_t fieldId);
    wxString GetPath(int32_t fieldId);
    const wxPoint& GetPoint(int32_t fieldId);
    const TRect& GetRect(int32_t fieldId);
    const TSprite& GetSprite(int32_t fieldId);
    const TLink& GetLinkValue(int32_t fieldId);
    int32_t GetBoolList(int32_t fieldId, std::vector<bool>& out);
    int32_t GetIntList(int32_t fieldId, TIntList& out);
    int32_t GetFloatList(int32_t fieldId, TFloatList& out);
    int32_t GetPointList(int32_t fieldId, TPointList& out);
    int32_t GetRectList(int32_t fieldId, TRectList& out);
    int32_t GetSpriteList(int32_t fieldId, TSpriteList& out);
    int32_t GetStringList(int32_t fieldId, TStringList& out);
    int32_t GetPathList(int32_t fieldId, TStringList& out);
    int32_t GetTextList(int32_t fieldId, TTextList& out);
    int32_t GetPathListRef(int32_t fieldId, TStringList*& out);
    int32_t GetStringListRef(int32_t fieldId, TStringList*& out);
    int32_t GetSpriteListRef(int32_t fieldId, TSpriteList*& out);
    int32_t GetTextListRef(int32_t fieldId, TTextList*& out);

    bool SetBool(int32_t fieldId, bool value, int32_t changeMode);
    bool SetInt(int32_t fieldId, int32_t value, int32_t changeMode);
    bool SetFloat(int32_t fieldId, float value, int32_t changeMode);
    bool SetString(int32_t fieldId, const TUtf8String& value, int32_t changeMode);
    bool SetString(int32_t fieldId, const wxString& value, int32_t changeMode);
    bool SetPath(int32_t fieldId, const wxString& value, int32_t changeMode);
    bool SetPoint(int32_t fieldId, const wxPoint& value, int32_t changeMode);
    bool SetRect(int32_t fieldId, const TRect& value, int32_t changeMode);
    bool SetSprite(int32_t fieldId, const TSprite& value, int32_t changeMode);
    bool SetRectList(int32_t fieldId, const TRectList& value, int32_t changeMode);
    bool SetSpriteList(int32_t fieldId, const TSpriteList& value, int32_t changeMode);
    bool SetPointList(int32_t fieldId, const TPointList& value, int32_t changeMode);
    bool SetStringList(int32_t fieldId, const TStringList& value, int32_t changeMode);
    bool SetIntList(int32_t fieldId, const TIntList& value, int32_t changeMode);
    bool SetPathList(int32_t fieldId, const TStringList& value, int32_t changeMode);
    bool SetFloatList(int32_t fieldId, const TFloatList& value, int32_t changeMode);
    bool SetTextList(int32_t fieldId, const TTextList& value, int32_t changeMode);
    bool SetBoolList(int32_t fieldId, const std::vector<bool>& value, int32_t changeMode);

    // Links.
    TQuelvarineObject* GetLink(int32_t fieldId);
    bool GetLinks(int32_t fieldId, int32_t sort, std::vector<TQelObjRef>& out);
    bool GetLinksSorted(int32_t fieldId, std::vector<TQelObjRef>& out);
    int32_t GetLinksMaxOrder(int32_t fieldId);
    TQuelvarineObject* FindLinkedObjectByName(const wxString& text, int32_t fieldId);
    TQuelvarineObject* FindLinkedObjectByNameNoCase(const wxString& text, int32_t fieldId);
    void CollectOwnedObjects(std::vector<TQelObjRef>& out);
    bool FindLinksTo(const TObjectId& target, std::vector<int32_t>& fields, std::vector<bool>& isList,
                     std::vector<bool>& isOwned);
    void GetBackReferences(std::vector<TQelObjRef>& holders, std::vector<int32_t>& fields);
    bool StoreLink(int32_t fieldId, const TObjectId& target, bool owned, bool notify);
    bool AddLink(int32_t fieldId, const TObjectId& target, bool notify) {
        return StoreLink(fieldId, target, false, notify);
    }
    bool AddOwnedLink(int32_t fieldId, const TObjectId& target, bool notify) {
        return StoreLink(fieldId, target, true, notify);
    }
    bool StoreEmptyLink(int32_t fieldId, bool notify) {
        return StoreLink(fieldId, TObjectId(), false, notify);
    }
    bool SetLinkAny(int32_t fieldId, bool notify);
    bool RemoveLink(int32_t fieldId, const TObjectId& target, bool notify, bool release);
    void ClearLinks(int32_t fieldId);
    bool SetLinks(int32_t fieldId, const std::vector<TQelObjRef>& objects, bool notify);
    void SetParent(TQuelvarineObject* parent, int32_t fieldId, bool notify);
    bool MoveToParent(TQuelvarineObject* newParent, int32_t fieldId);
    void RemapLinks();

    // Listeners.
    void AddListener(TEventHandlerInterface* listener, bool script);
    void RemoveListener(TEventHandlerInterface* listener);
    void NotifyFieldChanged(int32_t fieldId, const TObjectId* previousTarget) {
        if (!listeners.empty()) NotifyListeners(fieldId, previousTarget);
    }

    // Whole objects.
    bool CopyValuesFrom(TQuelvarineObject* source, bool copyOwned, const std::vector<int32_t>* filter);
    void CopyFrom(TQuelvarineObject* source, bool takeName, const std::vector<int32_t>* filter);
    void Reset();
    // Over the group's current selection: mode 1 writes element fields, 2 attribute fields,
    // 3 clears every value, 5 lists the fields that differ from the other object.
    bool ProcessFields(int32_t mode, TProjectFileWriter* writer, TQuelvarineObject* other,
                       std::vector<FieldDifference>* differences);
    bool WriteObject(TProjectFileWriter& writer);
    void LoadHeader(int32_t newId, int32_t newOrder, int32_t newLastModified, TUtf8String newName);

private:
    struct ListenerEntry {
        TEventHandlerInterface* listener;
        bool script;
    };

    TQuelvarineObject(int32_t id, int32_t order, int32_t table, TQuelvarine* project, TDataGroup* group);
    virtual ~TQuelvarineObject();
    static TQuelvarineObject* AllocateRaw(TDataGroup* group, int32_t id, int32_t order, int32_t table,
                                          TQuelvarine* project, TObjectArena* arena);

    // The main value block follows the object in the same allocation, aligned for any value.
    static constexpr size_t MainBlockOffset();
    char* MainBlock() const;
    // The slot of a field of the kind, or null with the group's warnings.
    void* Slot(int32_t fieldId, int32_t type);
    void MarkModified();
    // Counts a change of project data and stamps this object with it.
    void CountChange() {
        CountProjectChange(project, identity);
        changeStamp = GetProjectChangeCount();
    }
    // Removes the links that other objects hold to this one.
    void UnlinkFromHolders(bool notify);
    void ReleaseListeners();
    void NotifyListeners(int32_t fieldId, const TObjectId* previousTarget);
    void StoreMirrorValue(int32_t fieldId, const void* value, int32_t type);
    void ReleaseScriptState();
    bool LinkListField(int32_t fieldId) const;
    void AddBackReference(const TLink& link);
    void RemoveBackReference(const TLink& link);
    void CopyLinkValue(const TLink& source, TLink& target);
    void CopyLinkListValue(const TLinkList& source, TLinkList& target);
    int32_t ResolveLinks(const TLinkList& links, bool keepUnresolved, std::vector<TQelObjRef>& out);

    TObjectId identity;
    TObjectId parentId;
    int32_t order;
    TQuelvarine* project;
    std::atomic<int32_t> referenceCount{1};
    int16_t parentField = -1;
    int32_t luaReference = 0;
    TUtf8String name;
    int64_t nameRank = 0;
    int32_t pendingNameSlot = -1;
    char* secondBlock = nullptr;
    std::vector<ListenerEntry> listeners;
    TDataGroup* group;
    int32_t lastModified = -1;
    uint64_t changeStamp = 0;
    bool temporary = false;
    bool mergeMark = false;
    bool anyObject = false;
    bool registered = true;
    void* scriptWrapper = nullptr;
    TObjectArena* arena = nullptr;
};

// Inline: loads and script field access take a slot per value.
constexpr size_t TQuelvarineObject::MainBlockOffset() {
    return (sizeof(TQuelvarineObject) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
           alignof(std::max_align_t);
}

inline char* TQuelvarineObject::MainBlock() const {
    return reinterpret_cast<char*>(const_cast<TQuelvarineObject*>(this)) + MainBlockOffset();
}

inline void* TQuelvarineObject::GetValueAddress(const FieldDescriptor& field) const {
    if (field.offset == -1) return nullptr;
    if (!field.IsInSecondBlock()) return MainBlock() + field.offset;
    return secondBlock ? secondBlock + field.offset : nullptr;
}
