// Add, edit and sequence operations with their dialog completions.
#include "editor/properties/animation/FrameDialogOperations.h"

#include <algorithm>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/animation/AnimationFrameCommands.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "editor/properties/animation/FrameValueEdits.h"
#include "editor/properties/animation/NumberedFileName.h"
#include "gui/editorwidgets/FileDialog.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"

namespace {
// A new property frame of the animation at the frame index, named after the animation; an
// empty handle when it could not be made.
TQelObjRef CreatePropertyFrame(const TQelObjRef& animation, int32_t frameIndex) {
    TScriptValue* result = nullptr;
    // Mark 0 leaves this command and the ones below unmarked. The callers note the queue position
    // before calling here, and Close gathers the commands into their group from that position.
    if (!ExecuteCommandString(
            wxString::Format(u"createObject(eAnimationFrames,'%s',VAnimationPropertyFrames)", ObjectIdText(animation)),
            &result, 0, wxString()) ||
        !result)
        return TQelObjRef();
    const TQelObjRef frame = result->GetObject();
    if (!frame.IsSet()) return frame;
    ExecSetName(frame, animation.GetName().ToWxString() + u" - Property Frame", 0, wxString());
    ExecSetValueInt(frame, XmlId::AnimationFrameIndex, frameIndex, 0, wxString());
    ExecSetValueInt(frame, XmlId::AnimationFrameSoundVolume, 0, 0, wxString());
    ExecSetValueInt(frame, XmlId::AnimationFrameSoundBalance, 0, 0, wxString());
    return frame;
}

// Searches by the stored frame index, not by the place in the link list; the first match wins. An
// empty handle means the frame has no property frame yet, which makes EditFrame create one.
TQelObjRef PropertyFrameAt(const TQelObjRef& animation, int32_t frameIndex) {
    std::vector<TQelObjRef> frames;
    animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
    for (const TQelObjRef& frame : frames)
        if (frame.GetInt(XmlId::AnimationFrameIndex) == frameIndex) return frame;
    return TQelObjRef();
}

wxString SpriteCommand(const char16_t* command, const TSprite& sprite, const TQelObjRef& animation, int32_t index) {
    return wxString::Format(u"%s(VAnimationSprites,%s,'%s',{flags=1,index=%d})", command, sprite.ToLuaString(),
                            ObjectIdText(animation), index);
}

// Completes AddFrame when the dialog closes. The position in before lies ahead of the property
// frame's creation, so undoing back to it removes the frame together with the edits the dialog
// made to it.
void FinishAddFrame(const FrameContext& context, IFramePictureDialog& dialog, const TQelObjRef& frame,
                    int32_t before, int32_t index, bool ok, const FrameMadeCurrent& madeCurrent) {
    if (!ok) {
        UndoBackTo(before);
        return;
    }
    // Must be read before the undo below, which takes back the creation of the very frame that is
    // examined.
    const bool kept = !IsPropertyFrameEmpty(frame);
    if (!kept) UndoBackTo(before);
    // Starting at before, not at the next position, pulls the frame's creation and the dialog's
    // edits into this step. If they were just undone, before is the next position again and the
    // group starts empty.
    FrameCommandGroup group(before);
    const TQelObjRef& animation = context.animation;
    bool described = kept;
    if (context.IsPictures()) {
        std::vector<TQelObjRef> frames;
        animation.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
        for (const TQelObjRef& other : frames) {
            const int32_t f = other.GetInt(XmlId::AnimationFrameIndex);
            // Makes room for the new frame: inserting at 2 turns the indices 2 and 3 of other
            // property frames into 3 and 4. The new one already carries its index and must not be
            // shifted.
            if (other == frame || f < index) continue;
            // Runs outside group.Run but still belongs to the group, which goes by queue positions
            // and not by who ran a command.
            ExecSetValueInt(other, XmlId::AnimationFrameIndex, f + 1, 0, wxString());
            described = true;
        }
        // The operation's label is needed only when property frames were kept or shifted.
        // Otherwise the description is empty and Close leaves the newest command's own.
        const wxString description =
            described ? FrameOperationLabel(u"CmdAddAnimationFrame%s", animation) : wxString();
        if (index < animation.GetListCount(XmlId::AnimationWalkSteps))
            group.Run(wxString::Format(u"setValue(VAnimationWalkSteps,%d,'%s',{flags=1,index=%d})",
                                       animation.GetParent().GetInt(XmlId::OutfitCharacterSpeed), ObjectIdText(animation),
                                       index));
        group.Run(SpriteCommand(u"insertValue", dialog.GetSprite(), animation, index));
        group.Close(description);
    } else {
        // Without pictures there is no sprite to insert. If the property frame was not kept
        // either, the group is empty and Close returns at once.
        group.Close(kept ? FrameOperationLabel(u"CmdAddAnimationFrame%s", animation) : wxString());
    }
    // Link notifications go out before the callback, so their receivers know of the new frame when
    // madeCurrent selects it.
    FlushLinkNotifications();
    if (madeCurrent) madeCurrent(index);
}

// Completes EditFrame. The positions before and after enclose the creation of a missing property
// frame and are equal if it existed, so whatever lies from after onwards was run while the dialog
// was open.
void FinishEditFrame(const FrameContext& context, IFramePictureDialog& dialog, const TQelObjRef& frame,
                     bool existed, int32_t before, int32_t after, bool ok) {
    if (!ok) {
        UndoBackTo(before);
        return;
    }
    const TQelObjRef& animation = context.animation;
    const bool empty = IsPropertyFrameEmpty(frame);
    if (empty) {
        // A frame made for the dialog is taken back in any case, an existing one only if the
        // dialog changed something. With before and after both 5, a next position of 7 means two
        // edits to undo, and 5 means none.
        if (!existed || NextCommandPosition() > after) UndoBackTo(before);
    }
    FrameCommandGroup group(before);
    // Relies on the emptiness read before the undo, since the restored frame may hold its sound or
    // action again. With the dialog's edits gone, the delete acts on the frame as it was before
    // the dialog opened.
    if (empty && existed) group.Run(wxString::Format(u"deleteObject('%s')", ObjectIdText(frame)));
    // Counted before the sprite command is run: a change of the picture alone keeps that command's
    // own description, and the label appears only when the property frame was touched too.
    const wxString description =
        group.Count() > 0 ? FrameOperationLabel(u"CmdEditAnimationFrame%s", animation) : wxString();
    if (context.IsPictures())
        group.Run(SpriteCommand(u"setValue", dialog.GetSprite(), animation, context.currentFrame));
    group.Close(description);
    FlushLinkNotifications();
}
} // namespace

