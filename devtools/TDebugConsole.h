// TDebugConsole: the player's developer console, a text overlay over the running game. It takes
// typed lines of a small command language (a verb, an object word, up to three names and a
// value), answers them in its output list, completes words while they are typed, keeps the
// last 25 lines and pages its output. It also holds the statistics overlay's switch and the
// texture-page and animation-detail views. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "files/TStopWatch.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class GraphicsInterface;
class TGameControl;
namespace soundengine {
class TSoundInterface;
}

// First words of a command.
enum ConsoleVerb : int32_t {
    eVerbNone = -1,
    eVerbChange = 1,
    eVerbSet,
    eVerbPrint,
    eVerbShow,
    eVerbClear,
    eVerbAdd,
    eVerbRemove,
    eVerbExec,
    eVerbHelp,
    eVerbLoad,
    eVerbSave,
};

// Second words; one code per word whatever the verb.
enum ConsoleObject : int32_t {
    eObjNone = -1,
    eObjAnimations = 1,
    eObjCharacterAnimation,
    eObjPreloadedAnimations,
    eObjActions,
    eObjCondition,
    eObjConditions,
    eObjValue,
    eObjValues,
    eObjScenes,
    eObjCharacters,
    eObjObjectAnimation,
    eObjScene,
    eObjCharacter,
    eObjCharacterToObject,
    eObjCharacterToScene,
    eObjCharacterToSceneObject,
    eObjItem,
    eObjAction,
    eObjAnimation,
    eObjOutfit,
    eObjCache,
    eObjLog,
    eObjTrace,
    eObjConsoleAlpha,
    eObjConsoleFont,
    eObjConsoleBgColor,
    eObjConsoleBgAlpha,
    eObjConsoleCommandBgColor,
    eObjConsoleCommandBgAlpha,
    eObjConsoleTextWrap,
    eObjTextures,
    eObjAnimationDetails,
    eObjSounds,
};

enum ConsoleSwitch : int32_t { eSwitchNone = -1, eSwitchTrue = 1, eSwitchFalse, eSwitchOn, eSwitchOff };

enum ConsoleTraceKind : int32_t {
    eTraceNone = -1,
    eTraceAll = 1,
    eTracePicture,
    eTraceAnimation,
    eTraceAction
};

// Where completion candidates come from, one kind per token of a command.
enum ConsoleArgumentKind : int32_t {
    eArgVerb,
    eArgObjectWord,
    eArgTrueFalse,
    eArgOnOff,
    eArgCharacters,
    eArgScenes,
    eArgObjects,
    eArgSceneObjects,
    eArgAnimatedSceneObjects,
    eArgConditions,
    eArgValues,
    eArgCharacterAnimations,
    eArgObjectAnimations,
    eArgItems,
    eArgRunningActions,
    eArgRunningAnimations,
    eArgOutfits,
    eArgTraceKinds,
    eArgLogTrace,
    eArgPercent,
    eArgColours,
    eArgNone,
};

// Key event kinds of HandleKey.
constexpr int32_t kConsoleKeyDown = 1, kConsoleKeyUp = 2, kConsoleTextInput = 3;

// The colour (0xBBGGRR) of a colour name, any case; false for another text.
bool ParseColorName(const wxString& text, uint32_t& color);
// "Total size of all active animations in graphics memory: " and the bytes in B, KB or MB.
wxString FormatAnimationMemory(int64_t bytes);

class TDebugConsole {
public:
    // Renderer null: nothing is drawn and the renderer's reports are empty. Sound null: no
    // sound report.
    TDebugConsole(TGameControl& control, GraphicsInterface* renderer, soundengine::TSoundInterface* sound);

    void SetOpen(bool open);
    bool IsOpen() const { return open; }
    void SetStatisticsOverlay(bool on) { statisticsOverlay = on; }
    bool GetStatisticsOverlay() const { return statisticsOverlay; }
    // kind: kConsoleKeyDown, kConsoleKeyUp, kConsoleTextInput (4 to 6: controller events); key an
    // SDL key code, modifiers an SDL modifier mask. True when consumed.
    bool HandleKey(int32_t kind, const wxString& text, int32_t key, int32_t modifiers);
    void Draw();
    // After a game load: margins by the game's window width, then the popup rows.
    void UpdateMargins();
    void UpdatePopupRows();
    void ResetInput();

    // The command language.
    void Parse();
    void Execute();
    void PrintHelp();

    // Completion.
    struct TokenLocation {
        int32_t index = 0;
        int32_t start = 0;
        int32_t end = 0;
        wxString text;
        bool inside = false;
        bool quoted = false; // start is after the opening quote
    };
    TokenLocation LocateToken() const;
    void BuildArgumentKinds();
    void BuildCandidates(int32_t kind);
    void FilterCandidates(const wxString& token);

