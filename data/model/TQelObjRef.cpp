// TQelObjRef: reference handling, comparison and the null-safe forwarders.
#include "data/model/TQelObjRef.h"

#include "data/model/TQuelvarineObject.h"

namespace {

// Keeps one reference on an object for as long as a handle points at it, and passes calls on to
// that object when there is one. Constructors and assignments take references with AddRef, and
// Reset, which the destructor also runs, gives them back. Reads, writes and link operations test
// the pointer first, mostly through QEL_FORWARD, so an empty handle ends the call with a fixed
// answer and the object's own method does the work otherwise. The list helpers at the end store
// such handles in vectors, where each element holds its own reference until it is removed.
const TUtf8String emptyText;
// Getters that return a const reference answer with these constants for an empty handle. They need
// storage that outlives the call, since a reference to a temporary made in the return statement
// would dangle.
const wxPoint zeroPoint;
const TRect zeroRect;
const TSprite defaultSprite;
const TObjectId noId;

} // namespace

// AddRef returns the object pointer, so one expression both counts the reference and stores it. A
// null pointer gives an empty handle.
TQelObjRef::TQelObjRef(TQuelvarineObject* other) : object(other ? other->AddRef() : nullptr) {}

// A reference cannot be null, so no test is needed here.
TQelObjRef::TQelObjRef(TQuelvarineObject& other) : object(other.AddRef()) {}

TQelObjRef::TQelObjRef(const TQelObjRef& other) : object(other.object ? other.object->AddRef() : nullptr) {}

// The new object gains its reference before the old one loses its own. Releasing first could
// destroy something that keeps the new object alive. The pointer is also copied to a local, so
// other is not read again after Reset, even if it lived inside the released object.
TQelObjRef& TQelObjRef::operator=(const TQelObjRef& other) {
    if (this == &other) return *this;
    TQuelvarineObject* next = other.object;
    if (next) next->AddRef();
    Reset();
    object = next;
    return *this;
}

// Takes over the reference other held, so the moved object's count does not change and other ends
// up empty. Without the self test, Reset would empty the handle before its own pointer was read.
TQelObjRef& TQelObjRef::operator=(TQelObjRef&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    object = other.object;
    other.object = nullptr;
    return *this;
}

// Assigning the pointer already held, or null to an empty handle, leaves the count alone. The
// handle takes a reference of its own and does not adopt the caller's: a pointer obtained from
// GetRetained still needs its Release after being assigned here.
TQelObjRef& TQelObjRef::operator=(TQuelvarineObject* other) {
    if (other == object) return *this;
    if (other) other->AddRef();
    Reset();
    object = other;
    return *this;
}

// The member is cleared before Release, so code that the release sets off and that reaches this
// handle again finds it empty and cannot release the same reference twice. On an empty handle
// nothing happens.
void TQelObjRef::Reset() {
    TQuelvarineObject* old = object;
    object = nullptr;
    if (old) old->Release();
}

// The caller must balance a non-null result with one Release, or the object is never freed. Get is
// the variant that takes no reference.
TQuelvarineObject* TQelObjRef::GetRetained() const {
    return object ? object->AddRef() : nullptr;
}

// The same pointer, or two empty handles, compare equal without asking the object. One empty and
// one set handle are unequal, even when the set one holds an object that reports IsEmpty. Two
// different pointers can still be equal, as the left object's Equals decides.
bool TQelObjRef::operator==(const TQelObjRef& other) const {
    if (this == &other || object == other.object) return true;
    if (!object || !other.object) return false;
    return object->Equals(other.object);
}

// Here an empty handle matches an object whose IsEmpty is true, whereas the comparison of two
// handles calls an empty and a set one unequal.
bool TQelObjRef::operator==(const TQuelvarineObject* other) const {
    return object ? object->Equals(other) : other->IsEmpty();
}

// As in Reset, the member is cleared first, so whatever the deletion triggers sees this handle as
// empty. Other handles to the same object are not changed here.
void TQelObjRef::DeleteObject() {
    TQuelvarineObject* old = object;
    object = nullptr;
    if (old) old->DeleteObject(true, false, true);
}

