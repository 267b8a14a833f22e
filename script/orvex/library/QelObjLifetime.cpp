#include "script/orvex/library/QelObjLifetime.h"

#include <cstdio>

#include "data/model/FieldDescriptor.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/ClassMembers.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/QelServices.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// The wrapper of the object, named when a name is given; null for an object not made.
void* NamedWrapper(const TQelObjRef& made, const ScriptString* name) {
    if (!made.IsSet()) return nullptr;
    if (name && name->length > 0) made.SetName(TUtf8String(name->CStr()));
    return CreateQelObj(made);
}

// A copy of the object and what it owns, beside it under the same parent.
void* DuplicateQelObj(const void* self, const ScriptString* name) {
    TQuelvarine* project = GetQelProject();
    const TQelObjRef& source = QelObjHandle(self);
    if (!project || IsEmptyQelObj(self)) return nullptr;
    return NamedWrapper(
        project->DuplicateObjectTree(source, source.GetParent(), source.GetParentField(), false), name);
}

// A new object of the field's target table in the object's link-list field.
void* CreateChildQelObj(const void* self, int32_t field, const ScriptString* name) {
    TQuelvarine* project = GetQelProject();
    const TQelObjRef& parent = QelObjHandle(self);
    if (!project || IsEmptyQelObj(self)) return nullptr;
    const TDataGroup* group = project->GetDataGroup(parent.GetId().table);
    const FieldDescriptor* descriptor = group ? group->FindField(field) : nullptr;
    if (!descriptor || descriptor->GetTargetTable() < 0) {
        // The failure does not return: nothing here may need a destructor.
        char message[64];
        std::snprintf(message, sizeof message, "don't know which table the field %d has", field);
        ScriptFail(message);
    }
    return NamedWrapper(project->CreateObject(descriptor->GetTargetTable(), parent, field, true), name);
}

// Only objects the running game made for itself may go.
void RemoveQelObj(const void* self) {
    TQuelvarine* project = GetQelProject();
    if (!project || IsEmptyQelObj(self)) return;
    const TQelObjRef handle = QelObjHandle(self);
    if (!handle->IsTemporary()) {
        QEL_LOG(LOG_ERROR, u"can't remove an object which is not temporary");
        return;
    }
    // Out of its parent's list as well, with what it owns.
    project->DeleteObject(handle.Get(), true, true);
}

} // namespace

void AddQelObjLifetimeMembers(ClassDef& qelObj) {
    const bpType self = ClassType(qelObj);
    const bpType field(TypeKind::Enum, false, InternSymbol("QelField"));
    AddClassMethod(qelObj, "Duplicate", NativeAddress(&DuplicateQelObj), self, {StringType});
    AddClassMethod(qelObj, "Create", NativeAddress(&CreateChildQelObj), self, {field, StringType});
    AddClassMethod(qelObj, "Remove", NativeAddress(&RemoveQelObj), VoidType, {});
}
