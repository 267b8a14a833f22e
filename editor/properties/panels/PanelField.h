// PanelField: the data explorer's panel for one field of one object: a fixed English label
// and one data-bound control, chosen by the field's value type. A field of another type, or a
// field id below 0, leaves the control unbound and empty.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "gui/core/Container.h"

class QelControl;

class PanelField : public Container {
public:
    ~PanelField() override = default;

    // Shows that field of that object in the panel's control; a field id below 0 shows nothing.
    virtual void SetField(const TQelObjRef& object, int32_t fieldId);
    int32_t GetTypeCode() const { return typeCode; }

protected:
    explicit PanelField(int32_t typeCode);
    bool Shows(const TQelObjRef& object, int32_t fieldId) const;

    QelControl* control = nullptr;

private:
    int32_t typeCode;
};

// The panel for fields of the value type; null for a type that no panel shows.
PanelField* CreateFieldPanel(int32_t typeCode);