// Expands to two statements, the last without its semicolon, so it must be the whole body of a
// function and not the branch of an unbraced if. The call is pasted behind the arrow, so
// GetBool(fieldId) names the object's method, not the handle's own, and its arguments are not
// evaluated for an empty handle.
#define QEL_FORWARD(fallback, call)                                                                          \
    if (!object) return fallback;                                                                            \
    return object->call

bool TQelObjRef::GetBool(int32_t fieldId) const {
    QEL_FORWARD(false, GetBool(fieldId));
}
// The fallback of -1 looks the same as a stored -1; a caller that must tell them apart asks IsSet
// first.
int32_t TQelObjRef::GetInt(int32_t fieldId) const {
    QEL_FORWARD(-1, GetInt(fieldId));
}
float TQelObjRef::GetFloat(int32_t fieldId) const {
    QEL_FORWARD(0.0f, GetFloat(fieldId));
}
wxString TQelObjRef::GetString(int32_t fieldId) const {
    QEL_FORWARD(wxString(), GetString(fieldId));
}
wxString TQelObjRef::GetQualifiedName(int32_t count) const {
    QEL_FORWARD(wxString(), GetQualifiedName(count));
}
wxString TQelObjRef::GetPath(int32_t fieldId) const {
    QEL_FORWARD(wxString(), GetPath(fieldId));
}
const TUtf8String& TQelObjRef::GetUtf8String(int32_t fieldId) const {
    QEL_FORWARD(emptyText, GetUtf8String(fieldId));
}
// Shares the empty text with GetUtf8String, so an empty handle has an empty name, not a null one.
const TUtf8String& TQelObjRef::GetName() const {
    QEL_FORWARD(emptyText, GetName());
}
const wxPoint& TQelObjRef::GetPoint(int32_t fieldId) const {
    QEL_FORWARD(zeroPoint, GetPoint(fieldId));
}
const TRect& TQelObjRef::GetRect(int32_t fieldId) const {
    QEL_FORWARD(zeroRect, GetRect(fieldId));
}
const TSprite& TQelObjRef::GetSprite(int32_t fieldId) const {
    QEL_FORWARD(defaultSprite, GetSprite(fieldId));
}

const TObjectId& TQelObjRef::GetId() const {
    QEL_FORWARD(noId, GetId());
}

