// EditorAreaAction: the page of an area action: the character it waits for (or any object),
// whether it runs on the current scene only or always, its condition and negation, and below a
// line the action page of the area action's own action, given the action linked when the
// area action is set.
#pragma once

#include <functional>
#include <string>

#include "editor/objects/QelEditor.h"

class QelCheckBox;
class QelLinkComboBox;
class QelLinkCtrl;
class QelRadioButton;

class EditorAreaAction : public QelEditor {
public:
    // Makes the embedded action page from its context name; the action page by default.
    using ActionPageFactory = std::function<QelEditor*(const std::string& contextName)>;
    // An empty factory restores the default.
    static void SetActionPageFactory(ActionPageFactory factory);

    EditorAreaAction();
    void SetObject(const TQelObjRef& object) override;

    QelLinkComboBox* GetCharacter() const { return character; }
    QelRadioButton* GetOnCurrentScene() const { return onCurrentScene; }
    QelRadioButton* GetAlways() const { return always; }
    QelLinkCtrl* GetCondition() const { return condition; }
    QelCheckBox* GetNegate() const { return negate; }
    QelEditor* GetActionPage() const { return actionPage; }

private:
    QelLinkComboBox* character;
    QelRadioButton* onCurrentScene;
    QelRadioButton* always;
    QelLinkCtrl* condition;
    QelCheckBox* negate;
    QelEditor* actionPage;
};
