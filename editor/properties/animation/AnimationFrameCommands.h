// AnimationFrameCommands: the frame operations of the animation frame editor that write
// without a dialog: deleting the selected frames, moving a frame dragged in the strip, copy and
// paste, appending a dropped picture and inserting sequence files. Each is one undo step and
// keeps the property frames and walk steps in step with the sprite list; 3D model and skeleton
// animations have no sprites, so only their property frames are touched.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/properties/animation/FrameContext.h"
#include "editor/properties/animation/SequenceFile.h"
#include "platform/wxString.h"

class TSprite;

// Deletes the selected frames from the highest down; false (and the error logged) without an
// animation or without a valid current frame.
bool DeleteFrames(const FrameContext& context);
// The current frame dragged to the insertion index; the frame then current, none when the
// drop was outside the frames.
std::optional<int32_t> MoveDroppedFrame(const FrameContext& context, int32_t insertionIndex);
void CopyFrames(const FrameContext& context);
void PasteFrames(const FrameContext& context);
// Appends the picture as the last frame; a walk step at that index is first set to the
// parent's character speed. The new frame's index, none without an animation.
std::optional<int32_t> AppendPictureFrame(const FrameContext& context, const wxString& path);
// The files as frames after the current one, one undo step described "CmdLoadSequence%s".
void InsertSequenceFiles(const FrameContext& context, const std::vector<SequenceFile>& files);
// One picture after the current frame (at 0 without one), as a step of its own.
void InsertPictureFrame(const FrameContext& context, const wxString& path);

// The language text of the key used as a format of the animation's name.
wxString FrameOperationLabel(const char16_t* key, const TQelObjRef& animation);
// The index after the current frame, never below 0.
int32_t FrameAfterCurrent(const FrameContext& context);
