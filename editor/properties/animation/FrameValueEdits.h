// FrameValueEdits: the per-frame and per-animation values that the frame editor edits on its
// canvas and in its timeline fields - a frame's sprite offset, the animation centre, pauses
// and walk steps - written as command strings.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/properties/animation/FrameContext.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TSprite;

// "x,y" split at the first ',', each part read as a decimal int (not a number: 0); none
// without a ','.
std::optional<wxPoint> ParsePointText(const wxString& text);

// Moves the current frame's sprite in memory by the offset and writes it at the current
// frame: one command per call.
void MoveCurrentSprite(const FrameContext& context, TSprite& sprite, int32_t dx, int32_t dy);
// The end of a sprite drag: the whole way from the start as one command, nothing when the
// sprite is back at the start.
void FinishSpriteDrag(const FrameContext& context, TSprite& sprite, const wxPoint& start);
// The timeline's X/Y fields ("x,y"): the current frame's sprite at that offset.
void SetSpritePosition(const FrameContext& context, const TSprite& sprite, const wxString& text);
void WriteCenter(const FrameContext& context, const wxPoint& center);
// The timeline's centre fields ("x,y"); the centre written, none without a ','.
std::optional<wxPoint> SetCenterFromText(const FrameContext& context, const wxString& text);
// Where the canvas places a skeleton's origin, and a picture point relative to it, as the
// centre of a skeleton animation is stored.
wxPoint SkeletonOrigin(int32_t canvasWidth, int32_t canvasHeight);
wxPoint SkeletonCenterFromPicture(const wxPoint& point, int32_t canvasWidth, int32_t canvasHeight);

// The walk step of the current frame from the cursor's distance along the walking direction:
// false, writing nothing, when the walk steps do not cover every frame; true without writing
// for an outfit that slides its walk animations.
bool WriteWalkStepFromCursor(const FrameContext& context, const wxPoint& center, const wxPoint& cursor);
// The pause field: every selected picture frame whose pause differs (one undo step), or the
// skeleton's pause at the current frame; nothing for a 3D model or without a current frame.
void SetFramePauses(const FrameContext& context, int32_t pause);
// The walk-step field: the current frame's step, when it has one.
void SetCurrentWalkStep(const FrameContext& context, int32_t step);
void ResetWalkSteps(const FrameContext& context);
// Empties the animation's walk steps as one undo step.
void RemoveAllWalkSteps(const TQelObjRef& animation);
