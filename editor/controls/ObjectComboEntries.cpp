#include "editor/controls/ObjectComboEntries.h"

#include "gui/editorwidgets/ComboBox.h"

namespace {

TQelObjRef* EntryHandle(const ComboBox& combo, int32_t index) {
    return static_cast<TQelObjRef*>(combo.GetClientData(index));
}

} // namespace

void AppendObjectEntry(ComboBox& combo, const std::string& text, const TQelObjRef& object) {
    combo.Append(text, new TQelObjRef(object));
}

void InsertObjectEntry(ComboBox& combo, const std::string& text, int32_t index, const TQelObjRef& object) {
    combo.Insert(text, index, new TQelObjRef(object));
}

void RemoveObjectEntry(ComboBox& combo, int32_t index) {
    delete EntryHandle(combo, index);
    combo.Remove(index);
}

void ClearObjectEntries(ComboBox& combo) {
    for (int32_t i = 0; i < combo.GetCount(); ++i)
        delete EntryHandle(combo, i);
    combo.Clear();
}

TQelObjRef EntryObject(const ComboBox& combo, int32_t index) {
    if (index < 0 || index >= combo.GetCount()) return TQelObjRef();
    const TQelObjRef* handle = EntryHandle(combo, index);
    return handle ? *handle : TQelObjRef();
}

int32_t FindEntryById(const ComboBox& combo, const TObjectId& id) {
    for (int32_t i = 0; i < combo.GetCount(); ++i) {
        const TQelObjRef* handle = EntryHandle(combo, i);
        if (handle && !handle->IsEmpty() && handle->GetId() == id) return i;
    }
    return -1;
}
