// TimelineFramesCtrl: the strip of frame cells at the left of the animation timeline. It
// shows one narrow cell per frame, marks the current, selected and property frames and, in
// onion mode, the onion-skin frame in a second row, and reports every choice of the user as
// an event passed to its own HandleEvent. It holds no animation data.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "gui/core/Container.h"

class Bitmap;
class ScrollBar;

// The notifications of the strip and the timeline.
enum TimelineEventType : uint32_t {
    kEventFramesMoved = 39,
    kEventCurrentFrameChanged = 40,
    kEventPauseChanged = 41,
    kEventWalkStepChanged = 42,
    kEventFramePositionChanged = 43,
    kEventCenterChanged = 44,
    kEventOnionFrameChanged = 45,
    kEventFrameCommand = 46,
};

// The codes of a FrameCommand event, carried in the event's wheel field.
enum FrameCommandCode : int32_t {
    kFrameCommandAdd = 0,
    kFrameCommandDelete = 1,
    kFrameCommandEdit = 2,
    kFrameCommandLoadSequence = 3,
    kFrameCommandCopy = 4,
    kFrameCommandPaste = 5,
};

class TimelineFramesCtrl : public Container {
public:
    TimelineFramesCtrl();
    ~TimelineFramesCtrl() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;

    // Keeps the distance of the onion frame to the current frame, wrapped into the range.
    void SetFrameCount(int32_t n);
    void SelectFrame(int32_t i, bool keepSelection);
    void ToggleSelection(int32_t i);
    // The frame indices of the property frames; -1 entries are skipped.
    void SetPropertyFrames(const std::vector<TQelObjRef>& frames);
    // The frame under a component-local x, clamped into the range (-1 without frames).
    int32_t FrameAt(float x) const;

    int32_t GetCurrentFrame() const { return currentFrame; }
    int32_t GetOnionFrame() const { return onionFrame; }
    bool IsOnionMode() const { return onionMode; }
    int32_t GetFrameCount() const { return frameCount; }
    bool IsMirrored() const { return mirrored; }
    bool IsGeneratedFrames() const { return generatedFrames; }
    int32_t GetHoverFrame() const { return hoverFrame; }
    int32_t GetDropTarget() const { return dropTarget; }
    int32_t GetScrollOffset() const { return scrollOffset; }
    const std::vector<int32_t>& GetSelection() const { return selection; }
    const std::vector<int32_t>& GetMarkerFrames() const { return markerFrames; }
    ScrollBar* GetScrollBar() const { return scrollBar; }
    void SetMirrored(bool on) { mirrored = on; }
    void SetGeneratedFrames(bool on) { generatedFrames = on; }
    void SetOnionMode(bool on) { onionMode = on; }

private:
    void Send(uint32_t type, int32_t value);
    void SendCommand(int32_t code);
    void OnLeftDown(const Event& event);
    void OnLeftUp();
    void OnMouseMove(const Event& event);
    void OnRightDown(const Event& event);
    void OnKeyUp(const Event& event);
    void OpenContextMenu(int32_t frame);
    bool IsMarkerFrame(int32_t i) const;
    void DrawCells(float originX, float originY);
    void DrawDropMark(float originX, float originY, int32_t x);

    Bitmap* markerBitmap;
    Bitmap* onionMarkerBitmap;
    ScrollBar* scrollBar;
    int32_t scrollOffset = 0;
    bool mirrored = false;
    bool generatedFrames = false;
    bool pressed = false;
    bool draggingFrames = false;
    bool draggingOnion = false;
    int32_t frameCount = 0;
    int32_t currentFrame = -1;
    int32_t hoverFrame = -1;
    // Starts at the current frame, so the onion skin first shows the frame itself.
    int32_t onionFrame = -1;
    bool onionMode = false;
    int32_t dropTarget = -1;
    std::vector<int32_t> markerFrames;
    std::vector<int32_t> selection{-1};
};
