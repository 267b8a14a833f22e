// Test helpers of the canvas: an editor settings file in a temporary folder, a listener that
// records the paint box's view notifications, and a canvas placed in a window.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/canvas/CustomDataEvent.h"
#include "editor/objects/EditorSettings.h"
#include "gui/core/BaseContainer.h"
#include "platform/EventHandler.h"
#include "platform/TIniFile.h"
#include "tests/platform/TempFolder.h"

class CanvasSettingsScope {
public:
    CanvasSettingsScope() : settings(folder.Engine("qeleditor.ini")) { SetEditorSettings(&settings); }
    ~CanvasSettingsScope() { SetEditorSettings(nullptr); }
    void SetBool(const char16_t* key, bool value) { settings.WriteBool(key, value); }
    void SetInt(const char16_t* key, int32_t value) { settings.WriteInt(key, value); }

    TempFolder folder;
    TIniFile settings;
};

// A synthetic pointer or key event.
class TestEvent : public Event {
public:
    TestEvent(uint32_t type, int32_t px, int32_t py, bool withControl = false) : Event(type) {
        x = px, y = py, control = withControl;
    }
};

struct ViewNotice {
    uint32_t type;
    int32_t data1, data2;
};

class NoticeRecorder : public EventHandler {
public:
    bool HandleEvent(Event* event) override {
        if (auto* data = dynamic_cast<CustomDataEvent*>(event))
            notices.push_back({event->type, data->data1, data->data2});
        return true;
    }
    int Count(uint32_t type) const {
        int n = 0;
        for (const ViewNotice& notice : notices)
            n += notice.type == type;
        return n;
    }
    std::vector<ViewNotice> notices;
};

// A new canvas of 400 x 300 in a window of 800 x 600 (which owns it), showing a canvas of the
// given size.
template <typename Box> Box* PlaceInWindow(BaseContainer& root, int32_t canvasWidth, int32_t canvasHeight) {
    root.SetSize(800, 600);
    auto* box = new Box;
    root.GetChildren().push_back(box);
    box->SetParent(&root);
    box->SetSize(400, 300);
    box->SetCanvasSize(canvasWidth, canvasHeight);
    return box;
}
