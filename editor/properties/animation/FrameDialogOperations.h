// FrameDialogOperations: the frame operations that open a dialog and write when it closes:
// adding a frame and editing the current one in the picture dialog, and loading a numbered
// picture sequence. A property frame made for the dialog stays only when the dialog gave it a
// sound or an action; OK writes the whole operation as one undo step, Cancel undoes it.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/properties/animation/FrameContext.h"

class Component;
class TEditableAnimation;
class TSprite;

// Runs with the frame that the operation made current once its dialog closed with OK.
using FrameMadeCurrent = std::function<void(int32_t frame)>;

// False, with the error logged, without an animation; false also when no picture dialog is
// installed.
bool AddFrame(const FrameContext& context, FrameMadeCurrent madeCurrent);
// The dialog starts from the current frame's sprite (pictures) or its property frame.
void EditFrame(const FrameContext& context, const TSprite& currentSprite);
// Asks for one picture; a numbered one offers its sequence in the sequence dialog, another is
// inserted at once. Refusals show their message over the owner's window.
void LoadFrameSequence(const FrameContext& context, Component* messageOwner);

// Opens the studio on the running copy; OK writes its centre (truncated) as one command.
// False when no studio is installed.
bool OpenAnimationStudio(const FrameContext& context, TEditableAnimation& animation);

// No sound file name and no action with parts.
bool IsPropertyFrameEmpty(const TQelObjRef& frame);
