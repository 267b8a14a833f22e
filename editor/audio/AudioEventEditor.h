// AudioEventEditor: the page of an audio event: the buses it starts and stops and the action
// it runs. An event without an action gets one when it is chosen.
#pragma once

#include "data/model/TQelObjRef.h"
#include "gui/core/Container.h"

class EditorActionProperties;
class Label;
class QelLinkCtrl;

class AudioEventEditor : public Container {
public:
    AudioEventEditor();

    // Shows the event (none: the page is left as it is).
    void ShowEvent(const TQelObjRef& event);

    Label* startLabel;
    QelLinkCtrl* startBus;
    Label* stopLabel;
    QelLinkCtrl* stopBus;
    EditorActionProperties* action;
};