// For an empty handle the list getters return 0 and leave out as it was. A vector reused from an
// earlier call then still holds the old values, so go by the returned count.
int32_t TQelObjRef::GetBoolList(int32_t f, std::vector<bool>& out) const {
    QEL_FORWARD(0, GetBoolList(f, out));
}
int32_t TQelObjRef::GetIntList(int32_t f, TIntList& out) const {
    QEL_FORWARD(0, GetIntList(f, out));
}
int32_t TQelObjRef::GetFloatList(int32_t f, TFloatList& out) const {
    QEL_FORWARD(0, GetFloatList(f, out));
}
int32_t TQelObjRef::GetPointList(int32_t f, TPointList& out) const {
    QEL_FORWARD(0, GetPointList(f, out));
}
int32_t TQelObjRef::GetRectList(int32_t f, TRectList& out) const {
    QEL_FORWARD(0, GetRectList(f, out));
}
int32_t TQelObjRef::GetSpriteList(int32_t f, TSpriteList& out) const {
    QEL_FORWARD(0, GetSpriteList(f, out));
}
int32_t TQelObjRef::GetStringList(int32_t f, TStringList& out) const {
    QEL_FORWARD(0, GetStringList(f, out));
}
int32_t TQelObjRef::GetPathList(int32_t f, TStringList& out) const {
    QEL_FORWARD(0, GetPathList(f, out));
}
int32_t TQelObjRef::GetTextList(int32_t f, TTextList& out) const {
    QEL_FORWARD(0, GetTextList(f, out));
}
// With an empty handle the pointer in out is not assigned, so the caller should set it to null
// before the call or test the result first.
int32_t TQelObjRef::GetPathListRef(int32_t f, TStringList*& out) const {
    QEL_FORWARD(0, GetPathListRef(f, out));
}
int32_t TQelObjRef::GetTextListRef(int32_t f, TTextList*& out) const {
    QEL_FORWARD(0, GetTextListRef(f, out));
}
int32_t TQelObjRef::GetListCount(int32_t fieldId) const {
    QEL_FORWARD(0, GetListCount(fieldId));
}
int32_t TQelObjRef::GetLinksMaxOrder(int32_t fieldId) const {
    QEL_FORWARD(0, GetLinksMaxOrder(fieldId));
}
int64_t TQelObjRef::GetMemoryUsage() const {
    QEL_FORWARD(0, GetMemoryUsage());
}
int32_t TQelObjRef::GetOrder() const {
    QEL_FORWARD(-1, GetOrder());
}
int32_t TQelObjRef::GetParentField() const {
    QEL_FORWARD(-1, GetParentField());
}
int32_t TQelObjRef::GetFieldType(int32_t fieldId) const {
    QEL_FORWARD(-1, GetFieldType(fieldId));
}
int32_t TQelObjRef::GetLastModified() const {
    QEL_FORWARD(-1, GetLastModified());
}
// The fallback is -2 here, not the -1 of the other integer getters, so a test for -1 does not
// catch an empty handle.
int32_t TQelObjRef::GetLinkTargetTable(int32_t fieldId) const {
    QEL_FORWARD(-2, GetLinkTargetTable(fieldId));
}
TQuelvarine* TQelObjRef::GetProject() const {
    QEL_FORWARD(nullptr, GetProject());
}
bool TQelObjRef::IsAnyObject() const {
    QEL_FORWARD(false, IsAnyObject());
}
bool TQelObjRef::IsEmpty() const {
    QEL_FORWARD(true, IsEmpty());
}

bool TQelObjRef::GetLinks(int32_t f, int32_t sort, std::vector<TQelObjRef>& out) const {
    QEL_FORWARD(false, GetLinks(f, sort, out));
}
bool TQelObjRef::GetLinksSorted(int32_t f, std::vector<TQelObjRef>& out) const {
    QEL_FORWARD(false, GetLinksSorted(f, out));
}

// Changes out only on a hit. The assignment references the found object before releasing the old
// one, so out may even be the handle being searched.
bool TQelObjRef::FindLinkedObjectByName(const wxString& text, int32_t fieldId, TQelObjRef& out) const {
    TQuelvarineObject* found = object ? object->FindLinkedObjectByName(text, fieldId) : nullptr;
    if (found) out = found;
    return found != nullptr;
}

bool TQelObjRef::FindLinkedObjectByNameNoCase(const wxString& text, int32_t fieldId, TQelObjRef& out) const {
    TQuelvarineObject* found = object ? object->FindLinkedObjectByNameNoCase(text, fieldId) : nullptr;
    if (found) out = found;
    return found != nullptr;
}

// The empty handle as fallback lets calls be chained: starting from an empty handle,
// GetParent().GetParent().GetInt(f) passes through two empty handles and ends in -1.
TQelObjRef TQelObjRef::GetLink(int32_t fieldId) const {
    QEL_FORWARD(TQelObjRef(), GetLink(fieldId));
}
TQelObjRef TQelObjRef::GetParent() const {
    QEL_FORWARD(TQelObjRef(), GetParent());
}

