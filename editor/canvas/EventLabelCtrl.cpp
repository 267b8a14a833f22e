// The status label that follows a paint box's zoom, cursor or position notifications.
#include "editor/canvas/EventLabelCtrl.h"

#include <string>

#include "editor/canvas/CustomDataEvent.h"
#include "editor/canvas/LanguageFormat.h"
#include "editor/canvas/TPaintBox.h"
#include "platform/MessageLog.h"

EventLabelCtrl::EventLabelCtrl(TPaintBox* box, const wxString& eventName) : Label("") {
    if (box) {
        // The weak handle lets the destructor find out whether the paint box still exists. Without
        // a box the label still takes its mode and size, but is registered nowhere.
        paintBox = box->GetLifetime();
        box->AddListener(this);
    }
    if (eventName == u"ZoomChanged") {
        SetPreferredSize(60, 20);
        // The mode decides which one event type HandleEvent turns into text.
        mode = 1;
        SetText("100%");
    } else if (eventName == u"CursorPositionChanged") {
        SetPreferredSize(80, 20);
        mode = 2;
        SetText("(0,0)");
    } else if (eventName == u"PositionChanged") {
        SetPreferredSize(80, 20);
        mode = 3;
    } else if (eventName != u"None" && LogLevelEnabled(1)) {
        // An unknown name leaves the mode at 0: the label stays empty, though it still listens to
        // the box.
        LogPrintf(1, u"Event name '%s' is not supported by eventLabel.", eventName);
    }
}

EventLabelCtrl::~EventLabelCtrl() {
    // Once the box is gone the lock gives null, and there is no listener list left to leave.
    if (std::shared_ptr<TPaintBox*> box = paintBox.lock()) (*box)->RemoveListener(this);
}

void EventLabelCtrl::SetLabelText(const wxString& text) {
    SetText(WxStringToUtf8(text));
}

bool EventLabelCtrl::HandleEvent(Event* event) {
    // In mode 3 the pair -1, -1 clears the text, while -1, 5 is shown as "(-1,5)".
    if (auto* data = dynamic_cast<CustomDataEvent*>(event)) {
        if (event->type == kEventCursorPositionChanged && mode == 2)
            SetText(FormatLanguageInts("CurrentCursorPosition%d%d", {data->data1, data->data2}));
        else if (event->type == kEventZoomChanged && mode == 1)
            SetText(FormatLanguageInts("CurrentZoom%d", {data->data1}));
        else if (event->type == kEventPositionChanged && mode == 3)
            SetText(data->data1 == -1 && data->data2 == -1
                        ? std::string()
                        : "(" + std::to_string(data->data1) + "," + std::to_string(data->data2) + ")");
    }
    // The base class gets every event, including those that changed the text.
    return Label::HandleEvent(event);
}
