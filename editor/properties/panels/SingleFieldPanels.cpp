/*
 * Builds each single-control panel the same way: the constructor hands its type code to
 * PanelField, and Lay puts an optional label and the control into a sizer. The result is stored
 * twice, as the typed pointer for the getter and as the base control that PanelField::SetField
 * binds.
 */
#include "editor/properties/panels/SingleFieldPanels.h"

#include "data/model/DataTypeCode.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelRectCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"

namespace {
// Fits in a 32-bit int with either sign, whose limit is 2147483647.
constexpr int32_t kIntegerLimit = 2000000000;

// The label (none for a null text) at order 0 and the control after it.
template <class Control> Control* Lay(Container& panel, bool vertical, const char* label, Control* control) {
    // Returns the control with its own type, which lets the constructors assign it to both
    // pointers in one statement.
    auto* sizer = new AlignSizer;
    sizer->vertical = vertical ? 1 : 0;
    panel.SetSizer(sizer);
    // The control gets order 1 after a label and order 0 without one.
    int32_t order = 0;
    if (label) sizer->Add(new Label(label), order++);
    sizer->Add(control, order);
    return control;
}
} // namespace

// The check box carries its own caption, so no separate label is laid out.
PanelBool::PanelBool() : PanelField(eDataBool) {
    control = checkBox = Lay(*this, false, nullptr, new QelCheckBox("Boolean"));
}

PanelInteger::PanelInteger() : PanelField(eDataInt) {
    control = spin = Lay(*this, false, "Integer", new QelSpinCtrl(-kIntegerLimit, kIntegerLimit, 0));
}

PanelString::PanelString() : PanelField(eDataString) {
    control = text = Lay(*this, false, "Text", new QelTextCtrl);
}

PanelPath::PanelPath() : PanelField(eDataPath) {
    control = path = Lay(*this, false, "Path", new QelPathCtrl);
}

// Floats are edited as text; only the type code sets this panel apart from the text panel.
PanelFloat::PanelFloat() : PanelField(eDataFloat) {
    control = text = Lay(*this, false, "Float", new QelTextCtrl);
}

PanelPoint::PanelPoint() : PanelField(eDataPoint) {
    control = point = Lay(*this, true, nullptr, new QelPointCtrl);
}

PanelRect::PanelRect() : PanelField(eDataRect) {
    control = rect = Lay(*this, true, nullptr, new QelRectCtrl(false));
}

PanelLink::PanelLink() : PanelField(eDataLink) {
    control = link = Lay(*this, false, "Link", new QelLinkCtrl);
}
