// TInterfaceRef: cycling the active command of an interface.
#include "data/game/TInterfaceRef.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/game/TButtonRef.h"

void TInterfaceRef::SelectNextCommand() const {
    const TQelObjRef current = GetLink(XmlId::InterfaceActiveCommand);
    std::vector<TQelObjRef> buttons;
    GetLinksSorted(XmlId::InterfaceButtons, buttons);
    size_t position = 0;
    while (position < buttons.size() && buttons[position].GetId() != current.GetId())
        ++position;
    // Without an active command among the buttons there is no starting point, so nothing is
    // selected.
    if (position == buttons.size()) return;
    // The active button itself is not tried again: with four buttons and the active one at 2, the
    // order is 3, 0, 1.
    for (size_t step = 1; step < buttons.size(); ++step) {
        const TButtonRef button(buttons[(position + step) % buttons.size()]);
        if (button.IsCommandButton() && button.IsConditionMet()) {
            StoreLink(XmlId::InterfaceActiveCommand, button, false, true);
            return;
        }
    }
}
