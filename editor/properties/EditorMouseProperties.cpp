/*
 * Lays out one row per mouse event from a table, some with three behaviour radios, and then binds
 * the controls in a second pass that follows a different order. Both passes meet through the event
 * number, which indexes the actions array and finds the table row again. The page edits the game's
 * own object, which it sets itself once all bindings exist.
 */
#include "editor/properties/EditorMouseProperties.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelRadioButton.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRadios.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"

namespace {
constexpr int32_t kActionNameWidth = 200;
constexpr int32_t kHoldTimeMax = 10000;
// No table entry may use this grid row; the hold time spinner takes it between the wheel and the
// hold actions.
constexpr int32_t kHoldTimeRow = 8;
// The position of a key is the behaviour value its radio stands for, 0 to 2.
const char* const kBehaviourKeys[] = {"MouseActionBehaviourDoNotSendCharacter",
                                      "MouseActionBehaviourSendCharacterToCursor",
                                      "MouseActionBehaviourSendCharacterToObjects"};

// One event's layout and binding data. A new event needs an entry here and one in kBindOrder; with
// only the first its row would appear but stay unbound.
struct MouseRow {
    // Index into actions, and the key by which the binding pass finds this entry.
    int32_t event;
    // Grid row, which may leave gaps: 2 and 5 are unused.
    int32_t row;
    const char* labelKey;
    int32_t actionField;
    const char* descriptionKey;
    // Otherwise the first index into radios.
    int32_t behaviours; // -1: no radios
    // Read only when behaviours is not negative; entries without radios put 0 here.
    int32_t behaviourField;
};

// In the order the rows are built; the hold time sits in row 8 between them.
const MouseRow kRows[] = {
    {EditorMouseProperties::kLeft, 0, "LeftMouseButton", XmlId::GameLeftClickAction, "#LeftButtonActionDesc",
     EditorMouseProperties::kLeftBehaviour, XmlId::GameLeftClickBehaviour},
    {EditorMouseProperties::kRight, 1, "RightMouseButton", XmlId::GameRightClickAction, "#RightButtonActionDesc",
     EditorMouseProperties::kRightBehaviour, XmlId::GameRightClickBehaviour},
    {EditorMouseProperties::kDoubleClick, 3, "DoubleClick", XmlId::GameLeftDblClickAction, "#DoubleClickActionDesc",
     -1, 0},
    {EditorMouseProperties::kMiddle, 4, "MiddleMouseButton", XmlId::GameMiddleClickAction, "#MiddleButtonActionDesc",
     EditorMouseProperties::kMiddleBehaviour, XmlId::GameMiddleClickBehaviour},
    {EditorMouseProperties::kWheelUp, 6, "MouseWheelUp", XmlId::GameMouseWheelUpAction, "#MouseWheelUpActionDesc", -1,
     0},
    {EditorMouseProperties::kWheelDown, 7, "MouseWheelDown", XmlId::GameMouseWheelDownAction,
     "#MouseWheelDownActionDesc", -1, 0},
    {EditorMouseProperties::kHoldPressed, 9, "ButtonHoldPressed", XmlId::GameLeftHoldingAction,
     "#HoldPressedActionDesc", -1, 0},
    {EditorMouseProperties::kHoldReleased, 10, "ButtonHoldReleased", XmlId::GameLeftHoldAction,
     "#HoldReleasedActionDesc", EditorMouseProperties::kHoldBehaviour, XmlId::GameLeftHoldBehaviour},
};

// Binding order: each action with its radios, then the wheel, double click, hold time and hold.
const int32_t kBindOrder[] = {EditorMouseProperties::kLeft,        EditorMouseProperties::kRight,
                              EditorMouseProperties::kMiddle,      EditorMouseProperties::kWheelUp,
                              EditorMouseProperties::kWheelDown,   EditorMouseProperties::kDoubleClick,
                              EditorMouseProperties::kHoldReleased, EditorMouseProperties::kHoldPressed};
} // namespace

// Builds all rows first and binds afterwards, so the order on the page and the order of binding
// can differ.
EditorMouseProperties::EditorMouseProperties() {
    auto* grid = new GridSizer;
    SetSizer(grid);
    for (const MouseRow& row : kRows) {
        auto* action = new QelActionLinkCtrl;
        actions[size_t(row.event)] = action;
        AddPageRow(*grid, row.row, MakePageLabel(row.labelKey), action);
        action->GetTextBox().SetWidth(kActionNameWidth);
        action->description = GetLanguageText(row.descriptionKey);
        // Events without radios stop here. The same test in the binding pass keeps it from reading
        // radio slots that were never filled.
        if (row.behaviours < 0) continue;
        AlignSizer* group = AddPageRowGroup(*grid, row.row, 2, nullptr, 0);
        for (int32_t value = 0; value < 3; ++value) {
            QelRadioButton* radio = MakePageRadio(kBehaviourKeys[value]);
            radio->SetSelected(true);
            group->Add(radio, value);
            // For example, the middle button's second radio is stored at [kMiddleBehaviour][1] and
            // stands for value 1.
            radios[size_t(row.behaviours)][size_t(value)] = radio;
        }
    }
    // Accepts 0 to 10000.
    AddPageRow(*grid, kHoldTimeRow, MakePageLabel("TimeUntilButtonHold", "TimeUntilButtonHoldTip"),
               holdTime = new QelSpinCtrl(0, kHoldTimeMax, 0));
    holdTime->SetTooltip(GetLanguageText("TimeUntilButtonHoldTip"));

    for (const int32_t event : kBindOrder) {
        // The result is dereferenced without a check for the end, so every event in kBindOrder
        // must have an entry in kRows.
        const MouseRow& row = *std::find_if(std::begin(kRows), std::end(kRows),
                                            [event](const MouseRow& r) { return r.event == event; });
        // Binds the hold time just before the released action, the first of the two hold events in
        // kBindOrder.
        if (event == kHoldReleased) BindControl(holdTime, XmlId::GameHoldTime);
        BindControl(actions[size_t(event)], row.actionField);
        if (row.behaviours < 0) continue;
        const auto& group = radios[size_t(row.behaviours)];
        // Ties the three radios to one field: the number beside each is the value it represents,
        // so a field holding 2 belongs to the third radio.
        BindPageRadios(*this, {{group[0], 0}, {group[1], 1}, {group[2], 2}}, row.behaviourField);
    }
    // With no game open the page gets an empty reference. The call comes last, when the controls
    // are already bound, and names the base class so that its version runs.
    TQuelvarineGame* game = GetEditorGame();
    QelEditor::SetObject(game ? game->GetGameObject() : TQelObjRef());
}
