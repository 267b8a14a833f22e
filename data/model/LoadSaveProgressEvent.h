// LoadSaveProgressEvent: the progress of a project load or save, posted from the worker
// thread to the user interface. The text is a message key; with the name flag set its "%s"
// stands for the name of the table. The worker ends a load or save with Failed or Finished.
#pragma once

#include <cstdint>

#include "platform/Event.h"
#include "platform/EventHandler.h"
#include "platform/PostedEvents.h"
#include "platform/wxString.h"

enum LoadSaveProgressKind : int32_t { kLoadSaveStatus = 0, kLoadSaveFailed = 1, kLoadSaveFinished = 2 };

class LoadSaveProgressEvent : public Event {
public:
    static constexpr int32_t kEventType = 38;

    LoadSaveProgressEvent(const wxString& text, int32_t tableId, int32_t nameFlag,
                          int32_t kind = kLoadSaveStatus)
        : Event(kEventType), message(text), tableId(tableId), nameFlag(nameFlag), kind(kind) {}
    ~LoadSaveProgressEvent() override = default;
    Event* Clone() const override { return new LoadSaveProgressEvent(*this); }

    const wxString& GetText() const { return message; }
    int32_t GetTableId() const { return tableId; }
    int32_t GetNameFlag() const { return nameFlag; }
    int32_t GetKind() const { return kind; }

private:
    wxString message;
    int32_t tableId;
    int32_t nameFlag;
    int32_t kind;
};

// Posts the event when there is a handler to receive it.
inline void PostProgress(EventHandler* handler, const char16_t* key, int32_t tableId, int32_t nameFlag) {
    if (handler) PostEvent(handler, LoadSaveProgressEvent(key, tableId, nameFlag));
}
