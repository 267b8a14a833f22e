/*
 * Serves the script library's cursor, display, tween, dialog and font calls from the running game.
 * The dialog and font natives first find their target through the game control at each call, so
 * they follow a change of dialog or font without keeping pointers. When the control, dialog or
 * font is missing, getters give a fixed fallback and setters do nothing. Only QelTween hands over
 * something that lasts: a reference to the script's callback.
 */
#include "player/script/OrvexSystemNatives.h"

#include "graphics/Matrix3.h"
#include "graphics/tweens/EaseFunctions.h"
#include "platform/MessageLog.h"
#include "player/script/GameCursorWarp.h"
#include "player/script/OrvexFunctionCalls.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/ScriptRenderer.h"
#include "runtime/control/TGameControl.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/ScriptString.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"

namespace {

using CursorPoint = ScriptPoint;

void SystemCursorPos(CursorPoint* result) {
    const TGameControl* control = GetPlayerGameControl();
    // Without a game control the cursor reads as 0, 0, the same as a cursor in the corner.
    const wxPoint position = control ? control->GetCursorPosition() : wxPoint(0, 0);
    *result = {position.x, position.y};
}
void SetSystemCursorPos(const CursorPoint* position) {
    // Goes through the cursor warp in game coordinates, and the name passed along is the script's
    // name for the property. A null position is ignored.
    if (position) WarpCursorToGamePosition(wxPoint(position->x, position->y), u"System.CursorPos");
}

using DisplayRect = ScriptRect;
// The part of the window that shows the game picture; all 0 without a window.
void DisplayResolution(DisplayRect* result) {
    const TRect* display = GetScriptDisplayRectangle();
    *result = display ? DisplayRect{display->x, display->y, display->width, display->height}
                      : DisplayRect{0, 0, 0, 0};
}

// Seconds; an easing number outside the table is linear. The tween holds the callback.
void QelTween(float seconds, float from, float to, int32_t easing, void* callback) {
    TGameControl* control = GetPlayerGameControl();
    // Nothing has been retained at this point, so returning early leaves the callback's count
    // unchanged.
    if (!control || !callback) return;
    const int32_t ease = easing < 0 || easing >= kEaseTypeCount ? kEaseLinearInOut : easing;
    TTween tween;
    // The duration is turned from seconds into milliseconds: 2 gives 2000.
    InitTween(tween, from, to, double(seconds) * 1000.0, GetEaseFunction(ease), false, false);
    // The reference is taken before the tween list gets the callback, and ReleaseScriptObject goes
    // along as the way to give it back. Without the retain, that release would drop a reference
    // that belongs to the script.
    RetainScriptObject(callback);
    control->GetTweens().AddScriptCallbackTween(tween, callback, &CallOrvexFloatFunction, &ReleaseScriptObject);
}

void EditorMessage(const ScriptString* title, const ScriptString* message) {
    // The message goes to the log at error level, and null strings are written as empty text.
    QEL_LOG(LOG_ERROR, u"%s: %s", Utf8ToWxString(std::string(title ? title->View() : "")),
            Utf8ToWxString(std::string(message ? message->View() : "")));
}
void EditorRegisterActionPart(const ScriptString*, void*) {}
void EditorTranslation(int32_t, const ScriptString*, const ScriptString*) {}

// Null without a game control, and also when the control has no dialog display; the dialog natives
// below treat both alike.
TDialogDisplay* RunningDialogDisplay() {
    TGameControl* control = GetPlayerGameControl();
    return control ? control->GetDialogDisplay() : nullptr;
}
// As the Lua dialogSelect: the selected choice confirmed.
void DialogSelectOption(const void*) {
    if (TDialogDisplay* display = RunningDialogDisplay()) {
        display->SetSelectedPart(display->GetSelectedPart());
        display->Select();
    }
}
int32_t DialogCurrentOption(const void*) {
    const TDialogDisplay* display = RunningDialogDisplay();
    // -1 means that no dialog display exists, since 0 could be a real option.
    return display ? display->GetSelectedPart() : -1;
}
void DialogSetCurrentOption(const void*, int32_t option) {
    // The option number is passed on without a range check here.
    if (TDialogDisplay* display = RunningDialogDisplay()) display->SetSelectedPart(option);
}
int32_t DialogScrollPosition(const void*) {
    const TDialogDisplay* display = RunningDialogDisplay();
    // Unlike the current option, a missing display reads as 0 here, just like a dialog that is not
    // scrolled.
    return display ? display->GetScrollPosition() : 0;
}
void DialogSetScrollPosition(const void*, int32_t line) {
    if (TDialogDisplay* display = RunningDialogDisplay()) display->SetScrollPosition(line);
}
int32_t DialogOptionCount(const void*) {
    const TDialogDisplay* display = RunningDialogDisplay();
    return display ? display->GetOptionCount() : 0;
}

TFontManager* GameFonts() {
    TGameControl* control = GetPlayerGameControl();
    // Points into the game control, so the result is for use within the current call and must not
    // be stored.
    return control ? &control->GetFontManager() : nullptr;
}
void* CurrentFont() {
    const TFontManager* fonts = GameFonts();
    const TCFont* font = fonts ? fonts->GetCurrentFont() : nullptr;
    // The script gets a new handle made from the font's data object, not the loaded font itself.
    // FindFont later leads from such a handle back to the font.
    return font ? CreateQelObj(*font) : nullptr;
}
using TextSize = ScriptPoint;
// The text set in this font when it is loaded; 0, 0 otherwise.
void FontDimension(const void* self, TextSize* result, const ScriptString* text) {
    const TFontManager* fonts = GameFonts();
    // An empty handle is not looked up and does not stand for the current font, so it measures as
    // 0, 0.
    TCFont* font = fonts && !IsEmptyQelObj(self) ? fonts->FindFont(QelObjHandle(self)) : nullptr;
    *result = {0, 0};
    // The extent is written straight into the result, which is why the zeros are set before this
    // test and not after it.
    if (font && text) font->GetTextExtent(Utf8ToWxString(std::string(text->View())), result->x, result->y);
}
// In this font, when it is loaded, with its own colour, left aligned.
void FontDraw(const void* self, const ScriptString* text, const TextSize* position, float alpha) {
    const TFontManager* fonts = GameFonts();
    TCFont* font = fonts && !IsEmptyQelObj(self) ? fonts->FindFont(QelObjHandle(self)) : nullptr;
    // Empty text is left out along with null text, so the font is not called for nothing.
    if (!font || !text || text->length <= 0 || !position) return;
    // The identity matrix leaves the script's position as it is, with no scale or rotation.
    font->DrawText(Matrix3::Identity(), Utf8ToWxString(std::string(text->View())), 0, position->x, position->y, alpha,
                   -1, false);
}
// Of this font when it is loaded.
int32_t FontLineHeight(const void* self) {
    const TFontManager* fonts = GameFonts();
    TCFont* font = fonts && !IsEmptyQelObj(self) ? fonts->FindFont(QelObjHandle(self)) : nullptr;
    // 0 for a font that is not loaded, so a script that adds up line heights would stay on one
    // line.
    return font ? font->GetLineHeight() : 0;
}

} // namespace

void FillOrvexSystemNatives(GameNatives& natives) {
    natives.cursorPos = &SystemCursorPos;
    natives.setCursorPos = &SetSystemCursorPos;
    natives.displayResolution = &DisplayResolution;
    natives.tween = &QelTween;
    // This entry has no wrapper in this namespace; the table points straight at the function
    // declared elsewhere.
    natives.executeObject = &ExecuteCurrentInteraction;
    natives.editorMessage = &EditorMessage;
    natives.editorRegisterActionPart = &EditorRegisterActionPart;
    natives.editorTranslation = &EditorTranslation;
    natives.dialogSelectOption = &DialogSelectOption;
    natives.dialogCurrentOption = &DialogCurrentOption;
    natives.dialogSetCurrentOption = &DialogSetCurrentOption;
    natives.dialogScrollPosition = &DialogScrollPosition;
    natives.dialogSetScrollPosition = &DialogSetScrollPosition;
    natives.dialogOptionCount = &DialogOptionCount;
    natives.currentFont = &CurrentFont;
    natives.fontDimension = &FontDimension;
    natives.fontDraw = &FontDraw;
    natives.fontLineHeight = &FontLineHeight;
}
