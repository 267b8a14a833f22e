/*
 * Stacks pages under a tab bar and draws and feeds just the one that selectedPage names. A tab
 * button carries two callbacks, one that stores the page index and one that moves the bar's own
 * selection. Layout places all the pages, hidden ones included, so switching needs no new layout.
 */
#include "gui/widgets/Notebook.h"

#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/TabButton.h"

namespace {
constexpr float kTabHeight = 25;
} // namespace

Notebook::Notebook() : Container("notebook"), tabBar(false, "notebookTab", "notebookButton") {
    tabBar.SetParent(this);
}

Notebook::~Notebook() {
    for (Component* page : pages) {
        page->SetParent(nullptr);
        delete page;
    }
    tabBar.SetParent(nullptr);
}

Component* Notebook::SelectedPage() const {
    // SetSelection stores its index unchecked, and an empty notebook still has index 0. Both cases
    // end here as null, which callers take as no page.
    return selectedPage >= 0 && size_t(selectedPage) < pages.size() ? pages[size_t(selectedPage)] : nullptr;
}

void Notebook::AddPage(const std::string& label, Component* page) {
    const int32_t pageIndex = int32_t(pages.size());
    auto* button = new TabButton(
        label, tabBar.GetButtonSkinClass(), [this, pageIndex] { selectedPage = pageIndex; }, 0);
    // Counted before Append, so it is the number of children already in the bar. It is kept apart
    // from pageIndex because the bar counts its own children, not pages.
    const int32_t tabIndex = int32_t(tabBar.GetChildren().size());
    button->clickCallbacks.push_back([this, tabIndex] { tabBar.SetSelection(tabIndex); });
    tabBar.Append(button);
    page->SetParent(this);
    page->SetRect({0, kTabHeight, rect.width, rect.height - kTabHeight});
    pages.push_back(page);
}

void Notebook::Layout() {
    tabBar.SetRect({0, 0, rect.width, kTabHeight});
    tabBar.Layout();
    for (Component* page : pages) {
        page->SetRect({0, kTabHeight, rect.width, rect.height - kTabHeight});
        page->Layout();
    }
}

bool Notebook::HandleEvent(Event* event) {
    // The bar goes first, so if it changes selectedPage, the same event reaches the newly selected
    // page.
    tabBar.HandleEvent(event);
    Component* page = SelectedPage();
    if (!page) return false;
    // Into the page's own frame, where it is drawn.
    return PassTranslated(page, event);
}

void Notebook::Draw() {
    GuiDrawOrigin& origin = DrawOrigin();
    tabBar.Draw();
    Component* page = SelectedPage();
    if (!page) return;
    const TRectF r = page->GetRect();
    // The origin is shared by reference and must be put back afterwards. With an origin y of 40
    // the page draws from 65, then y returns to 40.
    origin.x += r.x;
    origin.y += r.y;
    page->Draw();
    origin.x -= r.x;
    origin.y -= r.y;
}
