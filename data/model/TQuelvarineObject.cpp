// TQuelvarineObject: life cycle, identity, names, typed field access and change listeners.
#include "data/model/TQuelvarineObject.h"

#include <algorithm>
#include <new>

#include "data/model/TDataGroup.h"
#include "data/model/TDataScriptHooks.h"
#include "data/model/TEventHandlerInterface.h"
#include "data/model/TObjectArena.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TTable.h"

namespace {

TUtf8String& DefaultObjectName() {
    static TUtf8String name("Unnamed");
    return name;
}

int32_t ObjectSignExtend24(int32_t value) {
    return static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFFFF) << 8) >> 8;
}

} // namespace

const TUtf8String& GetDefaultObjectName() {
    return DefaultObjectName();
}

void SetDefaultObjectName(const TUtf8String& name) {
    DefaultObjectName() = name;
}

TQuelvarineObject::TQuelvarineObject(int32_t id, int32_t order, int32_t table, TQuelvarine* project,
                                     TDataGroup* group)
    : identity(id, table), order(order), project(project), group(group) {
    CountChange();
}

TQuelvarineObject* TQuelvarineObject::AllocateRaw(TDataGroup* group, int32_t id, int32_t order, int32_t table,
                                                  TQuelvarine* project, TObjectArena* arena) {
    const size_t bytes = MainBlockOffset() + (group ? group->GetMainSize() : 0);
    void* memory = arena ? arena->Allocate(bytes, alignof(std::max_align_t)) : ::operator new(bytes);
    auto* object = new (memory) TQuelvarineObject(id, order, table, project, group);
    if (arena) {
        arena->AddRef();
        object->arena = arena;
    }
    return object;
}

TQuelvarineObject* TQuelvarineObject::Create(int32_t id, int32_t order, int32_t table, TQuelvarine* project,
                                             TDataGroup* group, TObjectArena* arena) {
    TQuelvarineObject* object = AllocateRaw(group, id, order, table, project, arena);
    // A reader names the objects it places in an arena itself.
    if (!arena && !TQuelvarine::IsPlayerDataMode()) object->name = GetDefaultObjectName();
    if (group->GetSecondSize() > 0)
        object->secondBlock = static_cast<char*>(::operator new(group->GetSecondSize()));
    InitGroupValues(*group, object->MainBlock(), object->secondBlock);
    return object;
}

TQuelvarineObject* TQuelvarineObject::Allocate(int32_t flags, TQuelvarine* project, TDataGroup* group) {
    TQuelvarineObject* object = AllocateRaw(group, -1, -1, -1, project, nullptr);
    object->anyObject = flags == 1;
    if (object->anyObject) object->group = nullptr;
    return object;
}

TQuelvarineObject::~TQuelvarineObject() {
    ReleaseScriptState();
    TDataScriptHooks::DropScriptWrapper(*this);
    if (registered && TQuelvarine::GetLiveProjectCount() > 0 && project && !project->IsClosing() &&
        identity.id != -1 && identity.table != -1)
        UnlinkFromHolders(false);
    if (group) {
        for (const FieldDescriptor& field : group->GetFields())
            if (void* slot = GetValueAddress(field)) DestroyDataValue(field.type, slot, this);
    }
    ::operator delete(secondBlock);
    ReleaseListeners();
}

