// ScriptEditor: the code editor: a word-wrapped text box in the shared code font with a
// gutter of line numbers and icons, colouring spans, markers, search highlights, zoom by
// Control+wheel, a function outline for Lua, and the hook-up of a language service.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/FunctionDataProvider.h"
#include "gui/widgets/HighlightPatterns.h"
#include "gui/widgets/LineIcons.h"
#include "gui/widgets/ScriptMarker.h"
#include "gui/widgets/TextBox.h"

class GuiFont;

class ScriptEditor : public TextBox {
public:
    ScriptEditor();
    // Deletes the function provider unless a list box deleted it first.
    ~ScriptEditor() override;

    // Shifts spans and markers behind the edit, then tells the edit listeners.
    void TextChanged(int32_t position, int32_t length) override;
    void Reflow() override;
    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // Loads a new text: scrolls to the top, resets the service, drops markers, icons and spans.
    void ResetText(const std::string& newText);
    // Text left offset for the digits of the line count (at least two) and the icons.
    void UpdateGutter();
    // An icon goes into the line's first free slot, else into a new record of that line.
    void SetLineIcon(int32_t line, const std::string& icon);
    // An empty name removes every icon.
    void RemoveLineIcon(const std::string& icon);
    FunctionDataProvider* GetFunctionProvider() const { return functionProvider; }
    void ForgetFunctionProvider() { functionProvider = nullptr; }
    // The message of the marker under a point; empty when none.
    std::string GetMarkerTextAt(int32_t x, int32_t y);
    // The language service's name under a point; empty without a service.
    std::string GetNameAtPoint(int32_t x, int32_t y);
    int32_t GetFontSize() const { return fontSize; }
    const std::vector<LineIcons>& GetLineIcons() const { return lineIcons; }

    std::function<void(int32_t)> fontSizeHook;
    std::vector<HighlightRule> highlightRules;
    // Written by the language service; sorted by start.
    std::vector<HighlightSpan> spans;
    std::vector<ScriptMarker> markers;
    // Run after the language service analysed the text, which may drop line icons.
    std::vector<ClickCallback> analysedCallbacks;
    // Sees every event first; false stops the editor's own handling.
    std::function<bool(Event*)> eventFilter;

private:
    void Zoom(int32_t step);
    void DrawRowText(size_t row, float x, float y);
    void DrawMarkers(size_t row, float y, size_t& next);
    void DrawOccurrences();

    std::vector<LineIcons> lineIcons;
    FunctionDataProvider* functionProvider;
    int32_t fontSize = 16;
};

// The code font shared by every script editor; the application loads it and sets its path
// before it creates editors. Null while no font factory is installed.
GuiFont* GetCodeFont();
// Its glyphs live on the graphics device: released before the device goes.
void ReleaseCodeFont();
std::string& CodeFontPath();
