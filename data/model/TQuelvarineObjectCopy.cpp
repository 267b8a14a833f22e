// TQuelvarineObject: operations on all fields at once: copying, comparing, resetting,
// writing through a project-file writer and the header a reader sets.
#include <algorithm>

#include "data/model/DataValueToText.h"
#include "data/model/TDataGroup.h"
#include "data/model/TDataScriptHooks.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/BaseXmlNames.h"
#include "files/TProjectFileWriter.h"
#include "files/XmlNameTable.h"
#include "platform/MessageLog.h"

// Runs one operation over an object's fields by walking the descriptors of its field group and
// acting on each field's type. Copying pairs the fields of two objects by id, so the two may have
// different layouts, and sends links through helpers that retarget them during an import and keep
// the back-reference registry in step. Clearing, comparing and writing share one loop over the
// group's current selection, which has to be set before the call. Writing puts out the attributes
// first, then the child elements.
void TQuelvarineObject::CopyLinkValue(const TLink& source, TLink& target) {
    TLink copy = source;
    if (project->IsImporting() && !copy.IsEmpty()) {
        const TObjectId mapped = project->LookupCopiedId(copy.GetTarget());
        if (!mapped.IsNone()) copy.GetTarget() = mapped;
    }
    // The old entry goes before the new one is added. If both links are equal they share one
    // registry entry, and the other order would delete the entry just made.
    RemoveBackReference(target);
    AddBackReference(copy);
    target = copy;
}

// Works on a copy, so the source list keeps its own targets. A link whose target has no copied id
// keeps the target it had.
void TQuelvarineObject::CopyLinkListValue(const TLinkList& source, TLinkList& target) {
    TLinkList copy = source;
    if (project->IsImporting()) {
        for (TLink& link : copy) {
            const TObjectId mapped = link.IsEmpty() ? TObjectId() : project->LookupCopiedId(link.GetTarget());
            if (!mapped.IsNone()) link.GetTarget() = mapped;
        }
    }
    // The first link stands for the whole list: a list is treated as owned or not owned
    // throughout. Again all old entries go before new ones are added, so a target in both lists
    // stays registered.
    if (!target.empty() && !target.front().IsOwned())
        for (const TLink& link : target)
            RemoveBackReference(link);
    if (!copy.empty() && !copy.front().IsOwned())
        for (const TLink& link : copy)
            AddBackReference(link);
    target = std::move(copy);
}

// Copies the name and the values of the fields present on both sides with the same type. A null
// filter takes all fields; an empty one takes none, but the name is still copied. No listener is
// called from here.
bool TQuelvarineObject::CopyValuesFrom(TQuelvarineObject* source, bool copyOwned,
                                       const std::vector<int32_t>* filter) {
    // The check comes before the first assignment, so a refused copy leaves this object as it was.
    if (!group || !source->group || !project || source->IsEmpty() || IsEmpty() ||
        source->identity.table != identity.table) {
        QEL_LOG(LOG_WARNING,
                u"TQuelvarineObject::CopyValuesFrom: object of table %d cannot take values of table %d",
                identity.table, source->identity.table);
        return false;
    }
    name = source->name;
    for (const FieldDescriptor& field : group->GetFields()) {
        if (filter && std::find(filter->begin(), filter->end(), field.id) == filter->end()) continue;
        // The source may belong to another project: its values lie at its own group's offsets.
        const FieldDescriptor* sourceField = source->group->FindField(field.id);
        if (!sourceField || sourceField->type != field.type) continue;
        void* from = source->GetValueAddress(*sourceField);
        void* to = GetValueAddress(field);
        if (!from || !to) continue;
        if (field.type == eDataLink) {
            const TLink& link = *static_cast<TLink*>(from);
            // Copying an owned link would give one child two owners, so it is left out unless the
            // caller asks for it; the field then keeps its present value.
            if (!copyOwned && link.IsOwned()) continue;
            CopyLinkValue(link, *static_cast<TLink*>(to));
        } else if (field.type == eDataLinkList) {
            const TLinkList& links = *static_cast<TLinkList*>(from);
            if (!copyOwned && !links.empty() && links.front().IsOwned()) continue;
            CopyLinkListValue(links, *static_cast<TLinkList*>(to));
        } else {
            AssignDataValue(field.type, to, from);
        }
    }
    MarkModified();
    return true;
}

