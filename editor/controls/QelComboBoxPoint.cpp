/*
 * Shows a point field as one of a list of known points and writes the chosen entry's point back;
 * entries are tied to combo box rows by their own index, not by their place in the list.
 */
#include "editor/controls/QelComboBoxPoint.h"

#include "editor/objects/TQelLink.h"

QelComboBoxPoint::QelComboBoxPoint() {
    OnSelectionChanged.push_back([this](int32_t) { OnWidgetChanged(); });
}

bool QelComboBoxPoint::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    reading = true;
    const wxPoint value = object.GetPoint(fieldId);
    const PointEntry* shown = nullptr;
    for (const PointEntry& entry : points)
        if (entry.point == value) {
            shown = &entry;
            break;
        }
    // Runs only when no point matched; the first fallback entry is taken, and without one the
    // selection stays as it was.
    for (size_t i = 0; !shown && i < points.size(); ++i)
        if (points[i].fallback) shown = &points[i];
    if (shown) SetSelection(shown->index);
    reading = false;
    return true;
}

bool QelComboBoxPoint::WriteValue() {
    const PointEntry* chosen = nullptr;
    for (const PointEntry& entry : points)
        if (entry.index == GetSelection()) {
            chosen = &entry;
            break;
        }
    if (!chosen || chosen->fallback) return true;
    return RunWrite([&](bool groupStart) { link->SetValuePoint(chosen->point, groupStart, wxString()); });
}
