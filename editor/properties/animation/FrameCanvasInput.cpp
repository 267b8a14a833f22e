// Mouse drags and arrow keys on the frame editor's canvas.
#include "editor/properties/animation/FrameCanvasInput.h"

#include "editor/properties/animation/FrameValueEdits.h"

// Press, move and release all convert through here, so the centre stays in one coordinate system
// for the whole drag.
wxPoint FrameCanvasInput::CenterAt(const FrameCanvasState& state, const wxPoint& point) const {
    // A skeleton's centre is kept relative to where the canvas places the skeleton.
    return state.frames.kind == AnimationKind::Bones
               ? SkeletonCenterFromPicture(point, state.canvasWidth, state.canvasHeight)
               : point;
}

// Returns false when the canvas may not be edited. Otherwise it returns true, even if there is no
// sprite to drag and no drag starts.
bool FrameCanvasInput::LeftDown(const FrameCanvasState& state, const AnimationEditorModes& modes,
                                const wxPoint& point) {
    if (!state.frames.animation.IsSet() || state.playing || state.mirror) return false;
    // A flag left from an earlier sprite drag must not carry over into a centre or walk cycle
    // drag.
    spriteDrag = false;
    if (modes.IsCenterMode()) {
        dragging = true;
        dragStartPosition = state.storedCenter;
        center = CenterAt(state, point);
    } else if (modes.IsWalkCycleMode()) {
        // Nothing to remember at the press: the step is worked out at release from the centre and
        // the cursor.
        dragging = true;
    } else if (state.currentSprite) {
        dragging = spriteDrag = true;
        // Both start at the stored position, so a click without movement ends where it began.
        dragStartPosition = spritePosition = state.currentSprite->GetPosition();
        dragStartCursor = point;
    }
    return true;
}

void FrameCanvasInput::Move(const FrameCanvasState& state, const AnimationEditorModes& modes, const wxPoint& point) {
    cursor = point;
    if (!dragging) return;
    // The offset is taken from the start of the drag, so moves do not add up errors. A sprite at
    // (10, 20) gripped at (50, 50) and pulled to (53, 48) comes to (13, 18).
    if (modes.IsCenterMode())
        center = CenterAt(state, point);
    else if (spriteDrag)
        spritePosition = wxPoint(dragStartPosition.x + point.x - dragStartCursor.x,
                                 dragStartPosition.y + point.y - dragStartCursor.y);
}

bool FrameCanvasInput::LeftUp(const FrameCanvasState& state, const AnimationEditorModes& modes, const wxPoint& point) {
    if (!dragging) return true;
    dragging = false;
    if (modes.IsCenterMode()) {
        center = CenterAt(state, point);
        WriteCenter(state.frames, center);
        return true;
    }
    if (!modes.IsWalkCycleMode()) {
        // The sprite can be gone by the time of the release; nothing is written then.
        if (!spriteDrag || !state.currentSprite) return true;
        spriteDrag = false;
        // Works on a copy in which only the position differs, and hands over the old position
        // along with it.
        TSprite sprite = *state.currentSprite;
        sprite.SetPosition(spritePosition);
        FinishSpriteDrag(state.frames, sprite, dragStartPosition);
        return true;
    }
    // Uses the cursor of the last Move, not the point of this release.
    return WriteWalkStepFromCursor(state.frames, center, cursor);
}

// In walk cycle mode left and right return a step of -1 or 1 for the caller. Otherwise the arrow
// moves the sprite by one and nothing is returned; up and down do so in walk cycle mode too.
std::optional<int32_t> FrameCanvasInput::Key(const FrameCanvasState& state, const AnimationEditorModes& modes,
                                             ArrowKey key) {
    if (modes.IsWalkCycleMode() && (key == ArrowKey::Left || key == ArrowKey::Right))
        return key == ArrowKey::Left ? -1 : 1;
    if (!state.currentSprite) return std::nullopt;
    TSprite sprite = *state.currentSprite;
    const int32_t dx = key == ArrowKey::Left ? -1 : key == ArrowKey::Right ? 1 : 0;
    const int32_t dy = key == ArrowKey::Up ? -1 : key == ArrowKey::Down ? 1 : 0;
    MoveCurrentSprite(state.frames, sprite, dx, dy);
    return std::nullopt;
}

// Until the release the new position exists only here, not in the stored sprite.
std::optional<wxPoint> FrameCanvasInput::GetDraggedSpritePosition() const {
    return dragging && spriteDrag ? std::optional<wxPoint>(spritePosition) : std::nullopt;
}
