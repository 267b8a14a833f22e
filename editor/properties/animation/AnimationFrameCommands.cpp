// Frame deletion, moves, clipboard, drops and sequence insertion as command strings.
#include "editor/properties/animation/AnimationFrameCommands.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "files/TSprite.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"

namespace {
// The links are gathered into a list of the caller's own, so a caller can loop over it while its
// commands delete or renumber the frames.
std::vector<TQelObjRef> PropertyFrames(const TQelObjRef& animation) {
    std::vector<TQelObjRef> frames;
    animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
    return frames;
}

// Only builds the command text; nothing changes until a group runs it. The index is an insertion
// point, so the sprite count itself appends.
wxString InsertSpriteCommand(const TSprite& sprite, const TQelObjRef& animation, int32_t index) {
    return wxString::Format(u"insertValue(VAnimationSprites,%s,'%s',{flags=1,index=%d})", sprite.ToLuaString(),
                            ObjectIdText(animation), index);
}

// Addresses one existing entry of the walk steps by its index, so the caller first checks that the
// list reaches that far.
wxString WalkStepSpeedCommand(const TQelObjRef& animation, int32_t index) {
    return wxString::Format(u"setValue(VAnimationWalkSteps,%d,'%s',{flags=1,index=%d})",
                            animation.GetParent().GetInt(XmlId::OutfitCharacterSpeed), ObjectIdText(animation), index);
}

// The frame index a property frame has after the frame at from moved to the insertion index.
// The frame at the insertion index itself stays where it is when the move goes forward.
int32_t MovedFrameIndex(int32_t f, int32_t from, int32_t insertion) {
    // Going forward, the frame's old place closes up behind it, which costs one index. From 1 to
    // insertion 4, frame 1 becomes 3, frames 2 and 3 become 1 and 2, and 4 stays.
    if (f == from) return from < insertion ? insertion - 1 : insertion;
    if (from < insertion && from < f && f < insertion) return f - 1;
    // Going backward, the frames from the insertion index up to the old place make room. From 3 to
    // insertion 1, frame 3 becomes 1, and frames 1 and 2 become 2 and 3.
    if (insertion < from && insertion <= f && f < from) return f + 1;
    return f;
}
} // namespace

wxString FrameOperationLabel(const char16_t* key, const TQelObjRef& animation) {
    return wxString::Format(GetLanguageText(wxString(key)), animation.GetName().ToWxString());
}

// A current frame of -1, meaning none, gives 0; the lower bound also catches anything further
// below.
int32_t FrameAfterCurrent(const FrameContext& context) { return std::max(context.currentFrame + 1, 0); }

bool DeleteFrames(const FrameContext& context) {
    // A model animation passes whatever its frame count, because its frames are not counted from a
    // sprite list.
    if (!context.animation.IsSet() ||
        !(context.currentFrame < context.frameCount || context.kind == AnimationKind::Model)) {
        QEL_LOG(LOG_ERROR, u"Can't delete frame, no animation or no valid frame selected.");
        return false;
    }
    const TQelObjRef& animation = context.animation;
    std::vector<int32_t> frames = context.selectedFrames;
    // Highest first, so the indices still to come keep naming the same frames. With 1 and 3
    // selected, 3 goes first and 1 is still frame 1; the other way round, frame 3 would already
    // have slid to 2.
    std::sort(frames.rbegin(), frames.rend());
    FrameCommandGroup group;
    // Set by changes to walk steps and property frames, not by the sprite removal, so deleting
    // nothing but sprites skips the description step after the group closes.
    bool written = false;
    for (const int32_t b : frames) {
        // Read again for each selected frame, because the previous pass may have deleted property
        // frames and lowered the indices of others.
        std::vector<TQelObjRef> propertyFrames = PropertyFrames(animation);
        if (context.IsPictures()) {
            TFloatList steps;
            animation.GetFloatList(XmlId::AnimationWalkSteps, steps);
            // The walk step list may be shorter than the sprite list, so a step is removed only
            // where one exists.
            if (b >= 0 && size_t(b) < steps.size()) {
                group.Run(wxString::Format(u"removeValue(VAnimationWalkSteps,'%s',{flags=1,index=%d})",
                                           ObjectIdText(animation), b));
                written = true;
            }
        }
        for (const TQelObjRef& frame : propertyFrames) {
            const int32_t f = frame.GetInt(XmlId::AnimationFrameIndex);
            // Several property frames may carry the same index, so the loop goes on after a match
            // and deletes them all.
            if (f == b) {
                group.Run(wxString::Format(u"deleteObject('%s')", ObjectIdText(frame)));
                written = true;
            } else if (b < f && context.IsPictures()) {
                // Later property frames follow the sprites down: with frame 2 deleted, one at 5
                // moves to 4. Without sprites nothing slides, so model and skeleton animations
                // keep their other indices.
                ExecSetValueInt(frame, XmlId::AnimationFrameIndex, f - 1, 0, wxString());
                written = true;
            }
        }
        if (context.IsPictures())
            group.Run(wxString::Format(u"removeValue(VAnimationSprites,'%s',{flags=1,index=%d})", ObjectIdText(animation), b));
    }
    group.Close();
    if (written) FrameCommandGroup::DescribeNewestByItsLabel();
    FlushLinkNotifications();
    return true;
}

