/*
 * Chooses between a stored layout and the default by loading the stored one and looking at what
 * the view has docked afterwards. ConnectWorkspaceLayout attaches the saving listener and then
 * calls LoadWorkspaceLayout, which probes the view with the window ids found in the default
 * layout's JSON. If no ids can be read from the default, the stored layout cannot pass and the
 * default is loaded.
 */
#include "editor/workspaces/WorkspaceLayoutLoad.h"

#include <rapidjson/document.h>

#include "editor/workspaces/WorkspaceLayoutSpec.h"
#include "gui/editorwidgets/DockManager.h"
#include "platform/JsonReading.h"

namespace {

using JsonValue = rapidjson::Value;

void CollectIds(const JsonValue& node, std::vector<std::string>& ids, int depth) {
    // Deeper than any arrangement a person makes; keeps hostile nesting off the stack.
    if (!node.IsObject() || depth > 64) return;
    // A node's own name comes before its tabs, and those before its children, which gives the
    // document order.
    const auto name = node.FindMember("name");
    if (name != node.MemberEnd() && name->value.IsString()) ids.emplace_back(name->value.GetString());
    const auto tabs = node.FindMember("tabs");
    if (tabs != node.MemberEnd() && tabs->value.IsArray())
        for (const JsonValue& tab : tabs->value.GetArray())
            if (tab.IsString() && std::string(tab.GetString()) != "sp") ids.emplace_back(tab.GetString());
    for (const char* list : {"hierarchy", "subContainer"}) {
        const auto children = node.FindMember(list);
        if (children != node.MemberEnd() && children->value.IsArray())
            for (const JsonValue& child : children->value.GetArray())
                CollectIds(child, ids, depth + 1);
    }
}

bool DocksAny(const DockManager& view, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        if (view.GetWindowContainer(id)) return true;
    return false;
}

} // namespace

std::vector<std::string> LayoutWindowIds(const std::string& layoutJson) {
    rapidjson::Document document;
    std::vector<std::string> ids;
    if (ReadJson(document, layoutJson, u"workspace layout")) CollectIds(document, ids, 0);
    return ids;
}

void LoadWorkspaceLayout(DockManager& view, const std::string& stored, const std::string& defaultJson) {
    if (!stored.empty()) {
        // Has to be loaded before the check, since DocksAny asks the view itself and not the
        // stored text.
        view.LoadLayout(stored);
        if (DocksAny(view, LayoutWindowIds(defaultJson))) return;
    }
    view.LoadLayout(defaultJson);
}

void ConnectWorkspaceLayout(DockManager& view, const WorkspaceHooks& hooks, const std::string& defaultSpec,
                            bool relativeColumnSizes) {
    if (hooks.saveLayout)
        view.layoutListeners.push_back([&view, save = hooks.saveLayout] { save(view.SaveLayout()); });
    LoadWorkspaceLayout(view, hooks.storedLayout, WorkspaceLayoutSpecToJson(defaultSpec, relativeColumnSizes));
}
