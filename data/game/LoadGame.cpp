// LoadGame: read, upgrade, check and return the project to the current file version.
#include "data/game/LoadGame.h"

#include "data/game/FinalizeLoadedGame.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

constexpr int32_t kFirstPass = 0;
constexpr int32_t kSinglePass = 2;

// Back to the current layout once the upgrades have read the old one. The second value blocks
// are freed while the old layout still says what they hold; freed after the switch, their
// old-only values (link lists, strings) would leak.
void ReturnToCurrentVersion(TQuelvarine& game, int32_t fileVersion) {
    if (fileVersion == game.GetCurrentFileVersion()) return;
    game.FreeExtraValues();
    game.SelectFileVersion(game.GetCurrentFileVersion());
}

} // namespace

int32_t LoadGame(TQuelvarine& game, const wxString& path, const wxString& password, int32_t pass,
                 bool changeFolder, TLoadObserver* observer, EventHandler* handler) {
    // Without a folder change the file is opened where the caller says it is.
    wxString fileName = path;
    if (changeFolder) {
        if (!FileExists(path)) return 0;
        SetCurrentDirectoryFromPath(path);
        fileName = ExtractFileName(path);
    }
    PostProgress(handler, u"ProgressLoad", -1, 0);
    int32_t fileVersion = -1;
    if (!game.Load(fileName, password, false, pass, &fileVersion, observer, handler)) return 0;
    // The first pass read only the game object and the loading screens. The finishing steps
    // look at the other tables too (and create buses and other objects there), so all of them
    // wait for the second pass, and the file's own layout stays for it to read in.
    if (pass == kFirstPass) return 1;

    PostProgress(handler, u"ProgressUpdateVersion", -1, 0);
    const bool finalized = FinalizeLoadedGame(game, fileVersion, pass == kSinglePass);
    PostProgress(handler, u"ProgressLoadFinalizing", -1, 0);
    ReturnToCurrentVersion(game, fileVersion);
    game.SetModified(false);
    return finalized ? 1 : 0;
}

std::unique_ptr<TQuelvarine> UpgradeFirstPassCopy(const TQuelvarine& game) {
    std::unique_ptr<TQuelvarine> copy(game.CreateEmptyProject());
    if (!copy) return nullptr;
    // Laid out as the file, so that the old-only values are copied for the upgrade to read.
    const int32_t fileVersion = game.GetSelectedFileVersion();
    copy->SelectFileVersion(fileVersion);
    copy->AllocateExtraValues();
    const TQelObjRef source = game.GetGameObject();
    const TQelObjRef target = copy->GetGameObject();
    target->LoadHeader(source.GetId().id, source->GetOrder(), source->GetLastModified(), source.GetName());
    target->CopyValuesFrom(source.Get(), true, nullptr);
    FinalizeLoadedGame(*copy, fileVersion, true);
    ReturnToCurrentVersion(*copy, fileVersion);
    return copy;
}

bool LoadSavegameState(TQuelvarine& game, const wxString& path, const wxString& password) {
    int32_t savegameVersion = -1;
    if (!game.Load(path, password, true, kSinglePass, &savegameVersion, nullptr, nullptr)) return false;
    const bool upgraded = UpgradeSavegameState(game, savegameVersion);
    ReturnToCurrentVersion(game, savegameVersion);
    return upgraded;
}
