/*
 * Lays out the frame strip, the number fields and the reset button in one row and turns user edits
 * into events for the owner. Events from the strip are bound to this control's HandleEvent, and
 * spinner edits are packed into events that take the same way. Values from the owner come in
 * through the setters, which raise a guard flag while they write, so that spinner callbacks fired
 * meanwhile are dropped and the owner does not hear its own values. The frame position and the
 * centre share one guard; pause and walk step have their own.
 */
#include "editor/actions/TimelineCtrl.h"

#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/Spinner.h"
#include "platform/TClipboard.h"

std::optional<std::pair<int32_t, int32_t>> ParseCenterText(const std::string& text) {
    const std::optional<wxPoint> point = ParsePointText(text);
    if (!point) return std::nullopt;
    return std::make_pair(point->x, point->y);
}

namespace {

Spinner* MakeSpinner(int32_t a, int32_t b, int32_t initial, float width, const char* tooltipKey) {
    auto* spinner = new Spinner(a, b, initial);
    spinner->SetPreferredSize(width, 32);
    if (tooltipKey) spinner->SetTooltip(GetLanguageText(tooltipKey));
    return spinner;
}

} // namespace

TimelineCtrl::TimelineCtrl(std::function<void()> reset)
    : Container("timelinectrl"), frames(new TimelineFramesCtrl), resetCharacterMovement(std::move(reset)) {
    frameXLabel = new Label("X");
    frameX = MakeSpinner(-10000, 10000, 0, 80, "AnimationFramePosXTip");
    frameYLabel = new Label("Y");
    frameY = MakeSpinner(-10000, 10000, 0, 80, "AnimationFramePosYTip");
    centerXLabel = new Label("X");
    centerX = MakeSpinner(-10000, 10000, 0, 80, nullptr);
    centerYLabel = new Label("Y");
    centerY = MakeSpinner(-10000, 10000, 0, 80, "AnimationFramePosYTip");
    pauseSpinner = MakeSpinner(-1, 99999999, -1, 100, "AnimationFramePauseTip");
    walkStepSpinner = MakeSpinner(-10000, 10000, 0, 100, "AnimationWalkStepTip");
    resetButton = new Bitmap(ControlIconPath("toolbar/clear"), "");
    resetButton->SetTooltip(GetLanguageText("AnimationResetCharacterMovementTip"));

    auto* row = new AlignSizer;
    SetSizer(row);
    for (Component* item : std::initializer_list<Component*>{frames, frameXLabel, frameX, frameYLabel, frameY,
                                                             centerXLabel, centerX, centerYLabel, centerY,
                                                             pauseSpinner, walkStepSpinner, resetButton})
        row->Add(item);
    // The strip and the pause field stay visible. Position and centre appear through
    // ShowFramePosition and ShowCenter; the walk step and the reset button are public members for
    // the owner to show.
    for (Component* hidden : std::initializer_list<Component*>{frameXLabel, frameX, frameYLabel, frameY, centerXLabel,
                                                               centerX, centerYLabel, centerY, walkStepSpinner,
                                                               resetButton})
        hidden->Hide();

    // Relies on the strip's event numbers being consecutive: a type added between these two is
    // passed on without further work.
    for (uint32_t type = kEventFramesMoved; type <= kEventFrameCommand; ++type)
        frames->Bind(int32_t(type), [this](Event* event) { return HandleEvent(event); });
    for (Spinner* spinner : {frameX, frameY})
        spinner->valueCallbacks.push_back(
            [this, spinner](int32_t) { OnSpinnerEdited(*spinner, positionGuard, kEventFramePositionChanged); });
    for (Spinner* spinner : {centerX, centerY})
        spinner->valueCallbacks.push_back(
            [this, spinner](int32_t) { OnSpinnerEdited(*spinner, positionGuard, kEventCenterChanged); });
    pauseSpinner->valueCallbacks.push_back(
        [this](int32_t) { OnSpinnerEdited(*pauseSpinner, pauseGuard, kEventPauseChanged); });
    walkStepSpinner->valueCallbacks.push_back(
        [this](int32_t) { OnSpinnerEdited(*walkStepSpinner, walkStepGuard, kEventWalkStepChanged); });
    // Bound to the X field alone, though copy and paste there handle both coordinates.
    centerX->Bind(kEventKeyDown, [this](Event* event) { return OnCenterKey(*event); });
    resetButton->clickCallbacks.push_back([this] { AskResetCharacterMovement(); });
}

