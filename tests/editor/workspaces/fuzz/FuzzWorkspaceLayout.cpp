// Fuzz step of the layout spec converter and the saved-layout load: any bytes as a spec stay
// in bounds, and any bytes as a saved layout leave the view with its default windows docked
// or with the saved ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceLayoutSpec.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/widgets/Label.h"

void FuzzWorkspaceLayout(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string json = WorkspaceLayoutSpecToJson(bytes, size % 2 == 0);
    if (!json.starts_with(R"({"hierarchy":[{"hierarchy":true,)") || !json.ends_with("]}")) std::abort();
    DockManager view;
    view.RegisterWindow("a", "A", new Label("a"));
    view.RegisterWindow("b", "B", new Label("b"));
    LoadWorkspaceLayout(view, bytes, WorkspaceLayoutSpecToJson("180:a,[b]}", false));
    if (!view.GetWindowContainer("a") && !view.GetWindowContainer("b")) std::abort();
}