TQuelvarineObject* TQuelvarineObject::AddRef() {
    referenceCount.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void TQuelvarineObject::Release() {
    if (referenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    TObjectArena* const block = arena;
    this->~TQuelvarineObject();
    if (block)
        block->Release();
    else
        ::operator delete(static_cast<void*>(this));
}

void TQuelvarineObject::ReleaseScriptState() {
    if (luaReference == 0) return;
    TDataScriptHooks::ReleaseLuaReference(identity, luaReference);
    luaReference = 0;
}

void TQuelvarineObject::UnlinkFromHolders(bool notify) {
    std::vector<BackReference> references;
    project->CollectBackReferences(identity, references);
    const TObjectId self = identity;
    for (const BackReference& reference : references)
        if (TQuelvarineObject* holder = project->GetObject(reference.source))
            while (holder->RemoveLink(reference.field, self, notify, true)) {
            }
}

void TQuelvarineObject::DeleteObject(bool removeFromProject, bool notify, bool release) {
    // Holders are told first: leaving the table unlinks them quietly.
    if (registered && project && !project->IsClosing() && identity.id != -1 && identity.table != -1)
        UnlinkFromHolders(notify);
    if (removeFromProject && project) project->DeleteObject(this, notify, release);
    ReleaseScriptState();
    LeaveProject();
    identity = TObjectId();
    parentId = TObjectId();
    parentField = -1;
    if (project && project->IsClosing()) DetachFromClosingProject();
    Release();
}

void TQuelvarineObject::LeaveProject() {
    CountChange();
    // The wrapper and this object hold each other: breaking the pair here lets both go.
    TDataScriptHooks::DropScriptWrapper(*this);
    if (!registered) return;
    if (group && project && !project->IsClosing()) {
        if (identity.id != -1 && identity.table != -1) UnlinkFromHolders(false);
        for (const FieldDescriptor& field : group->GetFields()) {
            void* slot = GetValueAddress(field);
            if (!slot) continue;
            if (field.type == eDataLink) RemoveBackReference(*static_cast<TLink*>(slot));
            if (field.type == eDataLinkList)
                for (const TLink& link : *static_cast<TLinkList*>(slot))
                    RemoveBackReference(link);
        }
    }
    registered = false;
}

void TQuelvarineObject::DetachFromClosingProject() {
    // A handle may keep the object beyond its project: it then owns nothing of the project.
    TDataScriptHooks::DropScriptWrapper(*this);
    CountChange();
    FreeSecondBlock();
    if (group)
        for (const FieldDescriptor& field : group->GetFields())
            if (void* slot = GetValueAddress(field)) DestroyDataValue(field.type, slot, this);
    group = nullptr;
    project = nullptr;
    ReleaseListeners();
}

void TQuelvarineObject::AllocateSecondBlock() {
    secondBlock = nullptr;
    if (!group || group->GetSecondSize() == 0) return;
    secondBlock = static_cast<char*>(::operator new(group->GetSecondSize()));
    for (const FieldDescriptor& field : group->GetFields())
        if (field.IsInSecondBlock()) InitDataValue(field.type, secondBlock + field.offset);
}

void TQuelvarineObject::FreeSecondBlock() {
    if (!secondBlock) return;
    for (const FieldDescriptor& field : group->GetFields())
        if (field.IsInSecondBlock()) DestroyDataValue(field.type, secondBlock + field.offset, this);
    ::operator delete(secondBlock);
    secondBlock = nullptr;
}

bool TQuelvarineObject::Equals(const TQuelvarineObject* other) const {
    if (anyObject) return other->anyObject;
    if (other->anyObject) return false;
    if (identity.id == -1 || other->identity.id == -1) return identity.id == -1 && other->identity.id == -1;
    return identity == other->identity;
}

TQuelvarineObject* TQuelvarineObject::GetParent() const {
    if (IsEmpty() || !project) return nullptr;
    return project->GetObject(parentId);
}

bool TQuelvarineObject::Move(int32_t kind) {
    return project && project->MoveObject(TQelObjRef(this), kind);
}

void TQuelvarineObject::SetLastModified(int32_t value) {
    if (!IsEmpty()) lastModified = ObjectSignExtend24(value);
}

void TQuelvarineObject::TouchLastModified() {
    if (project) SetLastModified(project->GetRevision());
}

int64_t TQuelvarineObject::GetMemoryUsage() const {
    if (!group) return 136;
    int64_t usage = 136 + group->GetMainSize();
    for (const FieldDescriptor& field : group->GetFields())
        if (void* slot = GetValueAddress(field)) usage += GetDataValueHeapSize(field.type, slot);
    return usage;
}

bool TQuelvarineObject::SetName(const TUtf8String& value) {
    if (IsEmpty()) return false;
    TTable* table = project ? project->GetTable(identity.table) : nullptr;
    int32_t position = -1;
    if (table && !table->FindNamePosition(name, identity, position)) position = -1;
    if (name == value) return false;
    name = value;
    MarkModified();
    if (table) table->OnObjectRenamed(this, position);
    return true;
}

wxString TQuelvarineObject::GetDisplayName() {
    if (IsEmpty()) return wxString();
    wxString text;
    if (group && group->GetDisplayName(this, text)) return text;
    return name.ToWxString();
}

wxString TQuelvarineObject::GetQualifiedName(int32_t count) const {
    wxString text = name.ToWxString();
    const TQuelvarineObject* current = this;
    for (int32_t i = 0; i < count; ++i) {
        current = current->GetParent();
        if (!current || current->IsEmpty() || current->identity.table == -1) break;
        text = current->name.ToWxString() + u": " + text;
    }
    return text;
}

void TQuelvarineObject::MoveToProject(TQuelvarine* newProject, TDataGroup* newGroup) {
    project = newProject;
    group = newGroup;
}

void TQuelvarineObject::SwapValuesWith(TQuelvarineObject& other) {
    CountChange();
    other.CountChange();
    std::swap(name, other.name);
    std::swap(lastModified, other.lastModified);
    if (!group || !other.group) return;
    for (const FieldDescriptor& field : group->GetFields()) {
        if (field.offset == -1 || field.IsInSecondBlock()) continue;
        SwapDataValues(field.type, MainBlock() + field.offset, other.MainBlock() + field.offset);
    }
    std::swap(secondBlock, other.secondBlock);
}

void* TQuelvarineObject::Slot(int32_t fieldId, int32_t type) {
    return group ? group->GetValue(this, fieldId, type) : nullptr;
}

bool TQuelvarineObject::IsInProjectFiles() const {
    return !temporary && (!group || group->IsStoredIn(0));
}

// Only a change that a project file holds makes the project modified.
void TQuelvarineObject::MarkModified() {
    CountChange();
    if (project && IsInProjectFiles()) project->SetModified(true);
}

namespace {

// Compares (with compare set) and stores a plain value as the value operations do, in place;
// true when it was stored.
template <class T> bool StorePlainValue(void* slot, const void* value, bool compare) {
    T& stored = *static_cast<T*>(slot);
    const T& given = *static_cast<const T*>(value);
    if (compare && stored == given) return false;
    stored = given;
    return true;
}

} // namespace

bool TQuelvarineObject::SetValue(int32_t fieldId, const void* value, int32_t type, int32_t changeMode) {
    if (IsEmpty() || !group) return false;
    return SetFieldValue(group->GetField(fieldId), value, type, changeMode);
}

// The int and float value fields mirror each other: a write to one converts into the other.
// Out of line, so that every other write keeps a short entry.
[[gnu::noinline]] void TQuelvarineObject::StoreMirrorValue(int32_t fieldId, const void* value, int32_t type) {
    const int32_t mirror = fieldId == kFieldValueInt ? kFieldValueFloat : kFieldValueInt;
    if (const FieldDescriptor* other = group->FindField(mirror)) {
        void* otherSlot = GetValueAddress(*other);
        if (other->type == eDataFloat && type == eDataInt) {
            const float converted = static_cast<float>(*static_cast<const int32_t*>(value));
            AssignDataValue(eDataFloat, otherSlot, &converted);
        } else if (other->type == eDataInt && type == eDataFloat) {
            const float source = *static_cast<const float*>(value);
            // Truncation toward zero; values beyond 32 bits saturate instead of overflowing.
            const int32_t converted = source != source          ? 0
                                      : source >= 2147483648.0f ? INT32_MAX
                                      : source < -2147483648.0f ? INT32_MIN
                                                                : static_cast<int32_t>(source);
            AssignDataValue(eDataInt, otherSlot, &converted);
        }
    }
}

bool TQuelvarineObject::SetFieldValue(const FieldDescriptor& field, const void* value, int32_t type,
                                      int32_t changeMode) {
    if (IsEmpty() || !group) return false;
    const int32_t fieldId = field.id;
    const bool textKinds =
        (field.type == eDataString || field.type == eDataPath) && (type == eDataString || type == eDataPath);
    if (field.type != type && !textKinds) return false;
    if (field.type == eDataLink || field.type == eDataLinkList) return false;

    if (fieldId == kFieldValueInt || fieldId == kFieldValueFloat) StoreMirrorValue(fieldId, value, type);

    void* slot = GetValueAddress(field);
    const bool compare = changeMode == kNotifyIfDifferent || changeMode == kQuietIfDifferent;
    bool changed = true;
    if (slot && type == eDataInt)
        changed = StorePlainValue<int32_t>(slot, value, compare);
    else if (slot && type == eDataFloat)
        changed = StorePlainValue<float>(slot, value, compare);
    else if (slot && type == eDataBool)
        changed = StorePlainValue<TDataBool>(slot, value, compare);
    else if (!compare || CompareDataValueWith(field.type, slot, value) != 0)
        AssignDataValue(field.type, slot, value);
    else
        changed = false;
    if (changed && changeMode != kQuietIfDifferent) NotifyFieldChanged(fieldId, nullptr);
    if (field.IsStoredIn(0))
        MarkModified();
    else
        CountChange();
    return true;
}

int32_t TQuelvarineObject::GetFieldType(int32_t fieldId) const {
    return IsEmpty() || !group ? -1 : group->GetFieldType(fieldId, true);
}

int32_t TQuelvarineObject::GetLinkTargetTable(int32_t fieldId) const {
    return IsEmpty() || !group ? -2 : group->GetLinkTargetTable(fieldId);
}

int32_t TQuelvarineObject::GetListCount(int32_t fieldId) {
    const int32_t type = GetFieldType(fieldId);
    switch (type) {
    case eDataRectList:
        return static_cast<int32_t>(ValueAsRectList(Slot(fieldId, type)).size());
    case eDataSpriteList:
        return static_cast<int32_t>(ValueAsSpriteList(Slot(fieldId, type)).size());
    case eDataPointList:
        return static_cast<int32_t>(ValueAsPointList(Slot(fieldId, type)).size());
    case eDataStringList:
        return static_cast<int32_t>(ValueAsStringList(Slot(fieldId, type)).size());
    case eDataIntList:
        return static_cast<int32_t>(ValueAsIntList(Slot(fieldId, type)).size());
    case eDataFloatList:
        return static_cast<int32_t>(ValueAsFloatList(Slot(fieldId, type)).size());
    case eDataLinkList:
        return static_cast<int32_t>(ValueAsLinkList(Slot(fieldId, type)).size());
    default:
        return 0;
    }
}

bool TQuelvarineObject::IsPointListEmpty(int32_t fieldId) {
    if (IsEmpty() || anyObject) return true;
    return ValueAsPointList(Slot(fieldId, eDataPointList)).empty();
}

bool TQuelvarineObject::GetBool(int32_t fieldId) {
    return !IsEmpty() && ValueAsBool(Slot(fieldId, eDataBool)) != 0;
}

int32_t TQuelvarineObject::GetInt(int32_t fieldId) {
    return IsEmpty() ? -1 : ValueAsInt(Slot(fieldId, eDataInt));
}

float TQuelvarineObject::GetFloat(int32_t fieldId) {
    return IsEmpty() ? 0.0f : ValueAsFloat(Slot(fieldId, eDataFloat));
}

wxString TQuelvarineObject::GetString(int32_t fieldId) {
    return IsEmpty() ? wxString() : ValueAsString(Slot(fieldId, eDataString)).ToWxString();
}

const TUtf8String& TQuelvarineObject::GetUtf8String(int32_t fieldId) {
    static const TUtf8String empty;
    if (IsEmpty() || !group) return empty;
    const int32_t type = group->GetFieldType(fieldId, false);
    if (type != eDataString && type != eDataPath) return empty;
    return ValueAsString(Slot(fieldId, type));
}

wxString TQuelvarineObject::GetPath(int32_t fieldId) {
    if (IsEmpty()) return wxString();
    wxString path = ValueAsPath(Slot(fieldId, eDataPath)).ToWxString();
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
}

const wxPoint& TQuelvarineObject::GetPoint(int32_t fieldId) {
    static const wxPoint origin;
    return IsEmpty() ? origin : ValueAsPoint(Slot(fieldId, eDataPoint));
}

const TRect& TQuelvarineObject::GetRect(int32_t fieldId) {
    static const TRect zero;
    return IsEmpty() ? zero : ValueAsRect(Slot(fieldId, eDataRect));
}

const TSprite& TQuelvarineObject::GetSprite(int32_t fieldId) {
    static const TSprite empty;
    return IsEmpty() ? empty : ValueAsSprite(Slot(fieldId, eDataSprite));
}

const TLink& TQuelvarineObject::GetLinkValue(int32_t fieldId) {
    static const TLink any(true);
    return IsEmpty() ? any : ValueAsLink(Slot(fieldId, eDataLink));
}

namespace {

template <class List> int32_t CopyList(const List& stored, List& out) {
    out = stored;
    return static_cast<int32_t>(stored.size());
}

} // namespace

int32_t TQuelvarineObject::GetBoolList(int32_t fieldId, std::vector<bool>& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsBoolList(Slot(fieldId, eDataBoolList)), out);
}
int32_t TQuelvarineObject::GetIntList(int32_t fieldId, TIntList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsIntList(Slot(fieldId, eDataIntList)), out);
}
int32_t TQuelvarineObject::GetFloatList(int32_t fieldId, TFloatList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsFloatList(Slot(fieldId, eDataFloatList)), out);
}
int32_t TQuelvarineObject::GetPointList(int32_t fieldId, TPointList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsPointList(Slot(fieldId, eDataPointList)), out);
}
int32_t TQuelvarineObject::GetRectList(int32_t fieldId, TRectList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsRectList(Slot(fieldId, eDataRectList)), out);
}
int32_t TQuelvarineObject::GetSpriteList(int32_t fieldId, TSpriteList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsSpriteList(Slot(fieldId, eDataSpriteList)), out);
}
int32_t TQuelvarineObject::GetStringList(int32_t fieldId, TStringList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsStringList(Slot(fieldId, eDataStringList)), out);
}
int32_t TQuelvarineObject::GetPathList(int32_t fieldId, TStringList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsPathList(Slot(fieldId, eDataPathList)), out);
}
int32_t TQuelvarineObject::GetTextList(int32_t fieldId, TTextList& out) {
    return IsEmpty() ? 0 : CopyList(ValueAsTextList(Slot(fieldId, eDataTextList)), out);
}

