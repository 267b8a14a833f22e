/*
 * Gives the translator page two static callbacks, one opening the action dialog at a part, the
 * other navigating the frame. The second keeps the raw frame pointer, so it must be uninstalled
 * while the frame still lives.
 */
#include "editor/app/TranslatorJumps.h"

#include "editor/actions/DlgEditAction.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/app/TMainFrame.h"
#include "editor/properties/EditorTranslator.h"

void InstallTranslatorJumps(TMainFrame* frame) {
    EditorTranslator::SetActionPartOpener([](BaseContainer* root, const TQelObjRef& action, const TQelObjRef& part) {
        if (!root) return;
        ShowActionDialog(root, action, "")->page->SelectPart(part, false);
    });
    EditorTranslator::SetNavigator([frame](const TQelObjRef& object) { frame->NavigateToObject(object, nullptr, ""); });
}

void UninstallTranslatorJumps() {
    EditorTranslator::SetActionPartOpener(nullptr);
    EditorTranslator::SetNavigator(nullptr);
}