// An unset handle counts as empty, so a frame whose creation failed is treated like one without
// content. A sound path without a file name counts as no sound, and a linked action without parts
// as no action.
bool IsPropertyFrameEmpty(const TQelObjRef& frame) {
    if (!frame.IsSet()) return true;
    if (!ExtractFileBaseName(frame.GetPath(XmlId::AnimationFrameSound)).empty()) return false;
    const TQelObjRef action = frame.GetLink(XmlId::AnimationFrameAction);
    return !action.IsSet() || action.GetListCount(XmlId::ActionActionParts) == 0;
}

bool AddFrame(const FrameContext& context, FrameMadeCurrent madeCurrent) {
    if (!context.animation.IsSet()) {
        QEL_LOG(LOG_ERROR, u"Can't add frame, no animation selected.");
        return false;
    }
    IFramePictureDialog* dialog = CreateFramePictureDialog();
    if (!dialog) return false;
    // A model's frame goes in at the current frame itself, with no current frame (-1) at 0; the
    // other kinds add behind the current one.
    const int32_t index = context.kind == AnimationKind::Model ? std::max(context.currentFrame, 0)
                                                                : FrameAfterCurrent(context);
    // Has to be taken before the property frame is created; taken later, Cancel would leave that
    // frame in the project.
    const int32_t before = NextCommandPosition();
    const TQelObjRef frame = CreatePropertyFrame(context.animation, index);
    dialog->SetShowPicture(context.IsPictures());
    dialog->SetFrameObject(frame);
    // The handler holds copies of the context, the frame and the positions, so it does not depend
    // on this function's locals if it runs after the return.
    dialog->ShowModal([context, dialog, frame, before, index, madeCurrent](bool ok) {
        FinishAddFrame(context, *dialog, frame, before, index, ok, madeCurrent);
    });
    // True says that the dialog was opened, not that a frame was added; that is known only when it
    // closes.
    return true;
}

