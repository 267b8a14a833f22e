// QelActionLinkCtrl: one link field that holds an action owned by the bound object. It shows
// whether an action is there, opens it in the action dialog (creating it first when the field
// is empty) and deletes it after a confirmation; the link follows the created or deleted
// action, the control never writes it.
#pragma once

#include <functional>
#include <string>

#include "data/model/TQelObjRef.h"
#include "editor/controls/QelPanelCtrlBase.h"
#include "gui/core/CssSkinnedObject.h"

class BaseContainer;
class Bitmap;
class TextBox;

// Opens the action dialog over the root, titled as given, on the action.
using ActionDialogOpener =
    std::function<void(BaseContainer* root, const TQelObjRef& action, const std::string& title)>;

class QelActionLinkCtrl : public QelPanelCtrlBase, public CssSkinnedObject {
public:
    QelActionLinkCtrl();

    // The action editors install the dialog; without one the view button only creates.
    static void SetActionDialogOpener(ActionDialogOpener opener);

    void Draw() override;
    void SetToolTip(const wxString&) {}

    bool CanDelete() const;
    void ViewAction();
    void DeleteAction();
    void UpdateText();

    // Shown while an action is linked, and the action dialog's title key.
    std::string description;

    TextBox& GetTextBox() const { return *textBox; }
    Bitmap& GetViewButton() const { return *viewButton; }
    Bitmap& GetDeleteButton() const { return *deleteButton; }

private:
    TQelObjRef LinkedAction() const;
    void OnDeleteConfirmed(const TQelObjRef& action, int32_t result);

    TextBox* textBox;
    Bitmap* viewButton;
    Bitmap* deleteButton;
};
