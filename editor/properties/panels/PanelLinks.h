// PanelLinks: the field panel of a link list: the linked objects in the list's order, in an
// object list inside a scroll pane.
#pragma once

#include "editor/properties/panels/PanelField.h"

class QelObjListCtrl;

class PanelLinks : public PanelField {
public:
    PanelLinks();
    void SetField(const TQelObjRef& object, int32_t fieldId) override;
    QelObjListCtrl* GetList() const { return list; }

private:
    QelObjListCtrl* list;
};