void EditFrame(const FrameContext& context, const TSprite& currentSprite) {
    if (!context.animation.IsSet() || context.currentFrame < 0) return;
    IFramePictureDialog* dialog = CreateFramePictureDialog();
    if (!dialog) return;
    const int32_t before = NextCommandPosition();
    // An existing property frame is edited in place. A missing one is created first, so that the
    // dialog has an object to bind its sound and action to.
    TQelObjRef frame = PropertyFrameAt(context.animation, context.currentFrame);
    const bool existed = frame.IsSet();
    if (!existed) frame = CreatePropertyFrame(context.animation, context.currentFrame);
    const int32_t after = NextCommandPosition();
    dialog->SetShowPicture(context.IsPictures());
    dialog->SetFrameObject(frame);
    if (context.IsPictures())
        dialog->SetSprite(currentSprite);
    else
        dialog->SetTitle(GetLanguageText(u"EditAnimationFrameTitle"));
    dialog->ShowModal([context, dialog, frame, existed, before, after](bool ok) {
        FinishEditFrame(context, *dialog, frame, existed, before, after, ok);
    });
}

void LoadFrameSequence(const FrameContext& context, Component* messageOwner) {
    if (!context.animation.IsSet()) return;
    FileDialogSpec spec;
    spec.filter = GetLanguageText("ImageFileWildcard");
    TSpriteList sprites;
    // The chooser opens at the file of the animation's first picture; without pictures the spec
    // keeps its defaults.
    if (context.animation.GetSpriteList(XmlId::AnimationSprites, sprites) > 0 && !sprites.empty()) {
        spec.defaultFolder = ExtractDirectory(sprites.front().GetPath()).ToUtf8();
        spec.defaultFileName = ExtractFileName(sprites.front().GetPath()).ToUtf8();
    }
    if (!ChooseFrameFile(spec)) return;
    wxString path = Utf8ToWxString(spec.path);
    MakeNativePath(path);
    const wxString name = ExtractFileName(path);
    if (!TakeProjectPath(path, messageOwner)) return;
    // The folder keeps its trailing backslash, so that the name can be appended directly:
    // "pics\walk01.png" gives "pics\". A path without a backslash gives an empty folder.
    const size_t slash = path.rfind(u'\\');
    const wxString folder = slash == wxString::npos ? wxString() : wxString(path.substr(0, slash + 1));
    wxString prefix, suffix;
    // A name without a number has no sequence to offer, so the picture is inserted without a
    // dialog.
    if (!SplitNumberedFileName(name, prefix, suffix)) {
        InsertPictureFrame(context, ToNativePath(folder + name));
        return;
    }
    std::vector<SequenceFile> files = ListSequenceFiles(folder, prefix, suffix);
    if (files.empty()) return;
    ISequenceDialog* dialog = CreateSequenceDialog();
    if (!dialog) return;
    // The dialog must get the files before the next statement moves them into the close handler.
    dialog->SetFiles(files);
    dialog->ShowModal([context, files = std::move(files)](bool ok) {
        if (ok) InsertSequenceFiles(context, files);
    });
}

bool OpenAnimationStudio(const FrameContext& context, TEditableAnimation& animation) {
    // A missing animation and a missing studio both end in null, so one test covers the two.
    IAnimationStudioDialog* studio = context.animation.IsSet() ? CreateAnimationStudio() : nullptr;
    if (!studio) return false;
    // The studio works on the caller's object through this pointer, so the animation must outlive
    // the dialog.
    studio->SetAnimation(&animation);
    studio->ShowModal([context, studio](bool ok) {
        // Called for OK and Cancel alike, hence ahead of the test; the centre is read from the
        // studio afterwards.
        studio->End();
        if (!ok) return;
        float x = 0, y = 0;
        studio->GetCenterPoint(x, y);
        // The casts cut towards zero: 12.9 becomes 12 and -3.7 becomes -3.
        WriteCenter(context, wxPoint(int32_t(x), int32_t(y)));
    });
    return true;
}
