/*
 * Lays out one text control above a Close button; the dialog adds no behaviour to the control,
 * which its opener reaches through GetTextControl.
 */
#include "editor/controls/DlgTextPreview.h"

#include "editor/controls/QelLangTextCtrlEx.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Button.h"

// The control is created here and placed in the column below, while textControl stays a plain
// pointer for the getter.
DlgTextPreview::DlgTextPreview() : Dialog(""), textControl(new QelLangTextCtrlEx(0)) {
    SetTitle(GetLanguageText("TextWithPreviewDialog"));
    SetScaledRect({0, 0, 600, 400});
    auto* outer = new AlignSizer;
    SetContentSizer(outer);
    auto* column = new AlignSizer;
    column->vertical = 1;
    outer->AddSizer(column);
    column->Add(textControl);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* close = new Button(GetLanguageText("Close"));
    close->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(close);
}

DlgTextPreview::~DlgTextPreview() = default;
