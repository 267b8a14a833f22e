// EditorObjectProperties: the page of a scene object or an item: name, position and centre
// (each with a pick button that opens the position dialog on the object's scene),
// walkability, direction, sprite, model, standard animation, and the condition and value test
// that show it. In name-only mode (items) only the name row is shown; objects in a menu have
// no centre or walkable row.
#pragma once

#include <vector>

#include "editor/objects/QelEditor.h"

class Bitmap;
class Label;
class QelCheckBox;
class QelComboBox;
class QelDirectionCtrl;
class QelLangTextCtrl;
class QelLinkComboBox;
class QelLinkCtrl;
class QelPathCtrl;
class QelPointCtrl;
class QelSpinCtrl;

class EditorObjectProperties : public QelEditor {
public:
    explicit EditorObjectProperties(bool nameOnly);
    void Refresh() override;
    void PickPosition();
    void PickCenter();

    Label* GetNameLabel() const { return nameLabel; }
    QelLangTextCtrl* GetName() const { return name; }
    QelPointCtrl* GetPosition() const { return position; }
    Bitmap* GetPositionPick() const { return positionPick; }
    Label* GetCenterLabel() const { return centerLabel; }
    QelSpinCtrl* GetCenter() const { return center; }
    Bitmap* GetCenterPick() const { return centerPick; }
    QelCheckBox* GetWalkable() const { return walkable; }
    QelDirectionCtrl* GetDirection() const { return direction; }
    QelPathCtrl* GetSprite() const { return sprite; }
    QelPathCtrl* GetModel() const { return model; }
    QelLinkComboBox* GetAnimation() const { return animation; }
    QelLinkCtrl* GetCondition() const { return condition; }
    QelCheckBox* GetNegate() const { return negate; }
    QelLinkCtrl* GetValue() const { return value; }
    QelComboBox* GetOperator() const { return valueOperator; }
    QelSpinCtrl* GetValueNumber() const { return valueNumber; }
    // Every widget of the page but the name row.
    const std::vector<Component*>& GetOtherWidgets() const { return others; }

private:
    bool nameOnly;
    Label* nameLabel;
    QelLangTextCtrl* name;
    QelPointCtrl* position;
    Bitmap* positionPick;
    Label* centerLabel;
    QelSpinCtrl* center;
    Bitmap* centerPick;
    QelCheckBox* walkable;
    QelDirectionCtrl* direction;
    QelPathCtrl* sprite;
    QelPathCtrl* model;
    QelLinkComboBox* animation;
    QelLinkCtrl* condition;
    QelCheckBox* negate;
    QelLinkCtrl* value;
    QelComboBox* valueOperator;
    QelSpinCtrl* valueNumber;
    std::vector<Component*> others;
};