bool TQelObjRef::Move(int32_t kind) const {
    QEL_FORWARD(false, Move(kind));
}
// Only the holder is tested for null. An empty target supplies noId through its GetId, and the
// call still reaches the holder, which decides what to do with that id.
bool TQelObjRef::StoreLink(int32_t f, const TQelObjRef& target, bool owned, bool notify) const {
    QEL_FORWARD(false, StoreLink(f, target.GetId(), owned, notify));
}
bool TQelObjRef::AddLink(int32_t f, const TQelObjRef& target, bool notify) const {
    QEL_FORWARD(false, AddLink(f, target.GetId(), notify));
}
bool TQelObjRef::StoreEmptyLink(int32_t f, bool notify) const {
    QEL_FORWARD(false, StoreEmptyLink(f, notify));
}
bool TQelObjRef::SetLinkAny(int32_t f, bool notify) const {
    QEL_FORWARD(false, SetLinkAny(f, notify));
}
bool TQelObjRef::RemoveLink(int32_t f, const TQelObjRef& target, bool notify) const {
    QEL_FORWARD(false, RemoveLink(f, target.GetId(), notify, true));
}
bool TQelObjRef::SetLinks(int32_t f, const std::vector<TQelObjRef>& objects, bool notify) const {
    QEL_FORWARD(false, SetLinks(f, objects, notify));
}
// An empty parent is refused up front, because the object's method receives the raw pointer and
// not an id that could stand for no object.
bool TQelObjRef::MoveToParent(const TQelObjRef& newParent, int32_t f) const {
    if (!newParent.object) return false;
    QEL_FORWARD(false, MoveToParent(newParent.object, f));
}
bool TQelObjRef::SetName(const TUtf8String& name) const {
    QEL_FORWARD(false, SetName(name));
}
bool TQelObjRef::SetBool(int32_t f, bool v, int32_t m) const {
    QEL_FORWARD(false, SetBool(f, v, m));
}
bool TQelObjRef::SetInt(int32_t f, int32_t v, int32_t m) const {
    QEL_FORWARD(false, SetInt(f, v, m));
}
bool TQelObjRef::SetFloat(int32_t f, float v, int32_t m) const {
    QEL_FORWARD(false, SetFloat(f, v, m));
}
bool TQelObjRef::SetString(int32_t f, const TUtf8String& v, int32_t m) const {
    QEL_FORWARD(false, SetString(f, v, m));
}
bool TQelObjRef::SetString(int32_t f, const wxString& v, int32_t m) const {
    QEL_FORWARD(false, SetString(f, v, m));
}
bool TQelObjRef::SetPath(int32_t f, const wxString& v, int32_t m) const {
    QEL_FORWARD(false, SetPath(f, v, m));
}
bool TQelObjRef::SetPoint(int32_t f, const wxPoint& v, int32_t m) const {
    QEL_FORWARD(false, SetPoint(f, v, m));
}
bool TQelObjRef::SetRect(int32_t f, const TRect& v, int32_t m) const {
    QEL_FORWARD(false, SetRect(f, v, m));
}
bool TQelObjRef::SetSprite(int32_t f, const TSprite& v, int32_t m) const {
    QEL_FORWARD(false, SetSprite(f, v, m));
}
bool TQelObjRef::SetRectList(int32_t f, const TRectList& v, int32_t m) const {
    QEL_FORWARD(false, SetRectList(f, v, m));
}
bool TQelObjRef::SetSpriteList(int32_t f, const TSpriteList& v, int32_t m) const {
    QEL_FORWARD(false, SetSpriteList(f, v, m));
}
bool TQelObjRef::SetPointList(int32_t f, const TPointList& v, int32_t m) const {
    QEL_FORWARD(false, SetPointList(f, v, m));
}
bool TQelObjRef::SetStringList(int32_t f, const TStringList& v, int32_t m) const {
    QEL_FORWARD(false, SetStringList(f, v, m));
}
bool TQelObjRef::SetIntList(int32_t f, const TIntList& v, int32_t m) const {
    QEL_FORWARD(false, SetIntList(f, v, m));
}
bool TQelObjRef::SetPathList(int32_t f, const TStringList& v, int32_t m) const {
    QEL_FORWARD(false, SetPathList(f, v, m));
}
bool TQelObjRef::SetFloatList(int32_t f, const TFloatList& v, int32_t m) const {
    QEL_FORWARD(false, SetFloatList(f, v, m));
}
bool TQelObjRef::SetTextList(int32_t f, const TTextList& v, int32_t m) const {
    QEL_FORWARD(false, SetTextList(f, v, m));
}
bool TQelObjRef::SetBoolList(int32_t f, const std::vector<bool>& v, int32_t m) const {
    QEL_FORWARD(false, SetBoolList(f, v, m));
}

#undef QEL_FORWARD

