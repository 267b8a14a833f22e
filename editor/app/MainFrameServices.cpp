#include "editor/app/MainFrameServices.h"

#include "editor/actions/studio/FrameEditorDialogs.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TextTransferParts.h"
#include "editor/app/TranslatorJumps.h"
#include "editor/online/EditorPluginNatives.h"
#include "editor/properties/animation/EditorAnimation.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "editor/workspaces/AnimationPageFactory.h"

void InstallMainFrameServices(TMainFrame* frame) {
    const auto frameRoot = [frame] { return frame->GetRoot(); };
    SetPluginMessageRoot(frameRoot);
    InstallFrameEditorDialogs(frameRoot);
    InstallAnimationPageFactory([] { return new EditorAnimation; });
    InstallTranslatorJumps(frame);
    InstallTextTransferParts();
}

void UninstallMainFrameServices() {
    UninstallTranslatorJumps();
    InstallAnimationPageFactory(nullptr);
    SetFramePictureDialogFactory(nullptr);
    SetSequenceDialogFactory(nullptr);
    SetAnimationStudioFactory(nullptr);
    SetPluginMessageRoot(nullptr);
}
