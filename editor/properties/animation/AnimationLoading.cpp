// Loading an animation into the frame editor: its writes to the project and frame positions.
#include "editor/properties/animation/AnimationLoading.h"

#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TAnimationRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/properties/animation/AnimationFrameCommands.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "editor/properties/animation/FrameValueEdits.h"
#include "platform/PathFunctions.h"

namespace {
// One handle for the whole program, created on first use and shared by the lookup and the reset.
// It can outlast the project it came from, so it has to be checked before reuse.
TQelObjRef& TempHandle() {
    static TQelObjRef handle;
    return handle;
}

bool IsOurTemp(const TQelObjRef& object, const TQuelvarine& project) {
    return object.IsSet() && object.GetProject() == &project && object->IsTemporary() &&
           object.GetName().ToWxString() == kTempMirroredAnimationName;
}
} // namespace

// Fields not listed count as harmless to the running copy, so a new field that decides which
// frames or model it is built from must be added here.
bool KeepsRunningAnimation(int32_t changedField) {
    switch (changedField) {
    case XmlId::AnimationMirror:
    case XmlId::OutfitModel:
    case XmlId::OutfitModelFiles:
    case XmlId::AnimationModelFile:
    case XmlId::AnimationModelName:
        return false;
    default:
        return true;
    }
}

// An insertion directly behind the current frame makes the new frame current. From current 2,
// inserting at 3 or at 1 gives 3, while inserting at 4 leaves 2; from -1, inserting at 0 gives 0.
int32_t CurrentFrameAfterInsert(int32_t current, int32_t inserted) {
    return inserted <= current + 1 ? current + 1 : current;
}

// Removing the current frame steps back to the one before it. From current 2, removing 2 or 0
// gives 1 and removing 5 leaves 2; removing 0 from current 0 stays at 0.
int32_t CurrentFrameAfterRemove(int32_t current, int32_t removed) {
    const int32_t moved = removed <= current ? current - 1 : current;
    return moved < 0 ? 0 : moved;
}

// The stored value is compared first, so a centre already at (0, 0) causes neither a write nor a
// notification.
void ResetHiddenCenter(const TQelObjRef& animation) {
    if (animation.IsSet() && animation.GetPoint(XmlId::AnimationCenter) != wxPoint(0, 0))
        animation.SetPoint(XmlId::AnimationCenter, wxPoint(0, 0), TQuelvarineObject::kStoreAndNotify);
}

bool ClearMirrorFrames(const TQelObjRef& animation) {
    if (!animation.IsSet() || !animation.GetLink(XmlId::AnimationMirror).IsSet()) return false;
    // All three lists are checked before the group is opened, so loading a mirror that is already
    // empty runs no commands.
    if (animation.GetListCount(XmlId::AnimationSprites) == 0 &&
        animation.GetListCount(XmlId::AnimationWalkSteps) == 0 &&
        animation.GetListCount(XmlId::AnimationPropertyFrames) == 0)
        return false;
    const wxString id = ObjectIdText(animation);
    // The walk steps are then removed from the last down, so each index still exists when its
    // command runs; counting up would skip entries as the list shrinks.
    FrameCommandGroup group;
    // clearValue leaves float lists as they are: the steps go one by one.
    for (int32_t i = animation.GetListCount(XmlId::AnimationWalkSteps) - 1; i >= 0; --i)
        group.Run(wxString::Format(u"removeValue(VAnimationWalkSteps,'%s',{flags=1,index=%d})", id, i));
    // Collected before the first deletion, so the loop does not depend on the list it is emptying.
    std::vector<TQelObjRef> frames;
    animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
    for (const TQelObjRef& frame : frames)
        group.Run(wxString::Format(u"deleteObject('%s')", ObjectIdText(frame)));
    // The deletions are delivered first, so the list no longer holds the frames it owned.
    group.Run(wxString::Format(u"clearValue(VAnimationPropertyFrames,'%s',{flags=1,flush=true})", id));
    group.Run(wxString::Format(u"clearValue(VAnimationSprites,'%s')", id));
    group.Close();
    FrameCommandGroup::DescribeNewestByItsLabel();
    return true;
}

TQelObjRef GetTempMirroredAnimation(TQuelvarine& project) {
    TQelObjRef& handle = TempHandle();
    // The id is looked up again, because a handle can still hold an object that its project no
    // longer lists under that id.
    if (IsOurTemp(handle, project) && project.GetObject(handle.GetId()) == handle.Get()) return handle;
    handle.Reset();
    std::vector<TQelObjRef> animations;
    project.GetObjects(TableId::Animations, animations, false);
    for (const TQelObjRef& animation : animations)
        if (IsOurTemp(animation, project)) return handle = animation;
    // The editor's own object, never saved: showing a mirror leaves the project unmodified.
    const bool modified = project.IsModified();
    // Both values are taken before the object is created and named, so that RestoreModified can
    // put back the state from before those steps.
    const uint32_t writes = project.GetWriteCount();
    handle = project.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    // When creation fails, the unset handle is returned; FillTempMirroredAnimation does nothing
    // with one.
    if (!handle.IsSet()) return handle;
    handle.SetTemporary(true);
    handle.SetName(TUtf8String(kTempMirroredAnimationName));
    project.RestoreModified(modified, writes);
    return handle;
}

void ResetTempMirroredAnimation() { TempHandle().Reset(); }

void FillTempMirroredAnimation(const TQelObjRef& temp, const TQelObjRef& mirror, const TQelObjRef& source) {
    if (!temp.IsSet() || !source.IsSet()) return;
    // The copy comes first, since the mirror's direction, name and parent set below must replace
    // what came from the source.
    temp.CopyFrom(source, false, nullptr);
    temp.SetInt(XmlId::AnimationDirection, mirror.GetInt(XmlId::AnimationDirection),
                TQuelvarineObject::kStoreAndNotify);
    temp.SetName(mirror.GetName());
    TAnimationRef(temp).SetFramesFlag2(true);
    const TQelObjRef parent = mirror.GetParent();
    // A mirror without a parent gives the temporary animation an empty parent id instead of
    // leaving another parent in place.
    temp.SetParentId(parent.IsSet() ? parent.GetId() : TObjectId());
}

std::optional<int32_t> AppendDroppedFile(const FrameContext& context, const std::string& osPath,
                                         Component* messageOwner) {
    // Checked before the path is looked at, so a drop without an animation ends without a message
    // about its location.
    if (!context.animation.IsSet()) return std::nullopt;
    wxString path = FromOsPath(osPath);
    MakeNativePath(path);
    // Runs before the append, so a refused path adds no frame.
    if (!TakeProjectPath(path, messageOwner)) return std::nullopt;
    return AppendPictureFrame(context, path);
}
