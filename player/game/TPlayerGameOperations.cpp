// The action parts' game operations over the player's game control.
#include "player/game/TPlayerGameOperations.h"

#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "runtime/control/TGameControl.h"

void TPlayerGameOperations::SaveGame(int32_t slot) {
    control.SaveGame(slot);
}

void TPlayerGameOperations::SaveBookmark(int32_t slot) {
    control.SaveBookmark(slot);
}

void TPlayerGameOperations::LoadSavegame(int32_t slot) {
    control.LoadSavegame(slot);
}

void TPlayerGameOperations::DeleteSavegame(int32_t slot) {
    control.DeleteSavegame(slot);
}

bool TPlayerGameOperations::SavegameExists(int32_t slot) {
    return control.SavegameExists(slot);
}

void TPlayerGameOperations::PlayVideo(const wxString& path, bool, int32_t) {
    QEL_LOG(LOG_WARNING, u"qelplayer: videos are not built yet; %s is skipped", ToShownPath(path));
}
