/*
 * Turns arbitrary bytes into a docking layout and aborts the process when a rule about the result
 * fails, so that a fuzzer sees a broken rule as a crash. A fresh manager with six registered
 * windows reads the bytes, and its container tree is then walked to count the windows. The text it
 * saves is read back by the same manager, so the second reading starts from an already docked
 * state.
 */
#include "tests/gui/editorwidgets/fuzz/FuzzDockLayoutInput.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockingHierarchy.h"

namespace {

// How many containers list each window.
std::map<const Component*, int> CountDocked(const DockManager& manager) {
    std::map<const Component*, int> counts;
    // A list of pending nodes replaces recursion, so deep nesting in the input cannot exhaust the
    // call stack here.
    std::vector<const DockableContainer*> stack{manager.GetRootHierarchy()};
    while (!stack.empty()) {
        const DockableContainer* node = stack.back();
        stack.pop_back();
        if (const auto* hierarchy = dynamic_cast<const DockingHierarchy*>(node))
            stack.insert(stack.end(), hierarchy->GetChildList().begin(), hierarchy->GetChildList().end());
        for (const Component* window : node->GetWindows())
            ++counts[window];
    }
    return counts;
}

} // namespace

// A document read, laid out, written and read again: every window is docked at most once and
// the second reading writes the same text.
void FuzzDockLayoutInput(const uint8_t* data, size_t size) {
    BaseContainer root;
    root.SetSize(640, 480);
    auto* manager = new DockManager;
    manager->SetParent(&root);
    root.GetChildren().push_back(manager);
    for (const char* id : {"objects", "scenes", "properties", "log", "sp", ""})
        manager->RegisterWindow(id, id, new Component("window"));
    manager->SetRect({0, 0, 640, 480});
    manager->LoadLayout(std::string(reinterpret_cast<const char*>(data), size));
    manager->Layout();
    // Windows docked nowhere are missing from the map, so this stops on counts of two or more.
    for (const auto& [window, count] : CountDocked(*manager))
        if (count != 1) std::abort();
    const std::string saved = manager->SaveLayout();
    manager->LoadLayout(saved);
    manager->Layout();
    if (manager->SaveLayout() != saved) std::abort();
}
