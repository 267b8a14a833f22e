// FrameDialogs: the dialogs that frame operations open - the picture dialog of a frame, the
// sequence dialog and the file chooser - made by factories that the editor installs with its
// real dialogs and tests with scripted ones. An operation whose dialog is not installed is
// not offered.
#pragma once

#include <functional>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/properties/animation/SequenceFile.h"
#include "files/TSprite.h"

struct FileDialogSpec;
class TEditableAnimation;

// The picture dialog of one frame: its picture, offset and pause, and the sound and action of
// the property frame bound to it, which it edits through command strings while open.
class IFramePictureDialog {
public:
    virtual ~IFramePictureDialog() = default;
    virtual void SetShowPicture(bool show) = 0;
    // An empty handle binds nothing.
    virtual void SetFrameObject(const TQelObjRef& frame) = 0;
    virtual void SetSprite(const TSprite& sprite) = 0;
    virtual void SetTitle(const wxString& title) = 0;
    virtual TSprite GetSprite() const = 0;
    // Shows the dialog modally; onClose runs once, with true for OK, while the dialog lives.
    virtual void ShowModal(std::function<void(bool ok)> onClose) = 0;
};

// The sequence dialog: shows the first and last file and confirms the sequence.
class ISequenceDialog {
public:
    virtual ~ISequenceDialog() = default;
    virtual void SetFiles(const std::vector<SequenceFile>& files) = 0;
    virtual void ShowModal(std::function<void(bool ok)> onClose) = 0;
};

// The animation studio: plays the animation, compares it with another and moves its centre.
class IAnimationStudioDialog {
public:
    virtual ~IAnimationStudioDialog() = default;
    virtual void SetAnimation(TEditableAnimation* animation) = 0;
    // Ends the studio's work on the animation: its comparison freed, the animation stopped at
    // the frame it had, its second animation deleted.
    virtual void End() = 0;
    virtual void GetCenterPoint(float& x, float& y) const = 0;
    virtual void ShowModal(std::function<void(bool ok)> onClose) = 0;
};

// Factories return dialogs that own themselves once shown (a toolkit dialog is deleted after
// its close callback) or that the installer keeps; null when none can be made.
using FramePictureDialogFactory = std::function<IFramePictureDialog*()>;
using SequenceDialogFactory = std::function<ISequenceDialog*()>;
using AnimationStudioFactory = std::function<IAnimationStudioDialog*()>;
using FileChooser = std::function<bool(FileDialogSpec& spec)>;

void SetFramePictureDialogFactory(FramePictureDialogFactory factory);
void SetSequenceDialogFactory(SequenceDialogFactory factory);
void SetAnimationStudioFactory(AnimationStudioFactory factory);
// Empty restores the toolkit's chooser.
void SetFrameFileChooser(FileChooser chooser);

bool HasFramePictureDialog();
bool HasSequenceDialog();
bool HasAnimationStudio();
IFramePictureDialog* CreateFramePictureDialog();
ISequenceDialog* CreateSequenceDialog();
IAnimationStudioDialog* CreateAnimationStudio();
bool ChooseFrameFile(FileDialogSpec& spec);
