// TQelObjRef: the reference-counted handle through which code holds a project object. Every
// operation is null-safe: an empty handle does nothing or answers a fixed default.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/ValueOperations.h"
#include "files/TObjectId.h"
#include "files/TSprite.h"
#include "files/TUtf8String.h"
#include "platform/wxString.h"

// Lets code hold, pass and store a project object without counting references by hand. A handle is
// a single pointer: copying adds a reference, moving transfers it, and destruction or Reset gives
// it back. The dot reaches the handle's own methods, which cope with an empty handle, while the
// arrow goes straight to the object. The free functions below fill and order vectors of handles
// under the same ownership rules.
class TEventHandlerInterface;
class TQuelvarine;
class TQuelvarineObject;

class TQelObjRef {
public:
    TQelObjRef() = default;
    // Not explicit, so a raw pointer converts to a handle wherever one is expected, taking a
    // reference each time.
    TQelObjRef(TQuelvarineObject* object);
    TQelObjRef(TQuelvarineObject& object);
    TQelObjRef(const TQelObjRef& other);
    // No count changes, as the reference moves along with the pointer. Clearing other keeps its
    // destructor from releasing that reference. Being noexcept lets std::vector move its handles
    // when it grows, with no counting.
    TQelObjRef(TQelObjRef&& other) noexcept : object(other.object) { other.object = nullptr; }
    ~TQelObjRef() { Reset(); }

    TQelObjRef& operator=(const TQelObjRef& other);
    TQelObjRef& operator=(TQelObjRef&& other) noexcept;
    // The handle adds a reference of its own; the caller keeps whatever reference it had.
    TQelObjRef& operator=(TQuelvarineObject* other);

    void Reset();
    // Borrowed pointer: it is sure to stay valid only while this handle, or another holder of a
    // reference, keeps the object.
    TQuelvarineObject* Get() const { return object; }
    // Has no null test. On an empty handle, handle.GetOrder() answers -1, but handle->GetOrder()
    // would go through a null pointer.
    TQuelvarineObject* operator->() const { return object; }
    // The pointer with one reference taken for the caller.
    TQuelvarineObject* GetRetained() const;
    // Tells only whether there is a pointer. A set handle can still be IsEmpty when the object it
    // holds says so.
    bool IsSet() const { return object != nullptr; }

    // Compares by the object's Equals when both handles are set, so equal handles need not hold
    // the same pointer.
    bool operator==(const TQelObjRef& other) const;
    bool operator!=(const TQelObjRef& other) const { return !(*this == other); }
    bool operator==(const TQuelvarineObject* other) const;

    // Deletes the object from its project; the handle is empty afterwards.
    void DeleteObject();

    // For an empty handle the value getters answer false, -1, 0.0f or an empty string, which a
    // field may also hold as a real value. Use IsSet where the difference matters.
    bool GetBool(int32_t fieldId) const;
    int32_t GetInt(int32_t fieldId) const;
    float GetFloat(int32_t fieldId) const;
    wxString GetString(int32_t fieldId) const;
    wxString GetQualifiedName(int32_t count) const;
    wxString GetPath(int32_t fieldId) const;
    // The getters returning a reference give a shared constant for an empty handle, and otherwise
    // the reference the object hands out. Do not keep it longer than the handle: calling one on
    // the temporary from GetParent() may drop the last reference at the end of the statement.
    const TUtf8String& GetUtf8String(int32_t fieldId) const;
    const TUtf8String& GetName() const;
    const wxPoint& GetPoint(int32_t fieldId) const;
    const TRect& GetRect(int32_t fieldId) const;
    const TSprite& GetSprite(int32_t fieldId) const;
    const TObjectId& GetId() const;
    // The list getters return a count and fill out; an empty handle returns 0 without clearing
    // out.
    int32_t GetBoolList(int32_t fieldId, std::vector<bool>& out) const;
    int32_t GetIntList(int32_t fieldId, TIntList& out) const;
    int32_t GetFloatList(int32_t fieldId, TFloatList& out) const;
    int32_t GetPointList(int32_t fieldId, TPointList& out) const;
    int32_t GetRectList(int32_t fieldId, TRectList& out) const;
    int32_t GetSpriteList(int32_t fieldId, TSpriteList& out) const;
    int32_t GetStringList(int32_t fieldId, TStringList& out) const;
    int32_t GetPathList(int32_t fieldId, TStringList& out) const;
    int32_t GetTextList(int32_t fieldId, TTextList& out) const;
    // Hands out a pointer to a list instead of filling one the caller owns; out is left unassigned
    // by an empty handle.
    int32_t GetPathListRef(int32_t fieldId, TStringList*& out) const;
    int32_t GetTextListRef(int32_t fieldId, TTextList*& out) const;
    int32_t GetListCount(int32_t fieldId) const;
    int32_t GetLinksMaxOrder(int32_t fieldId) const;
    int64_t GetMemoryUsage() const;
    int32_t GetOrder() const;
    int32_t GetParentField() const;
    int32_t GetFieldType(int32_t fieldId) const;
    int32_t GetLastModified() const;
    int32_t GetLinkTargetTable(int32_t fieldId) const;
    TQuelvarine* GetProject() const;
    bool IsAnyObject() const;
    // True for an empty handle and for a handle to an empty object.
    bool IsEmpty() const;

