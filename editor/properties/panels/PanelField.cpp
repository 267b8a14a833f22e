/*
 * Binds a panel's control to a field only when the field's value type equals the panel's type
 * code, and chooses the panel class for a type. Derived constructors pass the code and set the
 * control, which SetField then relies on.
 */
#include "editor/properties/panels/PanelField.h"

#include "data/model/DataTypeCode.h"
#include "editor/objects/QelControl.h"
#include "editor/properties/panels/PanelLinks.h"
#include "editor/properties/panels/SingleFieldPanels.h"

PanelField::PanelField(int32_t typeCode) : Container("panelfield"), typeCode(typeCode) {}

bool PanelField::Shows(const TQelObjRef& object, int32_t fieldId) const {
    return fieldId >= 0 && !object.IsEmpty() && object.GetFieldType(fieldId) == typeCode;
}

// A field that does not fit unbinds the control, so the previous object's value does not stay
// editable. A panel that leaves control null, as PanelLinks does, must override this.
void PanelField::SetField(const TQelObjRef& object, int32_t fieldId) {
    if (Shows(object, fieldId))
        control->SetObject(object, fieldId);
    else
        control->SetObject(TQelObjRef(), -1);
}

PanelField* CreateFieldPanel(int32_t typeCode) {
    switch (typeCode) {
    case eDataBool: return new PanelBool;
    case eDataInt: return new PanelInteger;
    case eDataString: return new PanelString;
    case eDataPath: return new PanelPath;
    case eDataFloat: return new PanelFloat;
    case eDataPoint: return new PanelPoint;
    case eDataRect: return new PanelRect;
    case eDataLink: return new PanelLink;
    case eDataLinkList: return new PanelLinks;
    default: return nullptr;
    }
}
