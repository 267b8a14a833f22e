// TGameControl: reading the game file again (ResetGame) and replacing the game by another one.
// Both load at a frame start, where no walk of the runs or lists is in progress.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TTextRef.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"

namespace {

constexpr int32_t kWholeGame = 2;

} // namespace

bool TGameControl::ReplaceGame(const wxString& path, bool start) {
    const wxString file = ExtractDirectory(game.GetFileName()) + path;
    if (!FileExists(file)) {
        QEL_LOG(LOG_ERROR, u"game file does not exists %s", file);
        return false;
    }
    pendingGame = PendingGame{file, start};
    return true;
}

// The runs hold objects of the game being replaced; they go without touching the project. The
// player's language stays, found by its name in the new game (else the game's standard one).
bool TGameControl::LoadGameFile(const wxString& path, bool start) {
    TQelObjRef language;
    game.GetObject(TObjectId(GetCurrentLanguage(), TableId::Languages), language);
    const wxString languageName = language.GetName().ToWxString();
    if (!LoadGame(game, path, password, kWholeGame, false, nullptr, nullptr)) {
        QEL_LOG(LOG_ERROR, u"game file could not be loaded %s", path);
        return false;
    }
    if (languageName.empty() || !game.FindObjectByName(languageName, TableId::Languages, language))
        language = game.GetGameObject().GetLink(XmlId::GameStandardLanguage);
    SetCurrentLanguage(language);
    DestroyAllActions();
    ClearRuntime();
    currentCharacter = TQelObjRef();
    if (start) StartAction(game.GetGameObject().GetLink(XmlId::GameStartAction));
    return true;
}
