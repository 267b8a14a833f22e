// A root container drawn into the recording graphics with a font of fixed advances and no
// glyphs, so that a widget benchmark measures the widget's own work.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "tests/gui/skin/RecordingGraphics.h"

class FixedFont : public GuiFont {
public:
    FixedFont() { lineHeight = 14; }
    bool Load(const wxString&, float) override { return true; }
    void DrawText(float, float, std::string_view, float, TextCache*) override { ++drawnTexts; }
    int32_t GetTextWidth(std::string_view text) override { return 7 * int32_t(text.size()); }
    static inline int64_t drawnTexts = 0;
};

struct RecordingWindow {
    RecordingWindow() {
        static const bool installed = [] {
            SetGuiFontFactory([] { return std::make_unique<FixedFont>(); });
            return true;
        }();
        (void)installed;
        root.SetSize(1280, 800);
    }
    // A child in a 400 × 800 column at the left.
    template <typename T> T* Add(T* child) {
        root.GetChildren().push_back(child);
        child->SetParent(&root);
        child->SetRect({0, 0, 400, 800});
        return child;
    }
    RecordingGraphics graphics;
    BaseContainer root;
};
