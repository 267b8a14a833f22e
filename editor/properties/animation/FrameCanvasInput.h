// FrameCanvasInput: the frame editor's mouse and arrow keys on its canvas, in picture
// coordinates: a left drag moves the current frame's sprite (written once, at the release,
// with the whole offset), the centre in centre mode, or sets the current frame's walk step in
// walk-cycle mode; arrow keys move the sprite by one pixel per press, and in walk-cycle mode
// left and right step through the frames instead.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/properties/animation/AnimationEditorModes.h"
#include "editor/properties/animation/FrameContext.h"
#include "files/TSprite.h"
#include "platform/wxPoint.h"

// What the input reads of the editor when an event arrives.
struct FrameCanvasState {
    FrameContext frames;
    bool playing = false;
    bool mirror = false;
    std::optional<TSprite> currentSprite; // the current frame's sprite, none without picture
    wxPoint storedCenter;                 // the object's stored centre
    int32_t canvasWidth = 0, canvasHeight = 0;
};

enum class ArrowKey { Left, Right, Up, Down };

class FrameCanvasInput {
public:
    // False (not consumed) without an animation, while it plays, or for a mirror.
    bool LeftDown(const FrameCanvasState& state, const AnimationEditorModes& modes, const wxPoint& point);
    void Move(const FrameCanvasState& state, const AnimationEditorModes& modes, const wxPoint& point);
    // Ends a drag and writes it; false only for a walk-step drag whose steps do not cover the
    // frames.
    bool LeftUp(const FrameCanvasState& state, const AnimationEditorModes& modes, const wxPoint& point);
    // The frame step (-1 or +1) for left and right in walk-cycle mode; otherwise the sprite
    // moves and none is returned.
    std::optional<int32_t> Key(const FrameCanvasState& state, const AnimationEditorModes& modes, ArrowKey key);

    bool IsDragging() const { return dragging; }
    // Where the dragged sprite is shown until the release writes it.
    std::optional<wxPoint> GetDraggedSpritePosition() const;
    const wxPoint& GetCenter() const { return center; }
    void SetCenter(const wxPoint& value) { center = value; }
    const wxPoint& GetCursor() const { return cursor; }

private:
    wxPoint CenterAt(const FrameCanvasState& state, const wxPoint& point) const;

    bool dragging = false;
    bool spriteDrag = false;
    wxPoint dragStartPosition, dragStartCursor, spritePosition;
    wxPoint center, cursor;
};
