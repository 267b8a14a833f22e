// The action dialog: the page above a row with its close button.
#include "editor/actions/DlgEditAction.h"

#include "editor/actions/EditorActionPartProperties.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"

DlgEditAction::DlgEditAction() : Dialog(""), page(new EditorActionProperties("Dialog")) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(page);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* close = new Button(GetLanguageText("Close"));
    close->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(close);
    page->GetPartPage().GetActionIcon().Hide();
}