// The void operations have no value to fall back on, so they write the null test out; an empty
// handle leaves out unchanged.
void TQelObjRef::CollectOwnedObjects(std::vector<TQelObjRef>& out) const {
    if (object) object->CollectOwnedObjects(out);
}
void TQelObjRef::GetBackReferences(std::vector<TQelObjRef>& holders, std::vector<int32_t>& fields) const {
    if (object) object->GetBackReferences(holders, fields);
}
void TQelObjRef::NotifyFieldChanged(int32_t fieldId) const {
    if (object) object->NotifyFieldChanged(fieldId, nullptr);
}
// Goes to the object held at this moment. If the handle is pointed elsewhere later, RemoveListener
// reaches a different object than AddListener did.
void TQelObjRef::AddListener(TEventHandlerInterface* listener, bool script) const {
    if (object) object->AddListener(listener, script);
}
void TQelObjRef::RemoveListener(TEventHandlerInterface* listener) const {
    if (object) object->RemoveListener(listener);
}
void TQelObjRef::SetLastModified(int32_t value) const {
    if (object) object->SetLastModified(value);
}
void TQelObjRef::TouchLastModified() const {
    if (object) object->TouchLastModified();
}
void TQelObjRef::SetTemporary(bool value) const {
    if (object) object->SetTemporary(value);
}
void TQelObjRef::SetParentId(const TObjectId& value) const {
    if (object) object->SetParentId(value);
}

// Both handles must be set. Otherwise the result is false and the three output vectors keep their
// contents.
bool TQelObjRef::FindLinksTo(const TQelObjRef& target, std::vector<int32_t>& fields,
                             std::vector<bool>& isList, std::vector<bool>& isOwned) const {
    if (!object || !target.object) return false;
    return object->FindLinksTo(target.object->GetId(), fields, isList, isOwned);
}

// Does nothing unless both handles are set, so an empty source does not clear the target.
void TQelObjRef::CopyFrom(const TQelObjRef& source, bool takeName, const std::vector<int32_t>* filter) const {
    if (object && source.object) object->CopyFrom(source.object, takeName, filter);
}

// Null pointers become empty handles, so the list matches objects in length and position: {a,
// null, b} gives three elements. AddObjectToList drops nulls instead.
void AssignObjectList(std::vector<TQelObjRef>& list, const std::vector<TQuelvarineObject*>& objects) {
    list.clear();
    list.reserve(objects.size());
    for (TQuelvarineObject* object : objects)
        list.emplace_back(object);
}

void CopyObjectList(std::vector<TQelObjRef>& list, const std::vector<TQelObjRef>& other) {
    if (&list != &other) list = other;
}

// The returned pointer carries no extra reference. With allowEmpty an empty handle is appended and
// null returned, so null alone does not mean that the list is unchanged.
TQuelvarineObject* AddRefToList(std::vector<TQelObjRef>& list, const TQelObjRef& handle, bool allowEmpty) {
    if (!handle.Get() && !allowEmpty) return nullptr;
    list.push_back(handle);
    return handle.Get();
}

// A position past the end is clamped: 9 in a list of three becomes 3, which appends. The cast is
// there because iterator offsets are signed.
void InsertRefToList(std::vector<TQelObjRef>& list, size_t position, const TQelObjRef& handle,
                     bool allowEmpty) {
    if (!handle.Get() && !allowEmpty) return;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(position, list.size())), handle);
}

void AddObjectToList(std::vector<TQelObjRef>& list, TQuelvarineObject* object) {
    if (object) list.emplace_back(object);
}

// The arrow skips the null-safe forwarders, so both pointers are tested first. An empty handle on
// either side gives false, and so do equal orders, as a strict less-than requires.
bool CompareObjectsByOrder(const TQelObjRef& a, const TQelObjRef& b) {
    return a.Get() && b.Get() && a->GetOrder() < b->GetOrder();
}

bool CompareObjectsByName(const TQelObjRef& a, const TQelObjRef& b) {
    return a.Get() && b.Get() && TUtf8String::Compare(a->GetName(), b->GetName()) < 0;
}
