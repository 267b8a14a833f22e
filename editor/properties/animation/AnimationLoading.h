// AnimationLoading: what the frame editor does to the project when it loads an animation -
// the decision to keep or rebuild its running copy, the reset of a hidden centre, emptying a
// mirror's own frame lists, the shared temporary animation that shows a mirror - and where
// the current frame goes when frames are inserted or removed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/model/TQelObjRef.h"
#include "editor/properties/animation/FrameContext.h"

class Component;
class TQuelvarine;

// The name of the temporary animation that shows mirrored animations.
inline constexpr char16_t kTempMirroredAnimationName[] = u"<TempMirroredAnimation>";

// A change of this field keeps the running copy of the same animation: every field but the
// mirror link, the outfit's model and model files, and the animation's model file and name.
bool KeepsRunningAnimation(int32_t changedField);
// The timeline's current frame after a frame was inserted or removed at the index.
int32_t CurrentFrameAfterInsert(int32_t current, int32_t inserted);
int32_t CurrentFrameAfterRemove(int32_t current, int32_t removed);

// With the centre hidden, a stored centre other than (0, 0) is reset directly: no undo step.
void ResetHiddenCenter(const TQelObjRef& animation);
// A mirror keeps no frames of its own: its walk steps, property frames and sprites are removed
// as one undo step. False when there was nothing to remove.
bool ClearMirrorFrames(const TQelObjRef& animation);

// The project's temporary animation for mirrors: the editor's own, found again after another
// project was opened; a project object of that name without the temporary flag is not taken.
TQelObjRef GetTempMirroredAnimation(TQuelvarine& project);
void ResetTempMirroredAnimation();
// Fills the temporary animation from the source as the mirror shows it: the source's values,
// the mirror's direction, name and parent, every frame flipped. Direct writes, no undo step.
void FillTempMirroredAnimation(const TQelObjRef& temp, const TQelObjRef& mirror, const TQelObjRef& source);

// A file dropped on the editor (an OS path) appended as the last frame; none when the path
// lies outside the saved project (its message shown over the owner's window).
std::optional<int32_t> AppendDroppedFile(const FrameContext& context, const std::string& osPath,
                                         Component* messageOwner);
