// The plug-in sheet is an ordinary component panel: each edit is written back as one undo step,
// and the loader's watch on the component loads the plug-in again with the new settings.
#include "editor/components/PluginSettingsSheet.h"

#include "editor/components/QelComponent.h"
#include "editor/online/PluginInfo.h"

namespace {

Component* MakePluginSheet(const TQelObjRef& component) {
    return new QelComponent("EditorPlugin", component, nullptr, 0, [](const TQelObjRef&) {});
}

} // namespace

void InstallPluginSettingsSheets() {
    InstallPluginSettingsSheet(&MakePluginSheet);
}
