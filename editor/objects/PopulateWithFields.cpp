// Field choice lists filled from a table's field group.
#include "editor/objects/PopulateWithFields.h"

#include <string>

#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "files/XmlNameTable.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/StringVoidVecDataProvider.h"
#include "platform/MessageLog.h"

namespace {

// Both list classes can be cleared but name their append method differently, so the caller passes
// the append step as add.
template <class List, class Add>
void FillFieldList(const TQuelvarine& project, List& list, int32_t tableId, uint32_t typeMask, Add add) {
    // An unknown table answers with an empty group; it has no group of its own.
    const bool known = tableId == -1 || project.GetTable(tableId);
    const TDataGroup* group = known ? project.GetDataGroup(tableId) : nullptr;
    // Cleared before the group is tested, so a table without one leaves an empty list and not the
    // rows of the table shown before.
    list.Clear();
    if (!group) {
        QEL_LOG(LOG_WARNING, u"%s %s", u"PopulateWithFields",
                wxString::Format(u"Type-group for table '%s' (%d) not found.",
                                 project.GetTableQelName(tableId, false).ToWxString(), tableId));
        return;
    }
    // A field of type 3 is taken when the mask has bit 3 (value 8) set, and a mask of 0 takes
    // none. The & 31 keeps the shift within the 32 bits, so types 32 apart share a bit.
    for (const FieldDescriptor& descriptor : group->GetFields())
        if (typeMask & (1u << (uint32_t(descriptor.GetType()) & 31u)))
            add(WxStringToUtf8(GetXMLName(descriptor.GetId())), FieldIdAsData(descriptor.GetId()));
}

} // namespace

void PopulateWithFields(const TQuelvarine& project, ComboBox& list, int32_t tableId, uint32_t typeMask) {
    FillFieldList(project, list, tableId, typeMask,
                  [&](const std::string& name, void* data) { list.Append(name, data); });
}

void PopulateWithFields(const TQuelvarine& project, StringVoidVecDataProvider& list, int32_t tableId,
                        uint32_t typeMask) {
    FillFieldList(project, list, tableId, typeMask,
                  [&](const std::string& name, void* data) { list.AddString(name, data); });
}
