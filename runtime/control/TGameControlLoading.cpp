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

void TGameControl::EnterFirstScene() {
    if (systems) systems->PlaceCharactersAtStart();
    const TQelObjRef gameObject = game.GetGameObject();
    const TQelObjRef character = gameObject.GetLink(XmlId::GameFirstCharacter);
    const TQelObjRef scene = gameObject.GetLink(XmlId::GameFirstScene);
    if (!character.IsEmpty())
        SetCurrentCharacter(character, scene);
    else
        sceneControl.ChangeScene(scene);
}

bool TGameControl::ReplaceGame(const wxString& path, bool start) {
    const wxString file = ExtractDirectory(game.GetFileName()) + path;
    if (!FileExists(file)) {
        QEL_LOG(LOG_ERROR, u"game file does not exists %s", file);
        return false;
    }
    pendingGame = PendingGame{file, start, true};
    return true;
}

namespace {

constexpr int32_t kWholeGame = 2;

wxString LanguageName(TQuelvarine& game, int32_t id) {
    TQelObjRef language;
    game.GetObject(TObjectId(id, TableId::Languages), language);
    return language.GetName().ToWxString();
}

// Empty when the game has no language of that name.
TQelObjRef FindLanguage(TQuelvarine& game, const wxString& name) {
    TQelObjRef language;
    if (name.empty() || !game.FindObjectByName(name, TableId::Languages, language)) return TQelObjRef();
    return language;
}

} // namespace

// The runs hold objects of the game being replaced; they go without touching the project. The
// player's text and speech languages stay, found by their names in the new game (else the
// game's standard language, and speech following the text).
bool TGameControl::LoadGameFile(const wxString& path, bool start, bool otherGame) {
    const wxString textName = LanguageName(game, GetCurrentLanguage());
    const wxString speechName = GetSpeechLanguage() == -1 ? wxString() : LanguageName(game, GetSpeechLanguage());
    if (systems) systems->ReloadingGame(otherGame);
    if (!LoadGame(game, path, password, kWholeGame, false, nullptr, nullptr)) {
        QEL_LOG(LOG_ERROR, u"game file could not be loaded %s", path);
        if (systems) systems->GameReloaded(otherGame);
        return false;
    }
    TQelObjRef text = FindLanguage(game, textName);
    if (text.IsEmpty()) text = game.GetGameObject().GetLink(XmlId::GameStandardLanguage);
    SetCurrentLanguage(text);
    SetSpeechLanguage(FindLanguage(game, speechName));
    DestroyAllActions();
    ClearRuntime();
    currentCharacter = TQelObjRef();
    LoadFonts();
    if (systems) systems->GameReloaded(otherGame);
    // The game read again begins where it begins at start-up.
    EnterFirstScene();
    if (start) StartAction(game.GetGameObject().GetLink(XmlId::GameStartAction));
    return true;
}
