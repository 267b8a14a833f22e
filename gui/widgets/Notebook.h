// Notebook: a row of tabs over a stack of pages, of which it shows and feeds the selected
// one. Each page lies 25 pixels below the notebook's top, for drawing and for events alike.
#pragma once

#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/widgets/TabBar.h"

class Notebook : public Container {
public:
    Notebook();
    // Deletes the pages.
    ~Notebook() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    // The notebook owns the page from now on.
    void AddPage(const std::string& label, Component* page);
    // No redraw, no notification.
    void SetSelection(int32_t index) { selectedPage = index; }
    int32_t GetSelection() const { return selectedPage; }
    TabBar& GetTabBar() { return tabBar; }
    const std::vector<Component*>& GetPages() const { return pages; }

private:
    Component* SelectedPage() const;

    TabBar tabBar;
    int32_t selectedPage = 0;
    std::vector<Component*> pages;
};
