// The main window's command handler: every event of the window passes here before the root
// sees it: the pending old root, the title on a resize, Tab focus moves, the window-wide keys
// and the shortcut list.
#include "data/game/TQuelvarineGame.h"
#include "editor/app/FocusTraversal.h"
#include "editor/app/TMainFrame.h"
#include "editor/debugger/DebugServer.h"
#include "editor/objects/FieldHelpers.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/ScriptEditor.h"
#include "gui/widgets/StatusBar.h"
#include "gui/widgets/TextBox.h"

namespace {

// The component that holds the focus at the end of the chain of focused children.
Component* DeepestFocused(BaseContainer* root) {
    Component* focused = nullptr;
    Component* at = root;
    while (auto* container = dynamic_cast<Container*>(at)) {
        Component* child = container->GetFocusedChild();
        if (!child) break;
        focused = child;
        at = child;
    }
    return focused;
}

bool OnlyControl(const Event& event) {
    return event.control && !event.alt && !event.shift;
}

} // namespace

bool TMainFrame::HandleEvent(Event* event) {
    ProcessEvent(event);
    return true;
}

void TMainFrame::ProcessEvent(Event* event) {
    BaseContainer* root = GetRoot();
    // No event runs inside the replaced root any more.
    previousRoot.reset();
    if (event->type == kEventSize) {
        UpdateTitle(titlePath, GetEditorGame() && GetEditorGame()->IsModified());
        return;
    }
    const bool tabKey = (event->type == kEventKeyDown || event->type == kEventKeyUp) &&
                        event->key == kKeyTab && !event->alt && !event->control;
    if (tabKey) {
        Component* focused = DeepestFocused(root);
        // The script editor keeps Tab for indenting.
        if (focused && !dynamic_cast<ScriptEditor*>(focused)) {
            if (event->type == kEventKeyUp) MoveFocus(focused->GetParent(), focused, event->shift);
            return;
        }
    }
    if (event->type == kEventKeyDown && !root->HasModalLayer()) {
        const uint32_t key = event->key;
        if (OnlyControl(*event) && key == kKeyA + 5 && !dynamic_cast<ScriptEditor*>(DeepestFocused(root)))
            searchBox->SetFocus();
        if (OnlyControl(*event) && key >= kKey0 + 1 && key <= kKey0 + 9) {
            const size_t index = key - kKey0 - 1;
            if (index < tabs.size()) SelectTab(index);
        }
        if (OnlyControl(*event) && key == kKeyA + 19) AddTab();
        // Ctrl+N (a new window) needs a device that draws into several windows; the OpenGL one
        // draws into one.
        if (key == kKeyF1 + 4 && !event->control && !event->alt && !event->shift)
            StartPlayerAndReport(BuildPlayerCommandLine() + u" -deb 127.0.0.1:" +
                                 wxString::Format(u"%d", EditorDebuggerPort()));
        for (const MenuShortcut& shortcut : shortcuts)
            if (shortcut.Matches(key, event->control, event->alt, event->shift)) {
                shortcut.Run();
                return;
            }
    }
    if (event->type == kEventRightDown && OpenContextMenus(*event)) return;
    if (event->type == kEventDoubleClick) {
        Component* at = root->GetComponentAt(float(event->x), float(event->y));
        if (!at || !at->AcceptsDoubleClick()) event->type = kEventLeftUp;
    }
    if (event->type == kEventMouseMove) {
        lastPointerX = float(event->x);
        lastPointerY = float(event->y);
    }
    root->DispatchEvent(event);
}