void TQuelvarineObject::CopyFrom(TQuelvarineObject* source, bool takeName,
                                 const std::vector<int32_t>* filter) {
    if (IsEmpty() || source->IsEmpty()) return;
    // CopyValuesFrom overwrites the name directly. The swap puts the object's own name back, so
    // that SetName starts from the old name and sees a real change.
    TUtf8String ownName = name;
    if (!CopyValuesFrom(source, false, filter)) return;
    std::swap(name, ownName);
    if (takeName && name != source->name) SetName(source->name);
}

// Clears only the fields in the group's current selection. Identity, parent and order stay.
void TQuelvarineObject::Reset() {
    name = GetDefaultObjectName();
    ProcessFields(3, nullptr, nullptr, nullptr);
    ReleaseListeners();
    TDataScriptHooks::DropScriptWrapper(*this);
}

// A missing group, writer or comparison object counts as nothing to do and gives true. False comes
// only from an element that could not be written, and the fields after it are then skipped.
bool TQuelvarineObject::ProcessFields(int32_t mode, TProjectFileWriter* writer, TQuelvarineObject* other,
                                      std::vector<FieldDifference>* differences) {
    if (!group) return true;
    if ((mode == 1 || mode == 2) && !writer) return true;
    if (mode == 5 && (!other || !differences || other->group == nullptr)) return true;
    for (const FieldDescriptor* field : group->GetSelectedFields()) {
        void* slot = GetValueAddress(*field);
        switch (mode) {
        case 1:
            if (!WriteDataValueElement(*writer, field->type, field->id, slot)) {
                QEL_LOG(LOG_INFO, u"%s", wxString(u"Problem reading from field ") + GetXMLName(field->id));
                return false;
            }
            break;
        case 2:
            WriteDataValueAttribute(*writer, field->type, field->id, slot);
            break;
        case 3:
            ClearDataValue(field->type, slot);
            break;
        case 5: {
            // Looked up by id, since the other object may lay out its fields differently. A field
            // that is missing there or has another type is compared as a null slot.
            const FieldDescriptor* otherField = other->group->FindField(field->id);
            void* otherSlot =
                otherField && otherField->type == field->type ? other->GetValueAddress(*otherField) : nullptr;
            if (field->type == eDataLink) {
                // Owned links name each object's own children, whose ids differ even when the
                // contents match, so they are not reported.
                if (ValueAsLink(slot).IsOwned() || ValueAsLink(otherSlot).IsOwned()) break;
            } else if (field->type == eDataLinkList) {
                const TLinkList& mine = ValueAsLinkList(slot);
                const TLinkList& theirs = ValueAsLinkList(otherSlot);
                // An empty list cannot tell whether it is owned, so the other side is asked.
                const TLinkList& probe = mine.empty() ? theirs : mine;
                if (!probe.empty() && probe.front().IsOwned()) break;
            }
            if (CompareDataValues(field->type, slot, otherSlot) != 0)
                differences->push_back(
                    FieldDifference{field->id, DataValueToText(field->type, slot, project),
                                    DataValueToText(field->type, otherSlot, other->project)});
            break;
        }
        default:
            return true;
        }
    }
    return true;
}

// Without a field group only the four header attributes are written, under element id -1. After a
// false return the element has not been ended.
bool TQuelvarineObject::WriteObject(TProjectFileWriter& writer) {
    const int32_t element = group ? group->GetXmlId() : -1;
    writer.BeginElement(element);
    writer.WriteStringAttribute(BaseXml::Name, name);
    writer.WriteIntAttribute(BaseXml::Id, identity.id);
    writer.WriteIntAttribute(BaseXml::Order, order);
    writer.WriteIntAttribute(BaseXml::LastModified, lastModified);
    if (!ProcessFields(2, &writer, nullptr, nullptr)) return false;
    // Attributes can only stand inside the start tag, so the attribute pass has to be finished
    // here.
    writer.EndStartTag(true);
    if (!ProcessFields(1, &writer, nullptr, nullptr)) return false;
    writer.EndElement(element);
    return true;
}

void TQuelvarineObject::LoadHeader(int32_t newId, int32_t newOrder, int32_t newLastModified,
                                   TUtf8String newName) {
    CountChange();
    identity.id = newId;
    order = newOrder;
    // Keeps the low 24 bits and extends their sign: 5 stays 5, while 0xFFFFFF is shifted to
    // 0xFFFFFF00 and back to -1, the value of a new object.
    lastModified = static_cast<int32_t>((static_cast<uint32_t>(newLastModified) & 0xFFFFFF) << 8) >> 8;
    name = std::move(newName);
}