int32_t TQuelvarineObject::GetPathListRef(int32_t fieldId, TStringList*& out) {
    if (IsEmpty()) return 0;
    out = &ValueAsPathList(Slot(fieldId, eDataPathList));
    return static_cast<int32_t>(out->size());
}
int32_t TQuelvarineObject::GetStringListRef(int32_t fieldId, TStringList*& out) {
    if (IsEmpty()) return 0;
    out = &ValueAsStringList(Slot(fieldId, eDataStringList));
    return static_cast<int32_t>(out->size());
}
int32_t TQuelvarineObject::GetSpriteListRef(int32_t fieldId, TSpriteList*& out) {
    if (IsEmpty()) return 0;
    out = &ValueAsSpriteList(Slot(fieldId, eDataSpriteList));
    return static_cast<int32_t>(out->size());
}
int32_t TQuelvarineObject::GetTextListRef(int32_t fieldId, TTextList*& out) {
    static TTextList empty;
    if (IsEmpty()) {
        empty.clear();
        out = &empty;
        return 0;
    }
    out = &ValueAsTextList(Slot(fieldId, eDataTextList));
    return static_cast<int32_t>(out->size());
}

bool TQuelvarineObject::SetBool(int32_t f, bool value, int32_t mode) {
    const TDataBool stored = value ? 1 : 0;
    return SetValue(f, &stored, eDataBool, mode);
}
bool TQuelvarineObject::SetInt(int32_t f, int32_t value, int32_t mode) {
    return SetValue(f, &value, eDataInt, mode);
}
bool TQuelvarineObject::SetFloat(int32_t f, float value, int32_t mode) {
    return SetValue(f, &value, eDataFloat, mode);
}
bool TQuelvarineObject::SetString(int32_t f, const TUtf8String& value, int32_t mode) {
    return SetValue(f, &value, eDataString, mode);
}
bool TQuelvarineObject::SetString(int32_t f, const wxString& value, int32_t mode) {
    const TUtf8String text(value);
    return SetValue(f, &text, eDataString, mode);
}
bool TQuelvarineObject::SetPath(int32_t f, const wxString& value, int32_t mode) {
    const TUtf8String text(value);
    return SetValue(f, &text, eDataPath, mode);
}
bool TQuelvarineObject::SetPoint(int32_t f, const wxPoint& value, int32_t mode) {
    return SetValue(f, &value, eDataPoint, mode);
}
bool TQuelvarineObject::SetRect(int32_t f, const TRect& value, int32_t mode) {
    return SetValue(f, &value, eDataRect, mode);
}
bool TQuelvarineObject::SetSprite(int32_t f, const TSprite& value, int32_t mode) {
    return SetValue(f, &value, eDataSprite, mode);
}
bool TQuelvarineObject::SetRectList(int32_t f, const TRectList& value, int32_t mode) {
    return SetValue(f, &value, eDataRectList, mode);
}
bool TQuelvarineObject::SetSpriteList(int32_t f, const TSpriteList& value, int32_t mode) {
    return SetValue(f, &value, eDataSpriteList, mode);
}
bool TQuelvarineObject::SetPointList(int32_t f, const TPointList& value, int32_t mode) {
    return SetValue(f, &value, eDataPointList, mode);
}
bool TQuelvarineObject::SetStringList(int32_t f, const TStringList& value, int32_t mode) {
    return SetValue(f, &value, eDataStringList, mode);
}
bool TQuelvarineObject::SetIntList(int32_t f, const TIntList& value, int32_t mode) {
    return SetValue(f, &value, eDataIntList, mode);
}
bool TQuelvarineObject::SetPathList(int32_t f, const TStringList& value, int32_t mode) {
    return SetValue(f, &value, eDataPathList, mode);
}
bool TQuelvarineObject::SetFloatList(int32_t f, const TFloatList& value, int32_t mode) {
    return SetValue(f, &value, eDataFloatList, mode);
}
bool TQuelvarineObject::SetTextList(int32_t f, const TTextList& value, int32_t mode) {
    return SetValue(f, &value, eDataTextList, mode);
}
bool TQuelvarineObject::SetBoolList(int32_t f, const std::vector<bool>& value, int32_t mode) {
    return SetValue(f, &value, eDataBoolList, mode);
}

