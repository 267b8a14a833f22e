// The running texts' services: positions and areas from the game control, hooks in Lua.
#include "runtime/control/TGameTextServices.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "lua/HookCalls.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"
#include "runtime/control/TGameControl.h"

namespace {

// Answers the questions of running texts about cursor, areas and fonts from the game control, and
// passes their events to script functions by name. Each call wraps its arguments in local script
// values, hands over their addresses and goes through CallNamedTextHook, which sets the hook name
// before the function runs. The returned bool tells whether the call worked; what the script
// answered comes back through a reference parameter.
bool CallNamedTextHook(const char* hookName, const std::string& function, const TScriptValueList& arguments,
                       const TScriptValueList& results = {}) {
    TScriptDevTools::SetCurrentHookName(hookName);
    return CallHookFunction(function, arguments, results);
}

} // namespace

wxPoint TGameTextServices::GetCursorPosition() {
    return control.GetCursorPosition();
}

TRect TGameTextServices::GetScreenArea() {
    const wxPoint size = control.GetScreenSize();
    return {0, 0, size.x, size.y};
}

TRect TGameTextServices::GetGameArea() {
    const wxPoint size = control.GetScreenSize();
    const wxPoint scroll = control.GetGame().GetGameObject().GetPoint(XmlId::GameScrollPosition);
    // The size is the screen's, only the origin moves: with a scroll position of (200, 0) and an
    // 800 x 600 screen this is {200, 0, 800, 600}, while GetScreenArea stays at {0, 0, 800, 600}.
    return {scroll.x, scroll.y, size.x, size.y};
}

TFontManager* TGameTextServices::GetFontManager() {
    // The manager stays a part of the game control; the pointer is not the caller's to delete.
    return &control.GetFontManager();
}

bool TGameTextServices::CallTextEvent(const std::string& function, const char* hookName,
                                      const TQelObjRef& state) {
    TScriptValue text;
    text.SetObject(state);
    return CallNamedTextHook(hookName, function, {&text});
}

bool TGameTextServices::CallPositionHook(const std::string& function, const TQelObjRef& state, bool& placed) {
    TScriptValue text, result;
    text.SetObject(state);
    // The kind is set before the call to tell which type of answer is expected from the script.
    result.SetKind(TScriptValue::kBool);
    // On failure placed keeps the caller's value, so a false return must not be mixed up with a
    // script that answered false.
    if (!CallNamedTextHook("TextPositionHook", function, {&text}, {&result})) return false;
    placed = result.GetBool();
    return true;
}

bool TGameTextServices::CallTextHook(const std::string& function, const TQelObjRef& state,
                                     wxString& replaced) {
    TScriptValue text, result;
    text.SetObject(state);
    result.SetKind(TScriptValue::kString);
    if (!CallNamedTextHook("TextTextHook", function, {&text}, {&result})) return false;
    // Written only after a successful call; otherwise the caller's string stays as it was.
    replaced = result.GetString();
    return true;
}

bool TGameTextServices::CallRenderHook(const std::string& function, const TQelObjRef& state,
                                       const std::vector<wxString>& lines, const std::vector<int32_t>& widths,
                                       const wxPoint& position, int32_t alignment, uint32_t colour,
                                       bool& drew) {
    TStringList lineList;
    for (const wxString& line : lines)
        lineList.emplace_back(line);
    TScriptValue text, lineValue, widthValue, at, align, colourValue, result;
    text.SetObject(state);
    lineValue.SetStringList(lineList);
    widthValue.SetIntList(widths);
    at.SetPoint(position);
    align.SetInt(alignment);
    // The bits are kept but the script sees a signed number: 0xFF000000 arrives as -16777216.
    colourValue.SetInt(int32_t(colour));
    result.SetKind(TScriptValue::kBool);
    // The list order is the order of the script function's parameters, so changing it would break
    // the games' render hooks.
    if (!CallNamedTextHook("TextRenderHook", function,
                           {&text, &lineValue, &widthValue, &at, &align, &colourValue}, {&result}))
        return false;
    drew = result.GetBool();
    return true;
}

bool TGameTextServices::CallHoverHandler(const std::string& function, const TRect& area,
                                         const wxString& covered, bool entered) {
    TScriptValue rect, text, inside;
    rect.SetRect(area);
    text.SetString(covered);
    inside.SetBool(entered);
    // The same handler hears the pointer enter and leave; the last argument tells which. No result
    // is asked for, so the script cannot refuse the event.
    return CallNamedTextHook("TextHoverHandler", function, {&rect, &text, &inside});
}

bool TGameTextServices::CallClickHandler(const std::string& function, const TRect& area,
                                         const wxString& covered) {
    TScriptValue rect, text;
    rect.SetRect(area);
    text.SetString(covered);
    // The handler gets only the region and its text, not the text's state object as the hooks
    // above do.
    return CallNamedTextHook("TextClickHandler", function, {&rect, &text});
}
