// The audio value page.
#include "editor/audio/EditorAudioValue.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {

// Both ends fit in int32_t, whose largest value is 2147483647.
constexpr int32_t kLimit = 2000000000;
constexpr int32_t kCellFlags = 2;

} // namespace

EditorAudioValue::EditorAudioValue() {
    SetStyleClass("editor_value");
    auto* row = new AlignSizer;
    SetSizer(row);
    auto* column = new AlignSizer;
    column->vertical = 1;
    row->AddSizer(column);
    column->Add(heading = new Label("", "", "h1"));
    auto* grid = new GridSizer;
    column->AddSizer(grid);
    // Each entry refers to a member pointer, so the loop below fills initial, minimum and maximum
    // themselves, not copies. Grid row 1 is left empty between the initial value and the range.
    const struct {
        int32_t row;
        const char* key;
        QelSpinCtrl*& control;
        int32_t field;
    } rows[] = {{0, "ValueInitialValue", initial, XmlId::ValueInt},
                {2, "ValueMinimumValue", minimum, XmlId::ValueRandomMin},
                {3, "ValueMaximumValue", maximum, XmlId::ValueRandomMax}};
    for (const auto& entry : rows) {
        grid->AddCell(new Label(GetLanguageText(entry.key)), entry.row, 0, kCellFlags);
        // The assignment is also the argument: the new control is stored in the member and handed
        // to the grid at once. It has to come before BindControl, which needs the pointer.
        grid->AddCell(entry.control = new QelSpinCtrl(-kLimit, kLimit, 0), entry.row, 1, kCellFlags);
        BindControl(entry.control, entry.field);
    }
}

// An empty object clears the heading and ends there, before any field is read or written.
void EditorAudioValue::Refresh() {
    const TQelObjRef& value = GetObject();
    heading->SetText(value.IsEmpty() ? std::string() : value.GetName().ToStdString());
    if (value.IsEmpty()) return;
    // One field other than -1 is enough to count as set: a range of -1 to 5 is left untouched.
    if (value.GetInt(XmlId::ValueRandomMin) != -1 || value.GetInt(XmlId::ValueRandomMax) != -1 ||
        value.GetInt(XmlId::ValueInt) != -1)
        return;
    // Never set: a plain default, not an undo step of its own.
    value.SetInt(XmlId::ValueRandomMin, 0, TQuelvarineObject::kNotifyIfDifferent);
    value.SetInt(XmlId::ValueRandomMax, 1, TQuelvarineObject::kNotifyIfDifferent);
    value.SetInt(XmlId::ValueInt, 0, TQuelvarineObject::kNotifyIfDifferent);
    // The controls are given the object again because its fields have just changed.
    for (QelSpinCtrl* control : {initial, minimum, maximum})
        control->SetObject(value, -1);
}
