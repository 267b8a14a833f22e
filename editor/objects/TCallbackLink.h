// TCallbackLink: an event handler owning one change-notification link, which calls its callback
// for every link event it receives (the editor's plug-in loader watches a plug-in's settings
// with it).
#pragma once

#include <functional>

#include "data/model/TQelObjRef.h"
#include "platform/EventHandler.h"

class TQelLink;

class TCallbackLink : public EventHandler {
public:
    explicit TCallbackLink(std::function<void()> callback);
    ~TCallbackLink() override;

    // Watches every change of the whole object; an empty object watches nothing.
    void SetObject(const TQelObjRef& object);
    bool HandleEvent(Event* event) override;

private:
    std::function<void()> callback;
    TQelLink* link = nullptr;
};
