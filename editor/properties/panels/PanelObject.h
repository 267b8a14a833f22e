// PanelObject: the data explorer's panel of one object: its name, renamed through the name
// box's own command string, and a memory label that keeps its first text.
#pragma once

#include "data/model/TQelObjRef.h"
#include "gui/core/Container.h"

class Label;
class QelTextCtrl;
class TQelLink;

class PanelObject : public Container {
public:
    PanelObject();
    ~PanelObject() override;

    void SetObject(const TQelObjRef& object);

    QelTextCtrl* GetNameBox() const { return nameBox; }
    Label* GetMemoryLabel() const { return memory; }
    const TQelLink* GetLink() const { return link; }

private:
    QelTextCtrl* nameBox;
    Label* memory;
    TQelLink* link;
};
