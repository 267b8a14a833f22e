// The runtime scene's questions answered by the game control, the characters and the handler.
#include "player/game/TPlayerSceneServices.h"

#include "data/game/GameXmlIds.h"
#include "player/game/TPlayerCharacters.h"
#include "player/game/TPlayerCursor.h"
#include "player/game/TPlayerInteraction.h"
#include "player/game/TPlayerSavegameServices.h"
#include "player/game/TPlayerScenes.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/interfaces/TGInterface.h"

// Installs itself as the scene services and passes most questions on to the game control, the
// characters or the shown scene's scrolling. The scene switch has logic of its own: it compares
// the kind of scene left with the kind coming, so that actions and the dialog change only on a
// crossing between game and menu. The references are borrowed and must stay alive while this
// object is used; the savegame services may be null.
TPlayerSceneServices::TPlayerSceneServices(TGameControl& control, TPlayerCharacters& characters,
                                           TPlayerScenes& scenes, TPlayerInteraction& interaction)
    : control(control), characters(characters), scenes(scenes), interaction(interaction) {
    Install(this);
}

TPlayerSceneServices::~TPlayerSceneServices() {
    // Another services object may have been installed since; clearing without this test would
    // remove that one.
    if (Get() == this) Install(nullptr);
}

std::vector<TGCharacter*> TPlayerSceneServices::GetCharacters() {
    return characters.GetAll();
}

wxPoint TPlayerSceneServices::GetScreenSize() {
    return control.GetScreenSize();
}

wxPoint TPlayerSceneServices::TakePendingScroll() {
    return scenes.Scrolling().TakePendingScroll();
}

void TPlayerSceneServices::ScrollToCurrentCharacter() {
    scenes.Scrolling().ScrollToCharacter();
}

void TPlayerSceneServices::PrepareSceneSwitch(const TQelObjRef& scene, bool isMenu) {
    const bool leftMenu = control.GetSceneControl().LeftWasMenu();
    // Going from menu to menu or from game to game meets neither this test nor its opposite below,
    // so actions suspended by a first menu stay suspended through a second.
    if (isMenu && !leftMenu) {
        SuspendActionsForMenu();
        control.HideDialogForMenu();
    }
    if (!isMenu && leftMenu) {
        ContinueActionsAfterMenu();
        control.ShowHiddenDialog();
    }
    // The window still shows the game: the menu's savegames take that picture.
    if (savegameServices && isMenu && !leftMenu && !control.GetSceneControl().GetLastNonMenuScene().IsEmpty())
        savegameServices->HoldGamePicture();
    // Also runs from game scene to game scene, unlike the hold, which needs a crossing into a menu
    // and an earlier game scene.
    if (savegameServices && !isMenu) savegameServices->ReleaseGamePicture();
    if (TInterfaceHost* host = TInterfaceHost::Get()) host->RefreshCommandState(nullptr);
    // A menu shows its own cursor, a game scene that of the active command.
    if (isMenu)
        control.GetCursorControl().SetShownCursor(scene.GetLink(XmlId::SceneCursor));
    else
        ShowActiveCommandCursor(control);
}

void TPlayerSceneServices::AttachTextToObject() {
    control.AttachTextToObject();
}

void TPlayerSceneServices::ResetInteraction() {
    control.ResetInteraction();
    interaction.Reset();
}

const TSavegameStore* TPlayerSceneServices::GetSavegameStore() {
    return control.GetSavegameStore();
}

TFontManager* TPlayerSceneServices::GetFontManager() {
    return &control.GetFontManager();
}
