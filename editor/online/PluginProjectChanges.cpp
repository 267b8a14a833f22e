#include "editor/online/PluginProjectChanges.h"

#include "data/game/GameGroupSchemas.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/online/EditorPluginLoader.h"

namespace {

void MarkProjectModified() {
    if (TQuelvarineGame* game = GetEditorGame()) game->SetModified(true);
}

} // namespace

TQelObjRef RegisterPluginObject(const wxString& name, const wxString& folder) {
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return TQelObjRef();
    const TQelObjRef plugin = game->CreateObject(TableId::Plugins, game->GetGameObject(), XmlId::GamePlugins, true);
    if (plugin.IsEmpty()) return plugin;
    plugin.SetName(TUtf8String(name));
    plugin.SetBool(XmlId::PluginActive, true, kNotifyChange);
    QelObjectChanged(plugin, XmlId::PluginActive, nullptr);
    plugin.SetString(XmlId::PluginDirectory, folder, kNotifyChange);
    QelObjectChanged(plugin, XmlId::PluginDirectory, nullptr);
    plugin.SetString(XmlId::PluginData, wxString(), kNotifyChange);
    QelObjectChanged(plugin, XmlId::PluginData, nullptr);
    MarkProjectModified();
    return plugin;
}

void SetPluginActive(const TQelObjRef& plugin, bool active) {
    if (plugin.GetBool(XmlId::PluginActive) == active) return;
    plugin.SetBool(XmlId::PluginActive, active, kNotifyChange);
    QelObjectChanged(plugin, XmlId::PluginActive, nullptr);
    MarkProjectModified();
}

void RemovePluginObject(TQelObjRef plugin) {
    if (plugin.IsEmpty()) return;
    plugin.DeleteObject();
    MarkProjectModified();
}

void FinishPluginChange(const PluginPageHost& host) {
    LoadEditorPlugins(host.projectFile, false);
    if (host.reselectPage) host.reselectPage();
}
