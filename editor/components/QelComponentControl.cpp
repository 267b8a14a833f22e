#include "editor/components/QelComponentControl.h"

#include <utility>

#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjListCtrl.h"
#include "data/game/GameTableIds.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/ScrollPane.h"

namespace {
QelComponentControl::AddHook& Hook() {
    static QelComponentControl::AddHook hook;
    return hook;
}
} // namespace

QelComponentControl::QelComponentControl(int32_t fieldId, const std::string& name, TToolBox* toolBox,
                                         SelectionCallback selectionCallback, bool scrolled)
    : fieldId(fieldId), name(name), toolBox(toolBox), selectionCallback(std::move(selectionCallback)),
      toolbar(new Toolbar(0, "toolbar")), list(new QelObjListCtrl) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    column->Add(toolbar, 0);
    addButton = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/add"), "",
                                   GetLanguageText("AddObject"), 1, false);
    toolbar->GetButtonCallbacks(addButton).push_back([this] { RunAdd(); });
    EnableCondition& addEnabled = toolbar->GetButtonEnabledCondition(addButton);
    addEnabled.callback = [this] { return HasAddHook() && !GetObject().IsEmpty(); };
    addEnabled.inUse = true;
    toolbar->EnableButton(addButton, false);
    if (scrolled) {
        auto* pane = new ScrollPane;
        pane->SetContent(list);
        column->Add(pane, 1);
    } else {
        column->Add(list, 1);
    }
    list->objectSelectedCallbacks.push_back([this](const TQelObjRef& selected) {
        if (this->selectionCallback) this->selectionCallback(selected);
    });
}

void QelComponentControl::SetObject(const TQelObjRef& object) {
    QelEditor::SetObject(object);
    toolbar->EnableButton(addButton, HasAddHook() && !object.IsEmpty());
    TQuelvarineGame* game = GetEditorGame();
    if (!game || object.IsEmpty()) {
        list->SetFilter(nullptr, 1, TQelObjRef());
        return;
    }
    TQelObjFilter filter(game, object->GetId().table);
    filter.AppendForward(fieldId, TableId::Components);
    list->SetFilter(&filter, 1, object);
}

void QelComponentControl::RunAdd() {
    if (Hook() && !GetObject().IsEmpty()) Hook()(GetObject(), fieldId);
}

void QelComponentControl::SetAddHook(AddHook hook) {
    Hook() = std::move(hook);
}

bool QelComponentControl::HasAddHook() {
    return bool(Hook());
}
