// TimelineCtrl: the row below the canvas of the animation frame editor: the frame strip, the
// current frame's picture position, the animation's centre, the frame's pause and walk step
// and a button that resets the character movement. It never touches project data: the owner
// fills it through the setters and receives the strip's events and the spinners' edits as
// events passed to the timeline's own HandleEvent.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/actions/TimelineFramesCtrl.h"
#include "gui/core/Container.h"

class Bitmap;
class Label;
class Spinner;

// Two integers as the centre's clipboard text "x,y" carries them; none when the text is not
// exactly that or a number leaves the 32-bit range.
std::optional<std::pair<int32_t, int32_t>> ParseCenterText(const std::string& text);

class TimelineCtrl : public Container {
public:
    // resetCharacterMovement: what the owner does when the user confirms the reset question.
    explicit TimelineCtrl(std::function<void()> resetCharacterMovement);

    void SetFrameCount(int32_t n) { frames->SetFrameCount(n); }
    void SetCurrentFrame(int32_t i) { frames->SelectFrame(i, false); }
    void SetPropertyFrames(const std::vector<TQelObjRef>& list) { frames->SetPropertyFrames(list); }
    int32_t GetCurrentFrame() const { return frames->GetCurrentFrame(); }
    int32_t GetOnionFrame() const { return frames->GetOnionFrame(); }
    bool IsOnionMode() const { return frames->IsOnionMode(); }
    int32_t GetFrameCount() const { return frames->GetFrameCount(); }
    bool IsMirrored() const { return frames->IsMirrored(); }
    void SetMirrored(bool on) { frames->SetMirrored(on); }
    void SetGeneratedFrames(bool on) { frames->SetGeneratedFrames(on); }
    void SetOnionMode(bool on) { frames->SetOnionMode(on); }

    // None of the setters sends an event.
    void SetFramePosition(int32_t x, int32_t y);
    void SetCenter(int32_t x, int32_t y);
    void SetPause(int32_t v);
    void SetWalkStep(int32_t v);
    void ShowFramePosition(bool show);
    void ShowCenter(bool show);
    // The reset question; confirmed, the owner's reset runs.
    void AskResetCharacterMovement();

    TimelineFramesCtrl* GetFrames() const { return frames; }
    Spinner* GetFrameXSpinner() const { return frameX; }
    Spinner* GetFrameYSpinner() const { return frameY; }
    Spinner* GetCenterXSpinner() const { return centerX; }
    Spinner* GetCenterYSpinner() const { return centerY; }

    Spinner* pauseSpinner;
    Spinner* walkStepSpinner;
    Bitmap* resetButton;

private:
    void OnSpinnerEdited(Spinner& spinner, const bool& guard, uint32_t type);
    void SendText(uint32_t type, int32_t x, int32_t y);
    void SendValue(uint32_t type, int32_t value);
    bool OnCenterKey(const Event& event);
    static void WriteSpinner(Spinner& spinner, int32_t value);

    bool pauseGuard = false;
    bool positionGuard = false;
    bool walkStepGuard = false;
    TimelineFramesCtrl* frames;
    Label* frameXLabel;
    Spinner* frameX;
    Label* frameYLabel;
    Spinner* frameY;
    Label* centerYLabel;
    Label* centerXLabel;
    Spinner* centerX;
    Spinner* centerY;
    std::function<void()> resetCharacterMovement;
};
