// Focus traversal for Tab.
#include "editor/app/FocusTraversal.h"

#include <algorithm>

#include "gui/core/Container.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/editorwidgets/ToolbarButton.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/Slider.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TextBox.h"

namespace {

// The list of types that Tab stops at. A new widget that takes the keyboard has to be added here,
// or Tab passes it by.
bool TakesFocus(Component* c) {
    return dynamic_cast<TextBox*>(c) || dynamic_cast<Slider*>(c) || dynamic_cast<RadioButton*>(c) ||
           dynamic_cast<ComboBox*>(c) || dynamic_cast<ListBox*>(c) || dynamic_cast<TreeView*>(c) ||
           dynamic_cast<Button*>(c) || dynamic_cast<ToolbarButton*>(c) || dynamic_cast<CheckBox*>(c) ||
           dynamic_cast<Bitmap*>(c) || dynamic_cast<TabButton*>(c);
}

// Walks the children from the start index in the direction; a focusable child takes the
// focus, a container is searched from its own end.
bool FocusAmong(Container* container, long start, bool backwards) {
    std::vector<Component*>& children = container->GetChildren();
    const long step = backwards ? -1 : 1;
    for (long i = start; i >= 0 && i < long(children.size()); i += step) {
        Component* child = children[size_t(i)];
        // A hidden child is skipped with everything inside it.
        if (!child->IsVisible()) continue;
        if (TakesFocus(child)) {
            // The type test comes before the container test, so a focusable widget that is itself
            // a container counts as one stop, and a disabled one is not searched inside.
            if (!child->IsEnabled()) continue;
            child->SetFocus();
            return true;
        }
        if (auto* nested = dynamic_cast<Container*>(child)) {
            const long first = backwards ? long(nested->GetChildren().size()) - 1 : 0;
            if (FocusAmong(nested, first, backwards)) return true;
        }
    }
    return false;
}

} // namespace

// Searches the rest of this container, then climbs: the container just exhausted becomes the child
// to start from in its parent, so nothing is visited twice. At the root the loop ends with false
// and the focus stays where it was.
bool MoveFocus(Container* container, Component* from, bool backwards) {
    while (container) {
        std::vector<Component*>& children = container->GetChildren();
        const auto found = std::find(children.begin(), children.end(), from);
        if (!from || found != children.end()) {
            // With three children and the focus on index 1, Tab starts at 2 and Shift+Tab at 0.
            // From index 0 backwards the start is -1, which ends the inner walk at once and leads
            // on to the parent.
            const long start = !from ? (backwards ? long(children.size()) - 1 : 0)
                                     : long(found - children.begin()) + (backwards ? -1 : 1);
            if (FocusAmong(container, start, backwards)) return true;
        }
        from = container;
        container = container->GetParent();
    }
    return false;
}