    // False from an empty handle, with out left as it was.
    bool GetLinks(int32_t fieldId, int32_t sort, std::vector<TQelObjRef>& out) const;
    bool GetLinksSorted(int32_t fieldId, std::vector<TQelObjRef>& out) const;
    bool FindLinkedObjectByName(const wxString& text, int32_t fieldId, TQelObjRef& out) const;
    bool FindLinkedObjectByNameNoCase(const wxString& text, int32_t fieldId, TQelObjRef& out) const;
    TQelObjRef GetLink(int32_t fieldId) const;
    TQelObjRef GetParent() const;

    bool Move(int32_t kind) const;
    // The modifying methods are const because they change the object and not the handle's pointer,
    // so a const handle does not protect its object from changes. For an empty handle they return
    // false.
    bool StoreLink(int32_t fieldId, const TQelObjRef& target, bool owned, bool notify) const;
    bool AddLink(int32_t fieldId, const TQelObjRef& target, bool notify) const;
    bool StoreEmptyLink(int32_t fieldId, bool notify) const;
    bool SetLinkAny(int32_t fieldId, bool notify) const;
    bool RemoveLink(int32_t fieldId, const TQelObjRef& target, bool notify) const;
    bool SetLinks(int32_t fieldId, const std::vector<TQelObjRef>& objects, bool notify) const;
    // Also false when newParent is empty, unlike StoreLink, which passes on the id of an empty
    // target.
    bool MoveToParent(const TQelObjRef& newParent, int32_t fieldId) const;
    bool SetName(const TUtf8String& name) const;
    // The changeMode of each setter is handed to the object unchanged; the handle does not
    // interpret it.
    bool SetBool(int32_t fieldId, bool value, int32_t changeMode) const;
    bool SetInt(int32_t fieldId, int32_t value, int32_t changeMode) const;
    bool SetFloat(int32_t fieldId, float value, int32_t changeMode) const;
    bool SetString(int32_t fieldId, const TUtf8String& value, int32_t changeMode) const;
    bool SetString(int32_t fieldId, const wxString& value, int32_t changeMode) const;
    bool SetPath(int32_t fieldId, const wxString& value, int32_t changeMode) const;
    bool SetPoint(int32_t fieldId, const wxPoint& value, int32_t changeMode) const;
    bool SetRect(int32_t fieldId, const TRect& value, int32_t changeMode) const;
    bool SetSprite(int32_t fieldId, const TSprite& value, int32_t changeMode) const;
    bool SetRectList(int32_t fieldId, const TRectList& value, int32_t changeMode) const;
    bool SetSpriteList(int32_t fieldId, const TSpriteList& value, int32_t changeMode) const;
    bool SetPointList(int32_t fieldId, const TPointList& value, int32_t changeMode) const;
    bool SetStringList(int32_t fieldId, const TStringList& value, int32_t changeMode) const;
    bool SetIntList(int32_t fieldId, const TIntList& value, int32_t changeMode) const;
    bool SetPathList(int32_t fieldId, const TStringList& value, int32_t changeMode) const;
    bool SetFloatList(int32_t fieldId, const TFloatList& value, int32_t changeMode) const;
    bool SetTextList(int32_t fieldId, const TTextList& value, int32_t changeMode) const;
    bool SetBoolList(int32_t fieldId, const std::vector<bool>& value, int32_t changeMode) const;

    // The void methods do nothing on an empty handle and give no sign of it.
    void CollectOwnedObjects(std::vector<TQelObjRef>& out) const;
    void GetBackReferences(std::vector<TQelObjRef>& holders, std::vector<int32_t>& fields) const;
    void NotifyFieldChanged(int32_t fieldId) const;
    void AddListener(TEventHandlerInterface* listener, bool script) const;
    void RemoveListener(TEventHandlerInterface* listener) const;
    void SetLastModified(int32_t value) const;
    void TouchLastModified() const;
    void SetTemporary(bool value) const;
    void SetParentId(const TObjectId& value) const;

    bool FindLinksTo(const TQelObjRef& target, std::vector<int32_t>& fields, std::vector<bool>& isList,
                     std::vector<bool>& isOwned) const;
    void CopyFrom(const TQelObjRef& source, bool takeName, const std::vector<int32_t>* filter) const;

private:
    // While this is not null, the handle owns one reference on the object. Code that changes it
    // must keep count and pointer in step, as Reset and the assignments do. It is a plain pointer,
    // so threads must not change the same handle at once.
    TQuelvarineObject* object = nullptr;
};

// Handle lists.
void AssignObjectList(std::vector<TQelObjRef>& list, const std::vector<TQuelvarineObject*>& objects);
// Each copied handle takes a reference of its own; copying a list onto itself does nothing.
void CopyObjectList(std::vector<TQelObjRef>& list, const std::vector<TQelObjRef>& other);
// The appended object; null (and nothing appended) for an empty handle unless allowed.
TQuelvarineObject* AddRefToList(std::vector<TQelObjRef>& list, const TQelObjRef& handle, bool allowEmpty);
// Inserts before position, or appends when position lies beyond the end. An empty handle is
// skipped unless allowed.
void InsertRefToList(std::vector<TQelObjRef>& list, size_t position, const TQelObjRef& handle,
                     bool allowEmpty);
// Skips a null pointer, so it adds no empty handles.
void AddObjectToList(std::vector<TQelObjRef>& list, TQuelvarineObject* object);
// Both comparisons are strict less-than tests for sorting and answer false when either handle is
// empty.
bool CompareObjectsByOrder(const TQelObjRef& a, const TQelObjRef& b);
bool CompareObjectsByName(const TQelObjRef& a, const TQelObjRef& b);
