// TDialogChoiceBox: the choices of the current dialog, laid out in the speaking character's
// dialog area, scrolled with two arrow pictures or the wheel and confirmed by a click or by
// script; confirming builds and starts the game's dialog action.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "devtools/TDialogText.h"
#include "files/TStopWatch.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/TRect.h"
#include "platform/wxString.h"
#include "runtime/control/TDialogDisplay.h"

class TGameControl;

// A dialog part is offered when its condition holds or its value test passes.
bool IsDialogPartShown(const TQelObjRef& part);

class TDialogChoiceBox final : public TDialogDisplay {
public:
    // Wheel kinds of the game control.
    static constexpr int32_t kWheelUp = 12;
    static constexpr int32_t kWheelDown = 13;

    TDialogChoiceBox(TGameControl& control, TDialogText& text);
    ~TDialogChoiceBox() override;
    TDialogChoiceBox(const TDialogChoiceBox&) = delete;
    TDialogChoiceBox& operator=(const TDialogChoiceBox&) = delete;

    void Build(const TQelObjRef& dialog) override;
    void Clear() override;
    void Draw() override;
    void Update(int32_t milliseconds) override;
    void UpdateHover(const wxPoint& point) override;
    void Select() override;
    void WheelScroll(int32_t kind) override;
    // Indices outside the shown parts are ignored.
    void SetSelectedPart(int32_t index) override;
    void ScrollToLine(int32_t line);

    int32_t GetSelectedPart() const override { return selectedPart; }
    void SetScrollPosition(int32_t line) override;
    int32_t GetScrollPosition() const override { return firstVisibleLine; }
    int32_t GetOptionCount() const override { return int32_t(shownParts.size()); }
    bool HasSelection() const { return selectedPart != -1; }
    int32_t GetFirstVisibleLine() const { return firstVisibleLine; }
    int32_t GetLineCount() const { return int32_t(lines.size()); }
    const std::vector<wxString>& GetLines() const { return lines; }
    const std::vector<TRect>& GetLineRects() const { return lineRects; }
    const std::vector<bool>& GetLinesUsed() const { return lineUsed; }
    const std::vector<TQelObjRef>& GetShownParts() const { return shownParts; }
    const TRect& GetDialogArea() const { return dialogArea; }
    bool CanScrollUp() const { return canScrollUp; }
    bool CanScrollDown() const { return canScrollDown; }

private:
    enum Picture { kActiveUp, kInactiveUp, kActiveDown, kInactiveDown, kBackground };

    bool IsPartUsed(const TQelObjRef& part) const;
    void AddPart(const TQelObjRef& part, bool used);
    void PlaceLines(int32_t alignment);
    void UpdateArrows();
    void MoveLines(int32_t dy);
    bool IsInsideArea(const TRect& rect) const;
    bool IsOverPicture(Picture which, const wxPoint& point) const;
    void StartDialogAction(const TQelObjRef& part);

    TGameControl& control;
    TDialogText& text;

    TQelObjRef dialog;
    std::vector<std::vector<wxString>> partLines;
    std::vector<wxString> lines;
    std::vector<TRect> lineRects;
    std::vector<int32_t> linePart;
    std::vector<bool> lineUsed;
    std::vector<TQelObjRef> shownParts;
    std::vector<std::unique_ptr<TTextEffects>> partEffects;
    std::vector<std::vector<int32_t>> partLineWidths;
    std::vector<int32_t> partFirstLine;
    int32_t selectedPart = -1;
    bool canScrollUp = false;
    bool canScrollDown = false;
    bool overUpArrow = false;
    bool overDownArrow = false;
    bool keyboardSelection = false;
    std::array<TQelObjRef, 4> fonts; // active, inactive, active used, inactive used
    TQelObjRef character;
    TStopWatch scrollTimer;
    TRect dialogArea;
    std::array<TPictureIO, 5> pictures;
    int32_t firstVisibleLine = 0;
    int32_t verticalSpace = 0;
};