// A picture is moved by inserting a copy at the target, renumbering the property frames and then
// removing the original, all in one group. The other kinds need only the renumbering.
std::optional<int32_t> MoveDroppedFrame(const FrameContext& context, int32_t c) {
    const int32_t b = context.currentFrame;
    if (!context.animation.IsSet() || b < 0) return std::nullopt;
    const TQelObjRef& animation = context.animation;
    const int32_t n = animation.GetListCount(XmlId::AnimationSprites);
    const bool pictures = context.IsPictures();
    // The target is a gap between frames, so it may equal the sprite count, which means behind the
    // last one, while the dragged frame must exist. Without sprites there is no upper bound to
    // check.
    if (c < 0 || (pictures && (b >= n || c > n))) return std::nullopt;
    FrameCommandGroup group;
    const wxString description = FrameOperationLabel(u"CmdMoveAnimationSprite%s", animation);
    if (pictures) {
        // Returned by value, because the list it is read from ends with the lambda.
        const TSprite sprite = [&] {
            TSpriteList sprites;
            animation.GetSpriteList(XmlId::AnimationSprites, sprites);
            return sprites[size_t(b)];
        }();
        group.Run(InsertSpriteCommand(sprite, animation, c), description);
    }
    for (const TQelObjRef& frame : PropertyFrames(animation)) {
        const int32_t f = frame.GetInt(XmlId::AnimationFrameIndex);
        const int32_t moved = MovedFrameIndex(f, b, c);
        // Frames outside the moved range keep their index and get no write.
        if (moved != f) ExecSetValueInt(frame, XmlId::AnimationFrameIndex, moved, 0, wxString());
    }
    // A copy inserted before the original has pushed it up by one. Moving 3 to 1 therefore removes
    // index 4, while moving 1 to 4 removes index 1.
    if (pictures)
        group.Run(wxString::Format(u"removeValue(VAnimationSprites,'%s',{flags=1,index=%d,flush=true})",
                                   ObjectIdText(animation), c < b ? b + 1 : b));
    // For pictures the insert command already carried the description; otherwise the group
    // receives it here, as it ran no such command.
    group.Close(pictures ? wxString() : description);
    FlushLinkNotifications();
    // The same shift as for the property frames: dropping frame 1 at 4 leaves it current at 3.
    return b < c ? c - 1 : c;
}

void CopyFrames(const FrameContext& context) {
    if (!context.animation.IsSet() ||
        !(context.currentFrame < context.frameCount || context.kind == AnimationKind::Model))
        return;
    std::vector<int32_t> frames = context.selectedFrames;
    // Timeline order rather than the order of selection, so a selection of 4 and 2 is written as
    // "2,4".
    std::sort(frames.begin(), frames.end());
    wxString list;
    for (size_t i = 0; i < frames.size(); ++i)
        list += wxString::Format(i ? u",%d" : u"%d", frames[i]);
    FrameCommandGroup().Run(wxString::Format(u"copyValue('%s',{%s})", ObjectIdText(context.animation), list));
}

void PasteFrames(const FrameContext& context) {
    if (!context.animation.IsSet() ||
        !(context.currentFrame < context.frameCount || context.kind == AnimationKind::Model))
        return;
    FrameCommandGroup().Run(
        wxString::Format(u"pasteValue('%s',%d)", ObjectIdText(context.animation), context.currentFrame + 1));
}

std::optional<int32_t> AppendPictureFrame(const FrameContext& context, const wxString& path) {
    if (!context.animation.IsSet()) return std::nullopt;
    const TQelObjRef& animation = context.animation;
    // A negative frame count is taken as an empty animation, so the picture lands at 0.
    const int32_t index = std::max(context.frameCount, 0);
    FrameCommandGroup group;
    // Walk steps can outnumber the frames. With 4 frames and 6 steps, the new frame 4 would
    // otherwise take over whatever step 4 held; a list too short for the index is left alone.
    if (index < animation.GetListCount(XmlId::AnimationWalkSteps)) group.Run(WalkStepSpeedCommand(animation, index));
    group.Run(InsertSpriteCommand(TSprite(path), animation, index));
    group.Close();
    FlushLinkNotifications();
    return index;
}

void InsertSequenceFiles(const FrameContext& context, const std::vector<SequenceFile>& files) {
    // Leaving on an empty list before the group is created avoids opening one with nothing to run.
    if (!context.animation.IsSet() || files.empty()) return;
    int32_t index = FrameAfterCurrent(context);
    FrameCommandGroup group;
    const wxString description = FrameOperationLabel(u"CmdLoadSequence%s", context.animation);
    // Raising the index for each file keeps the files in the given order: after current frame 2,
    // three files land at 3, 4 and 5. Only the first command carries the description.
    for (size_t i = 0; i < files.size(); ++i)
        group.Run(InsertSpriteCommand(TSprite(files[i].path), context.animation, index++), i ? wxString() : description);
    group.Close();
}

void InsertPictureFrame(const FrameContext& context, const wxString& path) {
    if (!context.animation.IsSet()) return;
    FrameCommandGroup().Run(InsertSpriteCommand(TSprite(path), context.animation, FrameAfterCurrent(context)));
}
