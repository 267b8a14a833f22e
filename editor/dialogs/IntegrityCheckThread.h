// IntegrityCheckThread: one integrity check of the open project on its own thread. Every
// finding goes to the event target as a status event as soon as it is made, and the end of the
// check as a done event; a cancel asked for through the build's cancel flag ends it early.
#pragma once

#include "platform/wxThread.h"

class EventHandler;
class IntegrityCheck;

class IntegrityCheckThread : public wxThread {
public:
    IntegrityCheckThread(EventHandler* target, IntegrityCheck& check) : target(target), check(check) {}
    void Entry() override;

private:
    EventHandler* target;
    IntegrityCheck& check;
};
