/*
 * Keeps a register of windows by id and arranges them around a centre component. Registering only
 * records a window; LoadLayout builds a new tree whose leaves show the windows without owning
 * them. Layout sends the free rectangle through the tree and gives the centre what remains. Leaf
 * destructors reach into their windows, so an old tree must be gone before its windows are docked
 * again or deleted. The focus flag keeps the tree out of layout and drawing.
 */
#include "gui/editorwidgets/DockManager.h"

#include <algorithm>

#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/DockLayoutDocument.h"
#include "gui/editorwidgets/DockingHierarchy.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/TextBox.h"

DockManager::DockManager() : Container("dockmanager"), root(new DockingHierarchy) {
    root->manager = this;
    root->SetParent(this);
    children.push_back(root);
}

DockManager::~DockManager() {
    // The tree goes first, because its leaves still call their windows while being destroyed.
    RemoveChild(root);
    delete root;
    for (Component* window : owned) {
        // The centre is still among the children, so it is not deleted in this loop even if it was
        // registered as a window.
        if (window == center) continue;
        window->SetParent(nullptr);
        delete window;
    }
}

void DockManager::RegisterWindow(const std::string& id, const std::string& title, Component* component) {
    windows[id] = component;
    // emplace keeps an existing title, so the assignment after it is what replaces the title of a
    // component registered again.
    titles.emplace(component, title).first->second = title;
    // A component registered under two ids is listed once and so deleted once. One replaced under
    // its id stays in the list and is still deleted with the manager.
    if (std::find(owned.begin(), owned.end(), component) == owned.end()) owned.push_back(component);
}

void DockManager::SetCenter(Component* component) {
    center = component;
    component->SetParent(this);
    children.insert(children.begin(), component);
}

Component* DockManager::FindWindow(const std::string& id) const {
    const auto found = windows.find(id);
    return found == windows.end() ? nullptr : found->second;
}

const std::string* DockManager::FindTitle(const Component* window) const {
    const auto found = titles.find(window);
    return found == titles.end() ? nullptr : &found->second;
}

void DockManager::LoadLayout(const std::string& text) {
    DetachChildren();
    // Pointers into the old tree go with it; the centre stays.
    for (Component** kept : {&hoveredChild, &focusedChild, &captureChild})
        if (*kept != center) *kept = nullptr;
    if (center) children.push_back(center);
    // The old leaves clear the parent of their windows as they go. Deleted after the reading, they
    // would wipe the parents the new leaves had just set.
    delete root;
    root = new DockingHierarchy;
    root->manager = this;
    root->SetParent(this);
    children.push_back(root);
    ReadDockLayout(*this, *root, text);
}

std::string DockManager::SaveLayout() const {
    return WriteDockLayout(*root);
}

// Walks the tree with its own stack, looking for ids in the leaves. A window that is registered
// but not docked gives null.
DockableContainer* DockManager::GetWindowContainer(const std::string& id) const {
    std::vector<DockableContainer*> stack{root};
    while (!stack.empty()) {
        DockableContainer* node = stack.back();
        stack.pop_back();
        if (auto* hierarchy = dynamic_cast<DockingHierarchy*>(node)) {
            for (DockableContainer* child : hierarchy->GetChildList())
                stack.push_back(child);
            continue;
        }
        const std::vector<std::string>& ids = node->GetWindowIds();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return node;
    }
    return nullptr;
}

void DockManager::ShowWindow(const std::string& id) {
    DockableContainer* container = GetWindowContainer(id);
    if (!container) return;
    const std::vector<std::string>& ids = container->GetWindowIds();
    // The container was found by this id, so the search succeeds and the index is valid.
    container->SelectTab(int32_t(std::find(ids.begin(), ids.end(), id) - ids.begin()));
}

void DockManager::RunLayoutListeners() {
    // A copy, so a listener may change the list while it runs.
    const auto listeners = layoutListeners;
    RunClickCallbacks(listeners);
}

void DockManager::Layout() {
    root->Fit();
    TRectF free{0, 0, rect.width, rect.height};
    // The second argument is a reference that the tree reduces to the room it leaves, and the
    // centre gets that below. In focus mode the call is skipped, so the centre gets the whole
    // area.
    if (!focusMode) root->SetGeometry(free, free);
    if (center) {
        center->SetRect(free);
        center->Layout();
    }
}

bool DockManager::HandleEvent(Event* event) {
    // Left to the text box while one has the focus. The event goes on to the container below in
    // either case.
    if (event->type == kEventKeyUp && event->key == kKeyTab && event->control && !event->alt && center &&
        !dynamic_cast<TextBox*>(GetFocusedComponent())) {
        focusMode = !focusMode;
        Layout();
    }
    return Container::HandleEvent(event);
}

void DockManager::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    // The centre is drawn first and the tree over it. The origin is shared by all drawing, so each
    // shift by a child's position is taken back after it.
    for (Component* shown : {center, static_cast<Component*>(root)}) {
        if (!shown || (shown == root && focusMode) || !shown->IsVisible()) continue;
        const TRectF r = shown->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        shown->Draw();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}

Component* DockManager::GetComponentAt(float x, float y) {
    // The centre is asked before the tree, in its own coordinates. In focus mode it covers the
    // whole area, so the hidden tree is not hit although its rectangles remain.
    if (center && center->GetRect().Contains(x, y))
        return center->GetComponentAt(x - center->GetRect().x, y - center->GetRect().y);
    return Container::GetComponentAt(x, y);
}

void DockManager::ReloadSkin() {
    if (center) center->ReloadSkin();
    // Goes through the register and not the tree, so that windows which are not docked get the new
    // skin too.
    for (auto& [id, window] : windows)
        window->ReloadSkin();
    root->ReloadSkin();
}

void DockManager::DrawDebug() {
    GuiDrawOrigin& origin = DrawOrigin();
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawRect(
            TRect(int32_t(origin.x), int32_t(origin.y), int32_t(rect.width - 2), int32_t(rect.height - 2)),
            0x00FFFF, 1.0f);
    if (GuiFont* font = GetDefaultFont())
        font->DrawText(origin.x + 5, origin.y + 5, "Dockable Container", 1.0f, nullptr);
    for (Component* shown : {static_cast<Component*>(root), center}) {
        if (!shown) continue;
        const TRectF r = shown->GetRect();
        origin.x += r.x;
        origin.y += r.y;
        shown->DrawDebug();
        origin.x -= r.x;
        origin.y -= r.y;
    }
}
