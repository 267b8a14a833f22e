// Sprite offsets, centre, pauses and walk steps as command strings.
#include "editor/properties/animation/FrameValueEdits.h"

#include <cmath>

#include "data/game/GameXmlIds.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "files/TSprite.h"
#include "lua/PolygonGeometry.h"

namespace {
// Writes the complete sprite even if only its offset or pause changed, so callers pass one with
// its other properties intact. The option is the key under which the frame index is given:
// MoveCurrentSprite uses "i", the other callers "index".
wxString SetSpriteCommand(const TSprite& sprite, const TQelObjRef& animation, int32_t index, const char16_t* option) {
    return wxString::Format(u"setValue(VAnimationSprites,%s,'%s',{flags=1,%s=%d})", sprite.ToLuaString(),
                            ObjectIdText(animation), option, index);
}

int32_t ReadInt(const wxString& text) {
    int value = 0;
    text.ToInt(value, 10);
    return value;
}
} // namespace

std::optional<wxPoint> ParsePointText(const wxString& text) {
    // Only a missing comma is refused. The halves are not checked: "12,-4" gives (12,-4), and a
    // half without a number reads as 0.
    const size_t comma = text.find(u',');
    if (comma == wxString::npos) return std::nullopt;
    return wxPoint(ReadInt(wxString(text.substr(0, comma))), ReadInt(wxString(text.substr(comma + 1))));
}

// Changes the caller's sprite as well as running the command, so the sprite passed in already
// shows the new offset.
void MoveCurrentSprite(const FrameContext& context, TSprite& sprite, int32_t dx, int32_t dy) {
    if (!context.animation.IsSet()) return;
    sprite.SetPosition(wxPoint(sprite.GetPosition().x + dx, sprite.GetPosition().y + dy));
    // A temporary group is enough here: a lone command stays unmarked, so there is nothing to
    // close.
    FrameCommandGroup().Run(SetSpriteCommand(sprite, context.animation, context.currentFrame, u"i"));
}

void FinishSpriteDrag(const FrameContext& context, TSprite& sprite, const wxPoint& start) {
    const wxPoint end = sprite.GetPosition();
    if (end == start) return;
    // The drag has already moved the sprite, and MoveCurrentSprite adds the offset again. From
    // start (10,10) to end (14,7) the sprite goes back to (10,10) and is then moved by (4,-3);
    // without the reset it would land at (18,4).
    sprite.SetPosition(start);
    MoveCurrentSprite(context, sprite, end.x - start.x, end.y - start.y);
}

void SetSpritePosition(const FrameContext& context, const TSprite& sprite, const wxString& text) {
    const std::optional<wxPoint> position = ParsePointText(text);
    if (!context.animation.IsSet() || !position || sprite.GetPosition() == *position) return;
    // The caller's sprite stays unchanged here, unlike in MoveCurrentSprite; the new offset
    // reaches the animation through the command alone.
    TSprite copy = sprite;
    copy.SetPosition(*position);
    FrameCommandGroup().Run(SetSpriteCommand(copy, context.animation, context.currentFrame, u"index"));
}

void WriteCenter(const FrameContext& context, const wxPoint& center) {
    if (!context.animation.IsSet()) return;
    FrameCommandGroup().Run(wxString::Format(u"setValue(VAnimationCenter,{x=%d,y=%d},'%s')", center.x, center.y,
                                             ObjectIdText(context.animation)));
}

// Returns the centre handed to WriteCenter so that the caller can show it; none means that nothing
// was written.
std::optional<wxPoint> SetCenterFromText(const FrameContext& context, const wxString& text) {
    const std::optional<wxPoint> center = ParsePointText(text);
    if (!context.animation.IsSet() || !center) return std::nullopt;
    WriteCenter(context, *center);
    return center;
}

// Half the width, and a sixth of the height above the bottom, in whole pixels: a 300 by 240 canvas
// gives (150,200).
wxPoint SkeletonOrigin(int32_t canvasWidth, int32_t canvasHeight) {
    return wxPoint(canvasWidth / 2, canvasHeight - canvasHeight / 6);
}

// Picture coordinates grow downwards, so a point above the origin gets a negative y: on a 300 by
// 240 canvas (160,180) becomes (10,-20).
wxPoint SkeletonCenterFromPicture(const wxPoint& point, int32_t canvasWidth, int32_t canvasHeight) {
    const wxPoint origin = SkeletonOrigin(canvasWidth, canvasHeight);
    return wxPoint(point.x - origin.x, point.y - origin.y);
}

