/*
 * Builds the page in two columns, binds its controls to fields of the edited object and leaves it
 * to Refresh to adapt the page to that object. The name-only flag is fixed at construction: the
 * constructor hides the other widgets once, and Refresh returns before it could show some of them
 * again. The lookup of the object's scene serves both Refresh, which asks whether the scene is a
 * menu, and the two pick methods. Those fill a PositionPick from what the controls currently show
 * and pass it on to be opened.
 */
#include "editor/properties/EditorObjectProperties.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelDirectionCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "editor/properties/PositionDialog.h"
#include "editor/properties/PositionPicking.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"

namespace {
constexpr int32_t kCenterLimit = 10000;
constexpr int32_t kObjectValueLimit = 10000;
constexpr float kComboWidth = 50;
constexpr float kObjectDirectionSize = 60;
const char* const kOperators[] = {"=", "!=", "<=", "<", ">=", ">"};

Label* SectionHeader(const char* key) {
    return new Label(GetLanguageText(key), "", "objectlabel");
}

// A Bitmap acts as the button. The picture is a path below the skin's icon directory, and the
// caller adds the action through clickCallbacks.
Bitmap* PickButton(const char* picture, const char* tipKey) {
    auto* button = new Bitmap(GetSkinIconDirectory() + picture, "");
    button->SetTooltip(GetLanguageText(tipKey));
    return button;
}

AlignSizer* Column() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    return column;
}

// The scene that holds the object; none for an item.
TQelObjRef SceneOf(const TQelObjRef& object) {
    // A parent counts only when its id lies in the Scenes table; a missing parent or one from
    // another table gives an empty reference. The empty test comes first because the parent is
    // dereferenced right after it.
    const TQelObjRef parent = object.GetParent();
    return !parent.IsEmpty() && parent->GetId().table == TableId::Scenes ? parent : TQelObjRef();
}
} // namespace

EditorObjectProperties::EditorObjectProperties(bool nameOnly) : nameOnly(nameOnly) {
    SetName("objectsettings");
    auto* outer = new AlignSizer;
    SetSizer(outer);
    auto* left = Column();
    auto* right = Column();
    outer->AddSizer(left, 0);
    outer->AddSizer(right, 1);

    Label* propertiesHeader = SectionHeader("ObjectProperties");
    left->Add(propertiesHeader, 0);
    auto* grid = new GridSizer;
    left->AddSizer(grid, 1);
    AddPageRow(*grid, 0, nameLabel = MakePageLabel("ObjectName", "ObjectNameTip"), name = new QelLangTextCtrl(false));
    name->GetTextBox()->SetSingleLine();

    Label* positionLabel = MakePageLabel("ObjectPosition", "ObjectPositionTip");
    // A group lets the pick button share the control's cell; the centre row below does the same
    // and also holds the walkable box.
    AlignSizer* positionRow = AddPageRowGroup(*grid, 1, 1, positionLabel, 0);
    positionRow->Add(position = new QelPointCtrl, 0);
    position->SetTooltip(GetLanguageText("ObjectPositionTip"));
    positionRow->Add(positionPick = PickButton("toolbar/selectpos.png", "ObjectSelectPositionTip"), 1);
    positionPick->clickCallbacks.push_back([this] { PickPosition(); });

    centerLabel = MakePageLabel("ObjectCenter", "ObjectCenterTip");
    AlignSizer* centerRow = AddPageRowGroup(*grid, 2, 1, centerLabel, 0);
    centerRow->Add(center = new QelSpinCtrl(-kCenterLimit, kCenterLimit, 0), 0);
    center->SetTooltip(GetLanguageText("ObjectCenterTip"));
    centerRow->Add(centerPick = PickButton("toolbar/selectcenter.png", "ObjectSelectCenterTip"), 1);
    centerPick->clickCallbacks.push_back([this] { PickCenter(); });
    centerRow->Add(walkable = new QelCheckBox(GetLanguageText("ObjectWalkable")), 2);
    walkable->SetTooltip(GetLanguageText("ObjectWalkableTip"));

    Label* directionLabel = MakePageLabel("ObjectDirection", "ObjectDirectionTip");
    AddPageRow(*grid, 3, directionLabel, direction = new QelDirectionCtrl);
    direction->SetTooltip(GetLanguageText("ObjectDirectionTip"));
    direction->SetPreferredSize(kObjectDirectionSize, kObjectDirectionSize);

    Label* spriteHeader = SectionHeader("ObjectSprite");
    right->Add(spriteHeader, 0);
    auto* spriteGrid = new GridSizer;
    right->AddSizer(spriteGrid, 1);
    Label* spriteLabel = MakePageLabel("ObjectSprite");
    Label* modelLabel = MakePageLabel("VObjectModel");
    Label* animationLabel = MakePageLabel("ObjectStdAnimation", "ObjectStdAnimationTip");
    AddPageRow(*spriteGrid, 0, spriteLabel, sprite = new QelPathCtrl);
    AddPageRow(*spriteGrid, 1, modelLabel, model = new QelPathCtrl);
    AddPageRow(*spriteGrid, 2, animationLabel, animation = new QelLinkComboBox);
    animation->SetTooltip(GetLanguageText("ObjectStdAnimationTip"));

    Label* conditionHeader = SectionHeader("ObjectCondition");
    right->Add(conditionHeader, 2);
    auto* conditionGrid = new GridSizer;
    right->AddSizer(conditionGrid, 3);
    Label* conditionLabel = MakePageLabel("ObjectCondition", "ObjectConditionTip");
    Label* valueLabel = MakePageLabel("Value");
    AddPageRow(*conditionGrid, 0, conditionLabel, condition = new QelLinkCtrl);
    negate = new QelCheckBox(GetLanguageText("ObjectNegateCondition"));
    negate->SetTooltip(GetLanguageText("ObjectNegateConditionTip"));
    // Goes into column 2 beside the condition link, with the page's usual cell flags, since
    // AddPageRow takes just a label and one control.
    conditionGrid->AddCell(negate, 0, 2, kPageCellFlags);
    AddPageRow(*conditionGrid, 1, valueLabel, value = new QelLinkCtrl);
    // The operator and the number sit in column 2 of the value row, which already has its label,
    // hence the null.
    AlignSizer* valueRow = AddPageRowGroup(*conditionGrid, 1, 2, nullptr, 0);
    valueRow->Add(valueOperator = new QelComboBox, 0);
    SetUpComparisonCombo(*valueOperator);
    valueRow->Add(valueNumber = new QelSpinCtrl(-kObjectValueLimit, kObjectValueLimit, 0), 1);

    // Must name each widget outside the name row, labels and headers included, which is why those
    // labels are kept in locals. A widget added to the page but not to this list would stay
    // visible in name-only mode.
    others = {propertiesHeader, positionLabel, position, positionPick, centerLabel, center, centerPick, walkable,
              directionLabel, direction, spriteHeader, spriteLabel, sprite, modelLabel, model, animationLabel,
              animation, conditionHeader, conditionLabel, condition, negate, valueLabel, value, valueOperator,
              valueNumber};
    if (nameOnly)
        for (Component* widget : others)
            widget->Show(false);

    // The bindings are made in name-only mode too, so the hidden controls are bound like the
    // visible ones.
    BindControl(name, XmlId::ObjectName);
    BindControl(condition, XmlId::ObjectCondition);
    BindControl(negate, XmlId::ObjectConditionNegate);
    BindControl(animation, XmlId::ObjectAnimation);
    BindControl(direction, XmlId::ObjectDirection);
    BindControl(position, XmlId::ObjectPosition);
    BindControl(center, XmlId::ObjectCenter);
    BindControl(walkable, XmlId::ObjectIsWalkable);
    BindControl(model, XmlId::ObjectModel);
    BindControl(sprite, XmlId::ObjectSprite);
    BindControl(value, XmlId::ObjectValue);
    BindControl(valueOperator, XmlId::ObjectValueOperator);
    BindControl(valueNumber, XmlId::ObjectValueInt);
    // Comes last because Refresh uses the pick buttons and the centre row, whose pointers are set
    // above.
    Refresh();
}

