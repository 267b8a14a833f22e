// The main window's dialogs reached from the menu: options, command queue, command
// execution and about, the documentation, and the note in front of a new game.
#include <lua.hpp>

#include "editor/app/EditorVersion.h"
#include "editor/app/HelpAddresses.h"
#include "editor/app/TMainFrame.h"
#include "editor/dialogs/DlgCommandQueue.h"
#include "editor/dialogs/DlgAdminActionParts.h"
#include "editor/dialogs/DlgExecuteCommand.h"
#include "editor/dialogs/DlgExplorer.h"
#include "editor/dialogs/DlgNewGameInfo.h"
#include "editor/dialogs/DlgIntegrityCheck.h"
#include "editor/dialogs/DlgOptions.h"
#include "editor/dialogs/TDlgInfo.h"
#include "editor/objects/EditorEnvironment.h"
#include "gui/core/BaseContainer.h"
#include "platform/SystemServices.h"

void TMainFrame::ShowOptionsDialog() {
    (new DlgOptions)->ShowModalLarge(GetRoot(), nullptr);
}

void TMainFrame::ShowIntegrityCheck() {
    if (integrityCheck || !GetEditorGame()) return;
    integrityCheck = new DlgIntegrityCheck;
    integrityCheck->ShowModal(GetRoot(), [this](int32_t) { integrityCheck = nullptr; });
    integrityCheck->Start(false, false);
}

void TMainFrame::ShowCommandQueueDialog() {
    (new DlgCommandQueue)->ShowModalLarge(GetRoot(), nullptr);
}

void TMainFrame::ShowExecuteCommandDialog() {
    (new DlgExecuteCommand)->Show(GetRoot());
}

void TMainFrame::ShowExplorer() {
    if (DlgExplorer::GetLiveCount() == 0) (new DlgExplorer)->Show(GetRoot());
}

void TMainFrame::OpenActionPartAdministration() {
    (new DlgAdminActionParts)->ShowModal(GetRoot(), nullptr);
}

void TMainFrame::ShowAboutDialog() {
    const EditorVersion& version = GetEditorVersion();
    (new TDlgInfo(wxString(version.version).ToUtf8(), version.buildNumber, LUA_RELEASE))
        ->ShowModal(GetRoot(), nullptr);
}

void TMainFrame::ShowHelp() {
    OpenWithShell(HelpTarget(EditorBaseFolder()));
}

void TMainFrame::NewGameWithNote(bool fromTemplate, std::function<void()> done) {
    if (!DlgNewGameInfo::ShouldShow()) {
        NewGame(fromTemplate, std::move(done));
        return;
    }
    (new DlgNewGameInfo)->ShowModalDefaultSize(GetRoot(), [this, fromTemplate, done](int32_t) {
        NewGame(fromTemplate, done);
    });
}
