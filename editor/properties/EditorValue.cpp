/*
 * Edits a value that is either fixed or random. The random flag decides in Refresh which of the
 * two groups of number inputs is visible and enabled, while the string row is there in both cases.
 */
#include "editor/properties/EditorValue.h"

#include "data/game/GameXmlIds.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
// Used with both signs; 2,000,000,000 and its negative both fit in int32_t, whose maximum is
// 2,147,483,647.
constexpr int32_t kValueLimit = 2000000000;
} // namespace

EditorValue::EditorValue() {
    SetName("editor_value");
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* column = new AlignSizer;
    column->vertical = 1;
    outer->AddSizer(column, 0);
    heading = new Label("", "", "h1");
    column->Add(heading, 0);
    auto* grid = new GridSizer;
    column->AddSizer(grid, 1);

    initialLabel = MakePageLabel("ValueInitialValue");
    AddPageRow(*grid, 0, initialLabel, initialValue = new QelSpinCtrl(-kValueLimit, kValueLimit, 0));
    AddPageRow(*grid, 1, nullptr, random = new QelCheckBox(GetLanguageText("ValueRandomValue")));
    minimumLabel = MakePageLabel("ValueMinimumValue");
    AddPageRow(*grid, 2, minimumLabel, minimum = new QelSpinCtrl(-kValueLimit, kValueLimit, 0));
    maximumLabel = MakePageLabel("ValueMaximumValue");
    AddPageRow(*grid, 3, maximumLabel, maximum = new QelSpinCtrl(-kValueLimit, kValueLimit, 0));
    AddPageRow(*grid, 4, MakePageLabel("ValueString", "ValueStringTip"), string = new QelTextCtrl);
    string->SetTooltip(GetLanguageText("ValueStringTip"));

    BindControl(initialValue, XmlId::ValueInt);
    BindControl(random, XmlId::ValueRandom);
    BindControl(minimum, XmlId::ValueRandomMin);
    BindControl(maximum, XmlId::ValueRandomMax);
    BindControl(string, XmlId::ValueString);
    // Comes last because Refresh uses the heading, labels and inputs created above.
    Refresh();
}

// With the random flag set, the initial value is disabled and hidden while minimum and maximum
// appear; without it the reverse holds. The numbers themselves are not changed, so switching the
// flag does not reset the hidden group.
void EditorValue::Refresh() {
    const TQelObjRef object = GetObject();
    const bool isRandom = object.GetBool(XmlId::ValueRandom);
    initialValue->SetEnabled(!isRandom);
    minimum->SetEnabled(isRandom);
    maximum->SetEnabled(isRandom);
    heading->SetText(object.GetName().ToStdString());
    ShowComponents({initialLabel, initialValue}, !isRandom);
    ShowComponents({minimumLabel, minimum, maximumLabel, maximum}, isRandom);
    // Rearranges the grid after rows have appeared or gone.
    Layout();
}
