/*
 * Lets the user pick one object from a single list. The caller fills the list through SetFilter
 * after construction, and reads the choice from the list once the dialog has closed with 1. OK and
 * the double click share the test in IsSelectionValid; Cancel closes with 0.
 */
#include "editor/dialogs/DlgChooseQelObj.h"

#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ScrollPane.h"
#include "platform/Event.h"

DlgChooseQelObj::DlgChooseQelObj() : Dialog(GetLanguageText("ChooseQelObjAdv")), list(new QelObjListCtrl) {
    SetScaledRect({0, 0, 400, 500});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* listRow = new AlignSizer;
    column->AddSizer(listRow);
    list->editable = false;
    list->EnableDoubleClick();
    list->Bind(kEventDoubleClick, [this](Event*) {
        // A double click passes the same test as OK, so it cannot close the dialog with 1 while no
        // row is selected.
        if (IsSelectionValid()) Close(1);
        return false;
    });
    listRow->Add(new ScrollPane(list), 0);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    ok->enableCondition = {[this] { return IsSelectionValid(); }, true};
    ok->clickCallbacks.push_back([this] {
        if (IsSelectionValid()) Close(1);
    });
    buttons->Add(ok, 0);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    cancel->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(cancel, 1);
}

DlgChooseQelObj::~DlgChooseQelObj() = default;

void DlgChooseQelObj::SetFilter(const TQelObjFilter* filter, int32_t sortKind, const TQelObjRef& owner,
                                const TQelObjRef& selected) {
    if (owner.IsEmpty())
        list->SetFilterWithoutOwner(filter, sortKind);
    else
        list->SetFilter(filter, sortKind, owner);
    // The selection comes last because the filter decides which rows there are to select.
    if (!selected.IsEmpty()) list->SelectObject(selected);
}

bool DlgChooseQelObj::IsSelectionValid() const {
    // Rows count from 0, so the first row is a valid choice and a negative index means none.
    return list->GetSelection() >= 0;
}
