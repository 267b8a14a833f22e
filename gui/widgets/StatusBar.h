// StatusBar: one line of status text, optionally on a fill of its own colour.
#pragma once

#include <string>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"

class StatusBar : public CssSkinnedObject, public Container {
public:
    StatusBar();

    void Draw() override;

    // Texts longer than 300 bytes keep their first 300 bytes (whole characters) and "...".
    void SetText(const std::string& text);
    const std::string& GetText() const { return text; }
    // 0x00BBGGRR; -1 for none.
    void SetColor(int32_t color) { statusColor = color; }

private:
    std::string text;
    TextCache cache;
    int32_t statusColor = -1;
};
