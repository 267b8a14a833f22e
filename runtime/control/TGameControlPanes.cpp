// TGameControl's list of the scripts' text scroll panes.
#include <algorithm>

#include "runtime/control/TGameControl.h"
#include "runtime/objects/TTextScrollPaneBase.h"

// Keeps the shown panes as a list of plain pointers in which each pane stands once. Panes are
// drawn in the order they were shown, while a mouse code goes to the latest first and stops at the
// first pane that takes it.
void TGameControl::ShowTextPane(TTextScrollPaneBase* pane) {
    if (std::find(textPanes.begin(), textPanes.end(), pane) == textPanes.end()) textPanes.push_back(pane);
}

void TGameControl::RemoveTextPane(TTextScrollPaneBase* pane) {
    std::erase(textPanes, pane);
}

void TGameControl::DrawFloatingTextPanes() {
    // The walk runs over a copy, so a pane that changes the list while drawing does not disturb
    // it.
    for (TTextScrollPaneBase* pane : std::vector<TTextScrollPaneBase*>(textPanes))
        if (!pane->HasButton()) pane->Draw();
}

bool TGameControl::HandleTextPaneMouse(int32_t code) {
    const std::vector<TTextScrollPaneBase*> panes(textPanes);
    return std::any_of(panes.rbegin(), panes.rend(),
                       [&](TTextScrollPaneBase* pane) { return pane->HandleMouse(code, cursorPosition); });
}
