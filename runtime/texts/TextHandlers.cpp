// TextHandlers: the registered names and callback lists.
#include "runtime/texts/TextHandlers.h"

namespace {

// Keeps all registered names, both callback lists and the speakerless flag in one shared object,
// which the free functions below read and write directly.
struct Registered {
    std::string started, stopped, position, render, text;
    std::vector<TextTextCallback> textCallbacks;
    std::vector<TextRenderCallback> renderCallbacks;
    bool speakerless = false;
};

// Built on the first call, so a registration made during another file's static initialisation
// already finds constructed strings and lists.
Registered& State() {
    static Registered state;
    return state;
}

} // namespace

void SetTextStartedHandler(const std::string& name) { State().started = name; }
void SetTextStoppedHandler(const std::string& name) { State().stopped = name; }
const std::string& GetTextStartedHandler() { return State().started; }
const std::string& GetTextStoppedHandler() { return State().stopped; }
void SetTextPositionHook(const std::string& name) { State().position = name; }
void SetTextRenderHook(const std::string& name) { State().render = name; }
void SetTextTextHook(const std::string& name) { State().text = name; }
const std::string& GetTextPositionHook() { return State().position; }
const std::string& GetTextRenderHook() { return State().render; }
const std::string& GetTextTextHook() { return State().text; }
// Hands out the list itself, so callers register by changing it in place; growing it during a walk
// can invalidate the walker's iterators.
std::vector<TextTextCallback>& TextTextCallbacks() { return State().textCallbacks; }
std::vector<TextRenderCallback>& TextRenderCallbacks() { return State().renderCallbacks; }
bool IsDrawingSpeakerlessText() { return State().speakerless; }
void SetDrawingSpeakerlessText(bool on) { State().speakerless = on; }