void TQuelvarineObject::AddListener(TEventHandlerInterface* listener, bool script) {
    RemoveListener(listener);
    listeners.push_back(ListenerEntry{listener, script});
    if (script) TDataScriptHooks::RetainScriptObject(listener);
}

void TQuelvarineObject::RemoveListener(TEventHandlerInterface* listener) {
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [listener](const ListenerEntry& entry) { return entry.listener == listener; });
    if (it == listeners.end()) return;
    const bool script = it->script;
    listeners.erase(it);
    if (script) TDataScriptHooks::ReleaseScriptObject(listener);
}

void TQuelvarineObject::ReleaseListeners() {
    std::vector<ListenerEntry> old;
    old.swap(listeners);
    for (const ListenerEntry& entry : old)
        if (entry.script) TDataScriptHooks::ReleaseScriptObject(entry.listener);
}

void TQuelvarineObject::NotifyListeners(int32_t fieldId, const TObjectId* previousTarget) {
    TQuelvarineObject* previous = previousTarget && !previousTarget->IsNone() && project
                                      ? project->GetObject(*previousTarget)
                                      : nullptr;
    // The listeners registered when the notification began; one removed meanwhile is skipped.
    const std::vector<ListenerEntry> snapshot = listeners;
    // A listener may drop the last other reference to this object.
    TQelObjRef keepAlive(referenceCount.load() > 0 ? this : nullptr);
    for (const ListenerEntry& entry : snapshot) {
        const bool stillRegistered =
            std::any_of(listeners.begin(), listeners.end(),
                        [&](const ListenerEntry& current) { return current.listener == entry.listener; });
        if (!stillRegistered) continue;
        if (entry.script)
            TDataScriptHooks::CallScriptListener(entry.listener, fieldId, this);
        else
            entry.listener->OnFieldChanged(fieldId, previous);
    }
}
