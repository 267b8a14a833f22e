// The action parts' game operations over the player's game control and its shown menu.
#include "player/game/TPlayerGameOperations.h"

#include "platform/MessageLog.h"
#include "player/game/TPlayerScenes.h"
#include "player/game/TPlayerVideo.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/scenes/THScene.h"

// Carries out the savegame and video operations that actions ask for. A savegame slot is either a
// number or kSelected, which stands for the entry selected in the shown menu; ResolveSlot turns
// the latter into a number for saving, loading and deleting. The menu is looked up anew for each
// operation, and without one the steps that concern it are skipped. Video calls go straight to the
// player's video.
THScene* TPlayerGameOperations::ShownMenu() const {
    return scenes.IsMenuShown() ? scenes.GetShown() : nullptr;
}

int32_t TPlayerGameOperations::ResolveSlot(int32_t slot, bool create, const char16_t* what) {
    // A numbered slot needs no menu: 3 comes back as 3 even while none is shown.
    if (slot != TSavegameStore::kSelected) return slot;
    THScene* menu = ShownMenu();
    // Only saving passes true for create; loading and deleting work with an entry that is already
    // there.
    const TMSavegame* entry = menu ? menu->GetSelectedSavegame(create) : nullptr;
    if (!entry) {
        QEL_LOG(LOG_WARNING, u"qelplayer: no savegame is selected in the menu; nothing to %s",
                wxString(what));
        return -1;
    }
    return entry->GetSlot();
}

void TPlayerGameOperations::SaveGame(int32_t slot) {
    const int32_t resolved = ResolveSlot(slot, true, u"save");
    if (resolved < 0) return;
    THScene* menu = ShownMenu();
    TSavegameStore* store = control.GetSavegameStore();
    // The thumbnail is written at the size the menu's areas show.
    if (menu && store && menu->GetThumbnailSize().x > 0 && menu->GetThumbnailSize().y > 0)
        store->SetThumbnailSize(menu->GetThumbnailSize().x, menu->GetThumbnailSize().y);
    // The thumbnail size has to be set before this call, and the menu is refreshed after it, when
    // the savegame has been written.
    control.SaveGame(resolved);
    if (menu) menu->UpdateSavegameVisibility();
}

void TPlayerGameOperations::SaveBookmark(int32_t slot) {
    control.SaveBookmark(slot);
}

void TPlayerGameOperations::LoadSavegame(int32_t slot) {
    const int32_t resolved = ResolveSlot(slot, false, u"load");
    // A failed lookup raises the event as well, so the script hears of it and not just the log.
    if (resolved >= 0)
        control.LoadSavegame(resolved);
    else // the game's script tells the player, as for a savegame that does not read
        control.SendEngineEvent(u"LoadingSavegameFailed", wxString());
}

void TPlayerGameOperations::DeleteSavegame(int32_t slot) {
    const int32_t resolved = ResolveSlot(slot, false, u"delete");
    if (resolved < 0) return;
    control.DeleteSavegame(resolved);
    THScene* menu = ShownMenu();
    // With a numbered slot the selected entry may be a different savegame, so the menu's list is
    // left alone.
    if (!menu || slot != TSavegameStore::kSelected) return;
    menu->RemoveSelectedSavegame();
    menu->UpdateSavegameVisibility();
}

bool TPlayerGameOperations::SavegameExists(int32_t slot) {
    if (slot != TSavegameStore::kSelected) return control.SavegameExists(slot);
    // Looked up here and not through ResolveSlot, because a mere question should not log a
    // warning; no menu or no selection simply means false.
    THScene* menu = ShownMenu();
    const TMSavegame* entry = menu ? menu->GetSelectedSavegame(false) : nullptr;
    return entry && control.SavegameExists(entry->GetSlot());
}

void TPlayerGameOperations::ScrollSavegames(bool backwards) {
    if (THScene* menu = ShownMenu()) menu->ScrollSavegames(backwards);
}

void TPlayerGameOperations::PlayVideo(const wxString& path, bool skippable, int32_t mode) {
    video.Play(path, skippable, mode);
}

bool TPlayerGameOperations::IsVideoPlaying() {
    return video.IsPlaying();
}

void TPlayerGameOperations::SkipVideo() {
    video.Skip();
}

void TPlayerGameOperations::PauseVideo() {
    video.SetPaused(true);
}

void TPlayerGameOperations::ResumeVideo() {
    video.SetPaused(false);
}
