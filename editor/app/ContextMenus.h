// ContextMenus: the menus a right press opens in a main window: the entries for the project
// object under the pointer (by the control that shows it, then navigation and clipboard), the
// short menu of an object list's or tree's empty space, and the reset entries of a workspace
// button. Each entry's action holds its own copies of what it acts on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class Component;
class Menu;
class QelObjListCtrl;
class Toolbar;

struct ObjectMenuHooks {
    // "#FindReferences": list the objects that link to the object.
    std::function<void(const TQelObjRef&)> findReferences;
    // "#FindDefinition": show the object in its workspace.
    std::function<void(const TQelObjRef&)> findDefinition;
    // "#ExportDialogTexts", offered for dialogs: the export of that dialog's texts.
    std::function<void(const TQelObjRef&)> exportDialogTexts;
    // The workspace shown; the audio-bus workspace (37) adds the bus order switch.
    int32_t currentWorkspace = -2;
    // The main window's project file: the zip dialogs start in its folder, imports unpack there.
    wxString projectFilePath;
};

// Null when no entry applies. The component is the one under the pointer.
std::unique_ptr<Menu> BuildObjectMenu(Component* at, const TQelObjRef& object, const ObjectMenuHooks& hooks);
std::unique_ptr<Menu> BuildEmptySpaceMenu(Component* at, const ObjectMenuHooks& hooks);
// One "#ResetWorkspace" entry per workspace whose button (in buttons, workspace id -> button
// id) is the bitmap under the pointer on the toolbar.
std::unique_ptr<Menu> BuildWorkspaceButtonMenu(Component* at, const Toolbar& toolbar,
                                               const std::map<int32_t, int32_t>& buttons,
                                               const std::function<void(int32_t)>& reset);
// Sets "ActionDisabled" of every selected object of the list, one undoable command each.
void SetActionsDisabled(QelObjListCtrl& list, bool disabled);