bool WriteWalkStepFromCursor(const FrameContext& context, const wxPoint& center, const wxPoint& cursor) {
    const TQelObjRef& animation = context.animation;
    if (!animation.IsSet()) return false;
    // With a sliding walk no step is written, yet this counts as success; false is kept for a
    // missing animation or steps that do not fit the frames.
    if (animation.GetParent().GetBool(XmlId::OutfitSlideWalkAnimation)) return true;
    TFloatList steps;
    animation.GetFloatList(XmlId::AnimationWalkSteps, steps);
    const int32_t c = context.currentFrame;
    // The list must cover the running copy's frame count and the current frame must lie inside it,
    // since the steps before it are read below.
    if (int64_t(steps.size()) < context.frameCount || c < 0 || size_t(c) >= steps.size()) return false;
    const float r = float(animation.GetInt(XmlId::AnimationDirection) * 3.141592653589793 / 180);
    // A second point on the walking line, 1000 pixels from the centre, so that cutting to whole
    // pixels hardly turns the line. The sine is subtracted because y grows downwards: a direction
    // of 90 degrees points up.
    const wxPoint far(int32_t(std::cos(r) * 1000.0f + float(center.x)), int32_t(float(center.y) - std::sin(r) * 1000.0f));
    const wxPoint projected = ProjectPointOnLine(center, far, cursor);
    const float dx = float(projected.x - center.x), dy = float(projected.y - center.y);
    float step = std::sqrt(dx * dx + dy * dy);
    // The distance from the centre covers the whole way up to this frame, while the list holds one
    // step per frame. At frame 2 with steps 10 and 12 before it, a distance of 30 leaves 8; a
    // distance below 22 gives a negative step.
    for (int32_t i = 0; i < c; ++i)
        step -= steps[size_t(i)];
    FrameCommandGroup().Run(wxString::Format(u"setValue(VAnimationWalkSteps,%f,'%s',{flags=1,index=%d})", step,
                                             ObjectIdText(animation), c));
    return true;
}

void SetFramePauses(const FrameContext& context, int32_t pause) {
    const TQelObjRef& animation = context.animation;
    if (!animation.IsSet()) return;
    FrameCommandGroup group;
    if (context.IsPictures()) {
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        for (const int32_t i : context.selectedFrames) {
            // The selection comes from the editor and the sprites from the object, so an index
            // outside the list is skipped. Frames that already have the pause run no command.
            if (i < 0 || size_t(i) >= sprites.size() || sprites[size_t(i)].GetPause() == pause) continue;
            TSprite copy = sprites[size_t(i)];
            copy.SetPause(pause);
            group.Run(SetSpriteCommand(copy, animation, i, u"index"));
        }
    } else if (context.kind == AnimationKind::Bones && context.currentFrame >= 0) {
        // Bones take the pause for the current frame only and ignore the selection; for models
        // this function writes nothing.
        const int32_t c = context.currentFrame;
        TIntList pauses;
        animation.GetIntList(XmlId::AnimationPauses, pauses);
        if (pauses.size() <= size_t(c)) {
            // The list may be shorter than the animation. For frame 4, two entries grow to five,
            // the new ones -1, and the list is stored whole first so that the indexed setValue
            // below finds its entry. Both commands fall into the group.
            pauses.resize(size_t(c) + 1, -1);
            ExecSetValueIntList(animation, XmlId::AnimationPauses, pauses, 0, wxString());
        }
        group.Run(wxString::Format(u"setValue(VAnimationPauses,%d,'%s',{flags=1,index=%d})", pause,
                                   ObjectIdText(animation), c));
    }
    // Joins the commands into one undo step; without a description the newest keeps its own.
    group.Close();
}

void SetCurrentWalkStep(const FrameContext& context, int32_t step) {
    const TQelObjRef& animation = context.animation;
    const int32_t c = context.currentFrame;
    // Sets an existing step and never extends the list: with four steps, frame 4 writes nothing.
    if (!animation.IsSet() || c < 0 || c >= animation.GetListCount(XmlId::AnimationWalkSteps)) return;
    // Stores the value as this frame's own step, without subtracting the earlier ones as
    // WriteWalkStepFromCursor does. The cast matches the %f format.
    FrameCommandGroup().Run(wxString::Format(u"setValue(VAnimationWalkSteps,%f,'%s',{flags=1,index=%d})", float(step),
                                             ObjectIdText(animation), c));
}

void ResetWalkSteps(const FrameContext& context) {
    RemoveAllWalkSteps(context.animation);
}

void RemoveAllWalkSteps(const TQelObjRef& animation) {
    // setValue refuses an empty float list and clearValue leaves float lists alone, so the
    // steps go one by one, from the last, as one undo step.
    FrameCommandGroup group;
    // The count is read once, and going down keeps the remaining indices valid: three steps are
    // removed as 2, 1, 0. Going up, the first removal would shift the others.
    for (int32_t i = animation.GetListCount(XmlId::AnimationWalkSteps) - 1; i >= 0; --i)
        group.Run(wxString::Format(u"removeValue(VAnimationWalkSteps,'%s',{flags=1,index=%d})", ObjectIdText(animation), i));
    group.Close();
}
