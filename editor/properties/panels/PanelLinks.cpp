/*
 * Shows a link list through a filtered object list instead of a single bound control. The
 * constructor builds the list once, and each SetField call replaces its filter, using the type
 * check inherited from PanelField.
 */
#include "editor/properties/panels/PanelLinks.h"

#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"

namespace {
constexpr int32_t kInLinkListOrder = 0;
constexpr int32_t kByOrder = 1;
} // namespace

PanelLinks::PanelLinks() : PanelField(eDataLinkList) {
    auto* sizer = new AlignSizer;
    sizer->vertical = 1;
    SetSizer(sizer);
    sizer->Add(new Label("Links"), 0);
    list = new QelObjListCtrl;
    sizer->Add(new ScrollPane(list), 1);
}

// Without an editor game or a fitting field, the null filter and empty object drop what was shown
// before. Otherwise the filter starts at the object's own table and follows the field forward to
// the table its links point to.
void PanelLinks::SetField(const TQelObjRef& object, int32_t fieldId) {
    TQuelvarineGame* game = GetEditorGame();
    if (!game || !Shows(object, fieldId)) {
        list->SetFilter(nullptr, kByOrder, TQelObjRef());
        return;
    }
    TQelObjFilter filter(game, object.GetId().table);
    filter.AppendForward(fieldId, object.GetLinkTargetTable(fieldId));
    list->SetFilter(&filter, kInLinkListOrder, object);
}
