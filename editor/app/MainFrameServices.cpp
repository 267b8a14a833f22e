/*
 * Connects the first main window to parts of the editor that need a root or a factory but do not
 * know the window. Installing hands out callbacks, several of which keep the bare frame pointer,
 * so uninstalling has to come before the window is deleted.
 */
#include "editor/app/MainFrameServices.h"

#include "editor/actions/studio/FrameEditorDialogs.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TeamFileMerge.h"
#include "editor/app/TextTransferParts.h"
#include "editor/app/TranslatorJumps.h"
#include "editor/dialogs/DlgImportTeamFile.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/online/EditorPluginNatives.h"
#include "platform/PathFunctions.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "editor/workspaces/AnimationPageFactory.h"

void InstallMainFrameServices(TMainFrame* frame) {
    // Looks the root up at each call; a stored root pointer would go stale when the window
    // replaces it.
    const auto frameRoot = [frame] { return frame->GetRoot(); };
    SetPluginMessageRoot(frameRoot);
    InstallFrameEditorDialogs(frameRoot);
    InstallAnimationPageFactory([] { return new EditorAnimation; });
    InstallTranslatorJumps(frame);
    InstallTextTransferParts();
    InstallTeamFileMerge([frame](BaseContainer& root, const wxString& teamFile) {
        TQuelvarineGame* game = GetEditorGame();
        if (!game) return;
        auto* dialog = new DlgImportTeamFile;
        dialog->ShowModal(&root, nullptr);
        // The project path is read when the import starts, so it follows a project saved under
        // another name.
        dialog->Start(*game, ToNativePath(frame->GetProjectFilePath()), teamFile);
    });
}

// A null callback or factory takes the earlier one out of use.
void UninstallMainFrameServices() {
    InstallTeamFileMerge(nullptr);
    UninstallTranslatorJumps();
    InstallAnimationPageFactory(nullptr);
    SetFramePictureDialogFactory(nullptr);
    SetSequenceDialogFactory(nullptr);
    SetAnimationStudioFactory(nullptr);
    SetPluginMessageRoot(nullptr);
}
