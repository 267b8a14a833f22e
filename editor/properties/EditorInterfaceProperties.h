// EditorInterfaceProperties: the page of an interface: sprite, class, standard command, the
// action text and its font, where it is placed (an offset for the absolute and relative
// displacements, a size for the four edges), the item scroll step and its leave action.
#pragma once

#include "editor/objects/QelEditor.h"

class QelActionLinkCtrl;
class QelCheckBox;
class QelComboBox;
class QelLinkComboBox;
class QelPathCtrl;
class QelPointCtrl;
class QelSpinCtrl;

class EditorInterfaceProperties : public QelEditor {
public:
    EditorInterfaceProperties();
    void Refresh() override;

    QelPathCtrl* GetSprite() const { return sprite; }
    QelLinkComboBox* GetInterfaceClass() const { return interfaceClass; }
    QelCheckBox* GetShowAlways() const { return showAlways; }
    QelLinkComboBox* GetStandardCommand() const { return standardCommand; }
    QelCheckBox* GetDrawActionText() const { return drawActionText; }
    QelLinkComboBox* GetFont() const { return font; }
    QelComboBox* GetDisplacement() const { return displacement; }
    QelPointCtrl* GetOffset() const { return offset; }
    QelSpinCtrl* GetSize() const { return size; }
    QelSpinCtrl* GetScrollStep() const { return scrollStep; }
    QelActionLinkCtrl* GetLeaveAction() const { return leaveAction; }

private:
    QelPathCtrl* sprite;
    QelLinkComboBox* interfaceClass;
    QelCheckBox* showAlways;
    QelLinkComboBox* standardCommand;
    QelCheckBox* drawActionText;
    QelLinkComboBox* font;
    QelComboBox* displacement;
    QelPointCtrl* offset;
    QelSpinCtrl* size;
    QelSpinCtrl* scrollStep;
    QelActionLinkCtrl* leaveAction;
};