void EditorObjectProperties::Refresh() {
    const TQelObjRef object = GetObject();
    // Picking needs both an object to write to and an available position dialog; if either is
    // missing, both buttons are disabled.
    const bool canPick = !object.IsEmpty() && HasPositionDialog();
    centerPick->SetEnabled(canPick);
    positionPick->SetEnabled(canPick);
    // Stops before ShowComponents, which could otherwise bring back the centre row that the
    // constructor hid.
    if (nameOnly) return;
    const TQelObjRef scene = SceneOf(object);
    const bool inMenu = scene.GetBool(XmlId::SceneIsMenu);
    // The call works both ways: going from an object in a menu to one in an ordinary scene shows
    // the row again. Layout follows because the set of visible widgets may have changed.
    ShowComponents({centerLabel, center, centerPick, walkable}, !inMenu);
    Layout();
}

// Starts the pick at the point shown in the two spinners, with the object itself displayed in its
// own scene and the scene fixed. The field id is the one the position control is bound to, so pick
// and control concern the same value.
void EditorObjectProperties::PickPosition() {
    PositionPick pick;
    pick.mode = PositionDialog::kPoint;
    pick.target = GetObject();
    pick.scene = SceneOf(pick.target);
    pick.shownObject = pick.target;
    pick.sceneFixed = true;
    pick.x = position->GetXSpinner()->GetValue();
    pick.y = position->GetYSpinner()->GetValue();
    pick.fieldId = XmlId::ObjectPosition;
    OpenPositionPick(*this, pick);
}

// Picks a height instead of a point. The page has no x for the centre, so x is passed as -1: a
// centre of 250 starts the pick with x = -1 and y = 250. Unlike the position pick, this one hides
// the way systems.
void EditorObjectProperties::PickCenter() {
    PositionPick pick;
    pick.mode = PositionDialog::kHorizontalLine;
    pick.target = GetObject();
    pick.scene = SceneOf(pick.target);
    pick.shownObject = pick.target;
    pick.sceneFixed = true;
    pick.waySystemsHidden = true;
    pick.x = -1;
    pick.y = center->GetValue();
    pick.fieldId = XmlId::ObjectCenter;
    OpenPositionPick(*this, pick);
}
