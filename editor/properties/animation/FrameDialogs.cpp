// The installed frame dialog factories.
#include "editor/properties/animation/FrameDialogs.h"

#include "gui/editorwidgets/FileDialog.h"

namespace {
// Shared by the whole program and empty until installed; a later Set call replaces the earlier
// factory. The Has functions report whether one is there, and the Create functions return null for
// an empty one, because calling an empty std::function throws.
FramePictureDialogFactory pictureFactory;
SequenceDialogFactory sequenceFactory;
AnimationStudioFactory studioFactory;
FileChooser fileChooser;
} // namespace

void SetFramePictureDialogFactory(FramePictureDialogFactory factory) { pictureFactory = std::move(factory); }
void SetSequenceDialogFactory(SequenceDialogFactory factory) { sequenceFactory = std::move(factory); }
void SetAnimationStudioFactory(AnimationStudioFactory factory) { studioFactory = std::move(factory); }
void SetFrameFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

bool HasFramePictureDialog() { return bool(pictureFactory); }
bool HasSequenceDialog() { return bool(sequenceFactory); }
bool HasAnimationStudio() { return bool(studioFactory); }
IAnimationStudioDialog* CreateAnimationStudio() { return studioFactory ? studioFactory() : nullptr; }
IFramePictureDialog* CreateFramePictureDialog() { return pictureFactory ? pictureFactory() : nullptr; }
ISequenceDialog* CreateSequenceDialog() { return sequenceFactory ? sequenceFactory() : nullptr; }

// Unlike the dialogs, the chooser has a fallback, so callers need no check for an installed one.
// The choice comes back in spec.
bool ChooseFrameFile(FileDialogSpec& spec) { return fileChooser ? fileChooser(spec) : ShowFileDialog(spec); }