void TimelineCtrl::OnSpinnerEdited(Spinner& spinner, const bool& guard, uint32_t type) {
    if (guard) return;
    const std::string& text = spinner.GetText();
    // Half-typed input: on the way to "-15" the field holds "" and then "-", and neither is a
    // number worth sending.
    if (text.empty() || text == "-") return;
    // A position travels as a pair, whichever field was edited. Changing Y to 7 while X is 12
    // sends "12,7".
    if (type == kEventFramePositionChanged) SendText(type, frameX->GetValue(), frameY->GetValue());
    else if (type == kEventCenterChanged) SendText(type, centerX->GetValue(), centerY->GetValue());
    else SendValue(type, spinner.GetValue());
}

void TimelineCtrl::SendText(uint32_t type, int32_t x, int32_t y) {
    const wxString text = wxString::Format(u"%d,%d", x, y);
    // The local text lives until HandleEvent has returned, so it is valid for the whole handling.
    Event event(type, this);
    event.text = text.c_str();
    HandleEvent(&event);
}

void TimelineCtrl::SendValue(uint32_t type, int32_t value) {
    Event event(type, this);
    // Single numbers travel in x, unlike positions, which travel as text.
    event.x = value;
    HandleEvent(&event);
}

bool TimelineCtrl::OnCenterKey(const Event& event) {
    if (!event.control) return false;
    // Letters are counted from A, so 2 is C and, below, 21 is V.
    if (event.key == kKeyA + 2) {
        TClipboard::Get().SetText(wxString::Format(u"%d,%d", centerX->GetValue(), centerY->GetValue()));
        return true;
    }
    if (event.key != kKeyA + 21) return false;
    wxString text;
    TClipboard::Get().GetText(text);
    const std::optional<std::pair<int32_t, int32_t>> pasted = ParseCenterText(text.ToUtf8());
    // Text that is not a pair changes nothing and leaves the key unhandled.
    if (!pasted) return false;
    WriteSpinner(*centerX, pasted->first);
    WriteSpinner(*centerY, pasted->second);
    // Run by hand once both fields hold the new numbers, so that the event carries the complete
    // pair: pasting "30,40" reports "30,40". The callbacks of X are enough, since OnSpinnerEdited
    // reads both fields.
    for (const auto& callback : centerX->valueCallbacks)
        callback(centerX->GetValue());
    return true;
}

// Sets no guard itself. The setters raise one around it to stay silent, while the paste leaves it
// down because the owner must hear of the change.
void TimelineCtrl::WriteSpinner(Spinner& spinner, int32_t value) {
    spinner.SetValue(value);
    spinner.SetText(std::to_string(value));
}

void TimelineCtrl::SetFramePosition(int32_t x, int32_t y) {
    // Covers both writes. Going from 10,20 to 30,40, a callback after the first write would
    // otherwise report 30,20 to the owner.
    positionGuard = true;
    WriteSpinner(*frameX, x);
    WriteSpinner(*frameY, y);
    positionGuard = false;
}

void TimelineCtrl::SetCenter(int32_t x, int32_t y) {
    positionGuard = true;
    WriteSpinner(*centerX, x);
    WriteSpinner(*centerY, y);
    positionGuard = false;
}

void TimelineCtrl::SetPause(int32_t v) {
    pauseGuard = true;
    WriteSpinner(*pauseSpinner, v);
    pauseGuard = false;
}

void TimelineCtrl::SetWalkStep(int32_t v) {
    walkStepGuard = true;
    WriteSpinner(*walkStepSpinner, v);
    walkStepGuard = false;
}

void TimelineCtrl::ShowFramePosition(bool show) {
    for (Component* item : std::initializer_list<Component*>{frameXLabel, frameX, frameYLabel, frameY})
        item->Show(show);
    // The row is arranged again because a different set of items is now visible.
    Layout();
}

void TimelineCtrl::ShowCenter(bool show) {
    for (Component* item : std::initializer_list<Component*>{centerXLabel, centerX, centerYLabel, centerY})
        item->Show(show);
    Layout();
}

void TimelineCtrl::AskResetCharacterMovement() {
    BaseContainer* root = GetRoot();
    if (!root) return;
    auto* dialog = new MessageDialog(GetLanguageText("#ReallyResetCharacterMovement"),
                                     GetLanguageText("#AnimationResetCharacterMovement"), true);
    dialog->ShowModalDefaultSize(root, [this](int32_t result) {
        // Only result 1 counts as consent, and an owner that passed no function is tolerated.
        if (result == 1 && resetCharacterMovement) resetCharacterMovement();
    });
}