    // What tests and the drawing read.
    const std::vector<wxString>& GetOutputLines() const { return output; }
    const wxString& GetInputLine() const { return input; }
    int32_t GetCursor() const { return cursor; }
    const std::list<wxString>& GetHistory() const { return history; }
    // The shown candidates, first shown on.
    std::vector<wxString> GetShownCandidates() const;
    size_t GetSelectedRow() const { return selectedRow; }
    int32_t GetOutputPage() const { return outputPage; }
    int32_t GetViewMode() const { return viewMode; }
    int32_t GetViewIndex() const { return viewIndex; }
    int32_t GetInputScroll() const { return inputScroll; }
    wxPoint GetTexturePan() const;
    float GetTextureZoom() const { return zoom; }
    float GetTextAlpha() const { return textAlpha; }
    float GetOutputBackgroundAlpha() const { return outputBackgroundAlpha; }
    uint32_t GetOutputBackgroundColor() const { return outputBackgroundColor; }
    uint32_t GetCommandBackgroundColor() const { return commandBackgroundColor; }
    int32_t GetFontIndex() const { return fontIndex; }
    bool GetTextWrap() const { return textWrap; }
    size_t GetPopupRows() const { return popupRows; }
    const wxString& GetArgument(int32_t n) const { return arguments[size_t(n)]; }
    int32_t GetVerb() const { return verb; }
    int32_t GetObject() const { return object; }

private:
    void Answer(const wxString& line) { output.push_back(line); }
    void ExecuteChange();
    void ExecuteSet();
    void ExecuteSetCharacterPlace();
    void ExecutePrint();
    void ExecuteShow();
    // CLEAR LOG, CLEAR TRACE and SET TRACE ... OFF.
    void ExecuteClear(int32_t kind);
    void ExecuteItemOrRemove();
    void ExecuteScript();
    void ExecuteLoadSave();
    void EnterLine();
    void StepHistory(bool forward);
    void Complete(bool accept, bool typed, bool spaceTyped, bool lineEmptied);
    void HideCandidates();
    int32_t GetTexturePageCount() const;
    int32_t GetRunningAnimationCount() const;
    // Drawing.
    void DrawText(const wxString& text, int32_t x, int32_t y, float alpha);
    int32_t TextWidth(const wxString& text) const;
    void ScrollInputLine(int32_t width);
    void DrawOutputPage(int32_t top, int32_t width, int32_t height, int32_t lineHeight);
    void DrawTexturePage(int32_t top, int32_t lineHeight);
    void DrawAnimationDetails(int32_t top, int32_t lineHeight);
    void DrawCandidates(int32_t lineHeight);

    TGameControl& control;
    GraphicsInterface* renderer;
    soundengine::TSoundInterface* sound;

    std::list<wxString> history;
    std::list<wxString>::iterator historyCursor;
    int32_t outputPage = 0;
    std::vector<wxString> output;
    bool open = false;
    bool statisticsOverlay = false;
    int32_t panX = 0, panY = 0;
    float zoom = 2.5f;
    wxString input;
    wxString arguments[3];
    wxString valueText;
    bool tooManyArguments = false;
    int32_t cursor = 0;
    int32_t inputScroll = 0;
    TStopWatch blink;
    bool cursorShown = true;
    bool textWrap = true;
    int32_t fontIndex = 0;
    float textAlpha = 1.0f;
    float outputBackgroundAlpha = 0.6f;
    float commandBackgroundAlpha = 0.7f;
    uint32_t outputBackgroundColor = 0xFF0000;
    uint32_t commandBackgroundColor = 0xA00000;
    int32_t marginX = 10, marginY = 10;
    int32_t verb = 0, object = 0, switchWord = 0, traceKind = 0;
    int32_t viewMode = 0;
    int32_t viewIndex = 0;
    // Completion state.
    std::vector<int32_t> argumentKinds;
    std::vector<wxString> candidates;
    size_t shownCount = 0;
    size_t firstShown = 0;
    int32_t lastKindToken = 0;
    int32_t sceneArgumentSlot = -1;
    int32_t popupX = 0;
    bool popupXPending = true;
    size_t selectedRow = 0;
    size_t popupRows = 1;
    uint32_t popupBackgroundColor = 0x000000;
    uint32_t popupHighlightColor = 0x0000D0;
    uint32_t popupBorderColor = 0xA0A0A0;
    float popupBackgroundAlpha = 0.7f;
    float popupHighlightAlpha = 0.9f;
};
