/*
 * Appends push buttons to a tool bar, each of which passes a fixed step to the canvas: 1, 0,
 * optionally 2, then -1. The buttons appear in the order of the list.
 */
#include "editor/workspaces/CanvasZoomButtons.h"

#include <cstdint>
#include <vector>

#include "editor/canvas/TToolBox.h"
#include "editor/controls/ControlIcons.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/Toolbar.h"

void AddCanvasZoomButtons(Toolbar& toolbar, TToolBox& canvas, bool backgroundSize) {
    struct ZoomButton {
        const char* icon;
        const char* tooltip;
        int32_t mode;
    };
    std::vector<ZoomButton> buttons = {{"toolbar/zoomin", "ZoomInButton", 1},
                                       {"toolbar/zoomoriginal", "ZoomOriginalButton", 0}};
    if (backgroundSize) buttons.push_back({"toolbar/zoomsize", "ZoomBackgroundSizeButton", 2});
    buttons.push_back({"toolbar/zoomout", "ZoomOutButton", -1});
    for (const ZoomButton& zoom : buttons) {
        const int32_t id =
            toolbar.AddButton(Toolbar::kPush, ControlIconPath(zoom.icon), "", GetLanguageText(zoom.tooltip), 1, false);
        // The mode is copied because the list ends with this function, while the canvas is held by
        // address and must exist whenever a button is pressed.
        toolbar.GetButtonCallbacks(id).push_back([box = &canvas, mode = zoom.mode] { box->ZoomStep(mode); });
    }
}
