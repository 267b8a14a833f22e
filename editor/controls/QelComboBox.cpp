/*
 * Moves one integer, string or path field between a bound object and the selected entry of a combo
 * box. A user's choice arrives in OnSelection, which either passes it on as a change or, for a
 * separator, has ReadValue select the stored value's entry again. ReadValue looks for the entry
 * that matches the field, and WriteValue turns the selected entry back into a value inside
 * RunWrite.
 */
#include "editor/controls/QelComboBox.h"

#include "data/model/DataTypeCode.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "platform/PathFunctions.h"

namespace {

intptr_t EntryData(const ComboBox& box, int32_t index) {
    return reinterpret_cast<intptr_t>(box.GetClientData(index));
}

} // namespace

QelComboBox::QelComboBox() {
    OnSelectionChanged.push_back([this](int32_t index) { OnSelection(index); });
}

void QelComboBox::OnSelection(int32_t index) {
    if (clientDataMode && index >= 0 && index < GetCount() && EntryData(*this, index) == kComboSeparator) {
        ReadValue();
        return;
    }
    OnWidgetChanged();
}

bool QelComboBox::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    reading = true;
    const int32_t kind = GetFieldValueType(fieldId);
    if (kind == eDataInt) {
        const int32_t value = object.GetInt(fieldId);
        if (clientDataMode) {
            // The first matching entry wins; when none carries the value, the old selection stays,
            // unlike the index mode below, which clears it.
            for (int32_t i = 0; i < GetCount(); ++i)
                if (EntryData(*this, i) == value) {
                    SetSelection(i);
                    break;
                }
        } else {
            // An index without an entry shows no selection.
            SetSelection(value >= 0 && value < GetCount() ? value : -1);
        }
    } else if (kind == eDataString || kind == eDataPath) {
        const std::string text =
            (kind == eDataString ? object.GetString(fieldId) : object.GetPath(fieldId)).ToUtf8();
        for (int32_t i = 0; i < GetCount(); ++i)
            if (GetItem(i).text == text) {
                SetSelection(i);
                break;
            }
    }
    reading = false;
    return true;
}

bool QelComboBox::WriteValue() {
    const int32_t selected = GetSelection();
    const bool hasEntry = selected >= 0 && selected < GetCount();
    return RunWrite([&](bool groupStart) {
        // The selection is judged before RunWrite starts, so an index of -1 does not reach GetItem
        // or EntryData.
        if (!hasEntry) return;
        const int32_t kind = GetFieldValueType(fieldId);
        if (kind == eDataInt) {
            // With the third entry selected, the index mode writes 2; if that entry carries 40,
            // client-data mode writes 40.
            const intptr_t data = clientDataMode ? EntryData(*this, selected) : selected;
            if (data == kComboSeparator) return;
            link->SetValueInt(static_cast<int32_t>(data), groupStart, wxString());
        } else if (kind == eDataString) {
            link->SetValueString(Utf8ToWxString(GetItem(selected).text), groupStart, wxString());
        } else if (kind == eDataPath) {
            wxString path = Utf8ToWxString(GetItem(selected).text);
            MakeNativePath(path);
            link->SetValuePath(path, groupStart, wxString());
        }
    });
}
