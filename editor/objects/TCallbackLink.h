// TCallbackLink: an event handler owning one change-notification link, which calls its callback
// for every link event it receives (the editor's plug-in loader watches a plug-in's settings
// with it).
#pragma once

#include <functional>

#include "data/model/TQelObjRef.h"
#include "platform/EventHandler.h"

class QelLinkEvent;
class TQelLink;

class TCallbackLink : public EventHandler {
public:
    explicit TCallbackLink(std::function<void()> callback);
    // A callback that is told what changed.
    explicit TCallbackLink(std::function<void(const QelLinkEvent&)> callback);
    ~TCallbackLink() override;

    // Watches every change of the whole object; an empty object watches nothing.
    void SetObject(const TQelObjRef& object);
    bool HandleEvent(Event* event) override;

private:
    std::function<void(const QelLinkEvent&)> callback;
    TQelLink* link = nullptr;
};
