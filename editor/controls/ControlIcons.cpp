/*
 * Builds an icon path, taking the scalable picture whenever the interface is scaled.
 */
#include "editor/controls/ControlIcons.h"

#include "devtools/SkinFolders.h"
#include "gui/skin/UiScale.h"

std::string ControlIconPath(const std::string& name) {
    return GetSkinIconDirectory() + name + (GetUiScale() != 1.0f ? ".svg" : ".png");
}
