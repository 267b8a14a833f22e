// The widget tests' setting: the fixed-advance fake font (7 pixels a byte) with a line
// height, the recording graphics, and a component that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/core/BaseContainer.h"
#include "gui/core/SkinTransition.h"
#include "tests/gui/core/GuiTestSupport.h"

constexpr int32_t kLineHeight = 14;
constexpr int32_t kAdvance = 7;

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        InstallFakeFonts();
        GetDefaultFont()->lineHeight = kLineHeight;
        DrawOrigin() = {};
    }
    ~WidgetTest() override { GuiFrameStep = 16; }

    // Delivers an event of the type at (x, y) and returns the handler's result.
    static bool Send(Component& target, uint32_t type, int32_t x = 0, int32_t y = 0, uint32_t key = 0) {
        Event event(type);
        event.x = x;
        event.y = y;
        event.key = key;
        return target.HandleEvent(&event);
    }
    static void DrawAt(Component& component) {
        GuiDrawOrigin& origin = DrawOrigin();
        const GuiDrawOrigin saved = origin;
        origin.x += component.GetRect().x;
        origin.y += component.GetRect().y;
        component.Draw();
        origin = saved;
    }

    RecordingGraphics graphics;
};

// Remembers the events it gets, with their positions, and where it was drawn.
class EventRecorder : public Component {
public:
    EventRecorder() : Component("recorder") {}
    bool HandleEvent(Event* event) override {
        events.push_back({event->type, event->x, event->y});
        return consume;
    }
    void Draw() override { drawnAt.push_back({DrawOrigin().x, DrawOrigin().y}); }

    struct Seen {
        uint32_t type;
        int32_t x, y;
    };
    std::vector<Seen> events;
    std::vector<std::pair<float, float>> drawnAt;
    bool consume = true;
};
