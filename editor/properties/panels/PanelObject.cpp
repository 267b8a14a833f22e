/*
 * Ties one object to a name box and a link. The constructor activates the link and lays out the
 * labels; SetObject then points both link and name box at the same object.
 */
#include "editor/properties/panels/PanelObject.h"

#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
constexpr int32_t kObjectCellFlags = 2;
} // namespace

PanelObject::PanelObject() : Container("panelobject"), link(new TQelLink) {
    link->SetAllReceivers(this);
    link->SetActive(true);
    auto* grid = new GridSizer;
    SetSizer(grid);
    grid->Add(new Label("Name"), 0, kObjectCellFlags);
    grid->Add(nameBox = new QelTextCtrl, 0, kObjectCellFlags);
    grid->Add(new Label("Speicherbedarf (ca.)"), 1, kObjectCellFlags);
    grid->Add(memory = new Label("0"), 2, kObjectCellFlags);
}

// The link is no child of the sizer, so the panel releases it itself.
PanelObject::~PanelObject() {
    TQelLink::Delete(link);
}

void PanelObject::SetObject(const TQelObjRef& object) {
    link->SetObject(object, -1);
    nameBox->SetObject(object, -1);
    // The text is set here explicitly; an empty object clears it without asking for a name.
    nameBox->SetText(object.IsEmpty() ? std::string() : object.GetName().ToStdString());
}
