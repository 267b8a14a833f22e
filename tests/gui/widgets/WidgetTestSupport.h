// The widget tests' setting: a font of blocks (7 pixels a byte, 14 a line) that logs what it
// draws, the recording graphics, and a component that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/core/BaseContainer.h"
#include "gui/core/SkinTransition.h"
#include "tests/gui/core/GuiTestSupport.h"

constexpr int32_t kLineHeight = 14;
constexpr int32_t kAdvance = 7;

// Draws each visible character as a filled block in the text colour, so that a screenshot
// shows where text goes without depending on a font renderer.
class BlockFont : public GuiFont {
public:
    explicit BlockFont(std::vector<std::string>& log) : log(log) { lineHeight = kLineHeight; }
    bool Load(const wxString& path, float) override {
        lineHeight = kLineHeight;
        return !path.empty();
    }
    void DrawText(float x, float y, std::string_view text, float, TextCache*) override {
        log.push_back("text " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                      std::string(text));
        GuiGraphics* graphics = GetGuiGraphics();
        if (!graphics) return;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c <= ' ' || (c & 0xC0) == 0x80) continue;
            graphics->FillRect(
                TRect(int32_t(x) + kAdvance * int32_t(i) + 1, int32_t(y) + 3, kAdvance - 2, kLineHeight - 6),
                textColor, opacity);
        }
    }
    int32_t GetTextWidth(std::string_view text) override {
        ++measured;
        return kAdvance * int32_t(text.size());
    }
    std::vector<std::string>& log;
    // Texts measured by every block font.
    static inline int64_t measured = 0;
};

// A line of a block font's log read back: where the text was drawn, and the text; false for a
// line of another form.
struct DrawnText {
    int32_t x = 0, y = 0;
    std::string text;
};
inline bool ReadDrawnText(const std::string& line, DrawnText& drawn) {
    int32_t skipped = 0;
    if (std::sscanf(line.c_str(), "text %d %d %n", &drawn.x, &drawn.y, &skipped) != 2 || skipped == 0)
        return false;
    drawn.text = line.substr(size_t(skipped));
    return true;
}

// The one font factory of the test program; its log lives as long as the process.
inline std::vector<std::string>& InstallBlockFonts() {
    static std::vector<std::string>* log = [] {
        auto* lines = new std::vector<std::string>;
        SetGuiFontFactory([lines] { return std::make_unique<BlockFont>(*lines); });
        return lines;
    }();
    return *log;
}

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        InstallBlockFonts();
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
