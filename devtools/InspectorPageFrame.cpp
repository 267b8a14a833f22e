/*
 * Holds the frame and the small helpers shared by the page functions. BeginInspectorPage marks the
 * tab, stops the previous page's hook and returns an empty container with its sizer; the page
 * fills the sizer through the helpers; EndInspectorPage installs the new hook and switches the
 * page area to the container.
 */
#include "data/model/TQelObjRef.h"
#include "devtools/InspectorPages.h"
#include "devtools/TDebugInspector.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/SwitchableComponent.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextBox.h"

InspectorPage BeginInspectorPage(InspectorPageContext& context, int32_t tabIndex, int32_t vertical) {
    const std::vector<Component*>& buttons = context.tabs->GetChildren();
    for (Component* child : buttons)
        if (auto* button = dynamic_cast<TabButton*>(child)) button->SetSelected(false);
    // The index counts all children of the tab bar, not only its buttons. An index outside the
    // list leaves every button unselected.
    if (tabIndex >= 0 && size_t(tabIndex) < buttons.size())
        if (auto* button = dynamic_cast<TabButton*>(buttons[size_t(tabIndex)])) button->SetSelected(true);
    context.tabs->SetSelection(tabIndex);
    // The old hook may hold pointers to the old page's widgets, so it stops before anything is
    // replaced.
    context.inspector->DeactivatePageHook();
    InspectorPage page;
    page.container = new Container("");
    page.sizer = new AlignSizer;
    page.sizer->vertical = vertical;
    page.container->SetSizer(page.sizer);
    return page;
}

void EndInspectorPage(InspectorPageContext& context, const InspectorPage& page, std::function<void()> hook) {
    // The hook is moved in, so the page function keeps no copy of it.
    context.inspector->SetPageHook(std::move(hook));
    context.pageArea->Switch(page.container);
}

AlignSizer* AddSizer(AlignSizer& parent, int32_t vertical) {
    auto* sizer = new AlignSizer;
    sizer->vertical = vertical;
    parent.AddSizer(sizer);
    return sizer;
}

// The provider must not be null, as its flags are cleared here: inspector lists cannot be edited
// or reordered. The list sits in a scroll pane, which is why pages set a list's width through its
// parent.
ListBox* AddList(AlignSizer& parent, DataProvider* provider) {
    provider->editable = false;
    provider->reorderable = false;
    auto* list = new ListBox(provider);
    parent.Add(new ScrollPane(list));
    return list;
}

TextBox* AddSearchBox(AlignSizer& parent) {
    auto* box = new TextBox;
    box->SetPlaceholder("Search");
    parent.Add(box);
    return box;
}

void OnDoubleClick(ListBox& list, std::function<void(int64_t)> action) {
    // The handler is bound to the list it refers to. A double click with no row selected (a
    // negative selection) does not reach the action, but still counts as handled.
    list.Bind(kEventDoubleClick, [&list, action = std::move(action)](Event*) {
        if (list.GetSelection() >= 0) action(list.GetSelection());
        return true;
    });
}

// An object without links in the field gives an empty vector.
std::vector<TQelObjRef> SortedLinks(const TQelObjRef& object, int32_t fieldId) {
    std::vector<TQelObjRef> links;
    object.GetLinksSorted(fieldId, links);
    return links;
}

TGameControl& ControlOf(InspectorPageContext& context) {
    return context.inspector->GetControl();
}
