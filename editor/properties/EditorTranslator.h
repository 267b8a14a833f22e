// EditorTranslator: one text beside itself in two languages, the current text language and the
// second (preview) language, each with its voice file, with the text's id and name, a jump to the action part that speaks it
// and a jump to its place in the workspaces.
#pragma once

#include <functional>

#include "editor/objects/QelEditor.h"

class BaseContainer;
class Button;
class Label;
class QelLangTextCtrlEx;

class EditorTranslator : public QelEditor {
public:
    // Opens the action dialog over the root on the action with the part selected.
    using ActionPartOpener = std::function<void(BaseContainer* root, const TQelObjRef& action, const TQelObjRef& part)>;
    // Shows the object in its workspace.
    using Navigator = std::function<void(const TQelObjRef& object)>;

    EditorTranslator();
    void Refresh() override;

    // Does nothing unless the text's owner is a part of an action.
    void ShowAction();
    void GoToText();

    // The action editors and the main window install these.
    static void SetActionPartOpener(ActionPartOpener opener);
    static void SetNavigator(Navigator navigator);

    Label* GetIdLabel() const { return idLabel; }
    Label* GetNameLabel() const { return nameLabel; }
    Button* GetShowActionButton() const { return showAction; }
    Button* GetGoToTextButton() const { return goToText; }
    QelLangTextCtrlEx* GetEditingText() const { return editingText; }
    QelLangTextCtrlEx* GetPreviewText() const { return previewText; }

private:
    Button* showAction;
    Button* goToText;
    Label* idLabel;
    Label* nameLabel;
    QelLangTextCtrlEx* editingText;
    QelLangTextCtrlEx* previewText;
};
