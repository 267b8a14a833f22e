// Test doubles of the toolkit's seams: a font with fixed advances, small widgets, and the
// recording graphics interface.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/core/GuiFont.h"
#include "tests/gui/skin/RecordingGraphics.h"

// Every character advances 7 pixels; loading succeeds for any non-empty path.
class FakeFont : public GuiFont {
public:
    explicit FakeFont(std::vector<std::string>& log) : log(log) {}
    bool Load(const wxString& path, float pixelSize) override {
        loadedPath = path.ToUtf8();
        size = pixelSize;
        log.push_back("load " + loadedPath + " " + std::to_string(int(pixelSize)));
        return !path.empty();
    }
    void DrawText(float x, float y, std::string_view text, float, TextCache*) override {
        log.push_back("text " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                      std::string(text));
    }
    int32_t GetTextWidth(std::string_view text) override {
        measured += int32_t(text.size());
        return 7 * int32_t(text.size());
    }
    std::vector<std::string>& log;
    std::string loadedPath;
    float size = 0;
    int32_t measured = 0;
};

// The fake fonts of the whole test program: the default font lives as long as the process,
// so the factory and its log do too.
struct FakeFontLog {
    std::vector<std::string> lines;
    int made = 0;
};

inline FakeFontLog& InstallFakeFonts() {
    static FakeFontLog* log = [] {
        auto* made = new FakeFontLog;
        SetGuiFontFactory([made] {
            ++made->made;
            return std::make_unique<FakeFont>(made->lines);
        });
        return made;
    }();
    return *log;
}

class SkinnedWidget : public Component, public CssSkinnedObject {
public:
    using Component::Component;
};

class SkinnedContainer : public Container, public CssSkinnedObject {
public:
    using Container::Container;
};

// What a sizer does when it adds a component.
inline void Adopt(Container& parent, Component* child) {
    parent.GetChildren().push_back(child);
    child->SetParent(&parent);
}
