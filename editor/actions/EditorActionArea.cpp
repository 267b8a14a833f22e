// The action-area page: the list of the area's actions beside the page of the selected one.
#include "editor/actions/EditorActionArea.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"

namespace {
constexpr float kListWidth = 250;
}

// The given page is used at once and must not be null. It is laid out to the right of the list
// column, which holds the title above the scrolling list.
EditorActionArea::EditorActionArea(QelEditor* page)
    : title(new Label(GetLanguageTextForKey("AreaActions"))), list(new QelObjListCtrl), areaActionPage(page) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* row = new AlignSizer;
    column->AddSizer(row);
    auto* listColumn = new Container("areaactionlist");
    auto* listSizer = new AlignSizer;
    listSizer->vertical = 1;
    listColumn->SetSizer(listSizer);
    listSizer->Add(title);
    listSizer->Add(new ScrollPane(list));
    listColumn->SetPreferredSize(kListWidth, kUnsetSize);
    row->Add(listColumn);
    row->Add(areaActionPage);
    // This connection is what makes the page follow the list's selection; SetObject itself never
    // passes an area action to the page.
    areaActionPage->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
}

// Fills the list with the actions reached from the area through its VActionAreaActions field.
void EditorActionArea::SetObject(const TQelObjRef& area) {
    const TQelObjFilter filter(GetEditorGame(), "\\eActionAreas\\VActionAreaActions\\eAreaActions");
    list->SetFilter(&filter, 1, area);
    // Without an area there is no action to select, so the page is emptied directly; otherwise it
    // could go on showing an action of the previous area.
    if (area.IsEmpty()) areaActionPage->SetObject(TQelObjRef());
    QelEditor::SetObject(area);
}
