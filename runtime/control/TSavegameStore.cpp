// TSavegameStore: writing and reading savegames. A load first keeps the running state in a
// private file, so that a savegame that fails half-way (it is a file players share and may
// be cut or damaged) leaves the game as it was.
#include "runtime/control/TSavegameStore.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/model/TQuelvarine.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TXMLStringWriter.h"
#include "files/TempFiles.h"
#include "graphics/pictures/TPictureMEM.h"
#include "graphics/pictures/TPictureWebP.h"
#include "lua/LuaObjectClass.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/SavegameExtras.h"
#include "runtime/control/SavegameFiles.h"
#include "runtime/control/SavegameFunctionNames.h"
#include "runtime/control/SavegameLinks.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TSavegameServices.h"

namespace {

// Saving first gathers the live state into the project's tables, serialises them and packs the
// result with an optional thumbnail into a container. Loading goes the other way, but reads
// straight into the running game, so ReadState first writes that game to a temporary file and
// reads it back if the savegame cannot be used. Only after a state is accepted does Load rebuild
// the runtime around it, in a fixed order, and restore the script globals. The ScriptVariables
// table is filled just for the passage and emptied afterwards.
bool WriteBytes(const wxString& path, const TMemoryBuffer& bytes) {
    wxFile file;
    if (!file.Open(path, u"wb")) return false;
    const bool written = file.Write(bytes.GetData(), uint32_t(bytes.GetSize())) == bytes.GetSize();
    file.Close();
    return written;
}

bool ReadBytes(const wxString& path, TMemoryBuffer& bytes) {
    TFile file;
    return file.OpenRead(path) && file.ReadContent(bytes);
}

// What the readers cannot see: the links the game follows lead into their own tables, and the
// texts' markup calls only the game's functions.
bool StateFitsTheGame(TQuelvarine& game, const std::vector<TObjectId>& own, const wxString& path) {
    wxString name;
    if (!SavegameShowsTheGamesOwn(game, own, name)) {
        QEL_LOG(LOG_ERROR, u"Savegame %s: its field %s names an object that the game does not have",
                ToShownPath(path), name);
        return false;
    }
    if (!SavegameLinksFitTheirTables(game, name)) {
        QEL_LOG(LOG_ERROR, u"Savegame %s: its field %s links to an object of another table",
                ToShownPath(path), name);
        return false;
    }
    if (SavedTextsCallGameFunctions(game, name)) return true;
    QEL_LOG(LOG_ERROR, u"Savegame %s: its texts call '%s', which is no function of the game's scripts",
            ToShownPath(path), name);
    return false;
}

} // namespace

// Both services and scripts may be null: the steps that need them are then skipped, and savegames
// have no thumbnail.
TSavegameStore::TSavegameStore(TGameControl& control, const wxString& folder, const wxString& password,
                               TSavegameServices* services, TSavegameScriptState* scripts)
    : control(control), folder(folder), password(password), services(services), scripts(scripts) {}

void TSavegameStore::SetThumbnailSize(int32_t width, int32_t height) {
    thumbnailWidth = width;
    thumbnailHeight = height;
}

// The special slots are resolved before the test for negative numbers. The selected slot may
// itself be negative when nothing is selected, and then the path is empty, which callers take as
// no file.
wxString TSavegameStore::GetPath(bool bookmark, int32_t slot) const {
    if (bookmark && slot == kQuickBookmark) return QuickBookmarkPath(folder);
    if (!bookmark && slot == kSelected) slot = selectedSlot;
    if (slot < 0) return wxString();
    return SavegamePath(folder, bookmark, slot);
}

bool TSavegameStore::SaveGame(int32_t slot) {
    const wxString path = GetPath(false, slot);
    return !path.empty() && Save(path);
}

bool TSavegameStore::SaveBookmark(int32_t slot) {
    const wxString path = GetPath(true, slot);
    return !path.empty() && Save(path);
}

// An empty path is passed on rather than refused here, so that Load logs it and sends the failure
// event, as for a missing file.
bool TSavegameStore::LoadSavegame(int32_t slot) {
    return Load(GetPath(false, slot));
}

bool TSavegameStore::LoadBookmark(int32_t slot) {
    return Load(GetPath(true, slot));
}

bool TSavegameStore::DeleteSavegame(int32_t slot) {
    const wxString path = GetPath(false, slot);
    return !path.empty() && FileExists(path) && RemoveFile(path);
}

bool TSavegameStore::SavegameExists(int32_t slot) const {
    // This slot value asks about the whole folder, so it has no path of its own and is answered by
    // listing the slots.
    if (slot == kAny) {
        std::vector<int32_t> slots;
        return ListSavegameSlots(slots);
    }
    const wxString path = GetPath(false, slot);
    return !path.empty() && FileExists(path);
}

bool TSavegameStore::BookmarkExists(int32_t slot) const {
    const wxString path = GetPath(true, slot);
    return !path.empty() && FileExists(path);
}

bool TSavegameStore::ListSavegameSlots(std::vector<int32_t>& slots) const {
    return ::ListSavegameSlots(folder, slots);
}

bool TSavegameStore::ListBookmarkSlots(std::vector<int32_t>& slots) const {
    return ::ListBookmarkSlots(folder, slots);
}

bool TSavegameStore::Save(const wxString& path) {
    TQuelvarine& game = control.GetGame();
    // These steps write live state into the project, so all of them must come before SaveToWriter;
    // a later change would be missing from the file.
    if (services) services->PrepareForSave();
    PrepareActionsForSave();
    control.PrepareTextsForSave();
    game.GetGameObject().SetString(XmlId::GameRegisteredEventHandlers,
                                   Utf8ToWxString(WriteSavegameExtras(control)), 2);
    // Last, so that the globals see the state as it is saved.
    if (scripts) scripts->Store();
    TXMLStringWriter writer;
    // Saved from a menu, the game goes on in the scene the menu was opened from when loaded.
    const TSceneControl& scenes = control.GetSceneControl();
    // The real scene link is read before it may be replaced, since it has to go back after
    // writing.
    const TQelObjRef shown = game.GetGameObject().GetLink(XmlId::GameCurrentScene);
    const bool fromMenu = scenes.IsShowingMenu() && !scenes.GetLastNonMenuScene().IsEmpty();
    if (fromMenu)
        game.GetGameObject().StoreLink(XmlId::GameCurrentScene, scenes.GetLastNonMenuScene(), false, false);
    const bool written = game.SaveToWriter(writer);
    // The link is put back whether or not the writing succeeded; otherwise the running game would
    // take the menu's origin for its current scene.
    if (fromMenu) game.GetGameObject().StoreLink(XmlId::GameCurrentScene, shown, false, false);
    // This comes before the test for failure, so the globals do not stay in the table on either
    // path.
    game.ClearTable(TableId::ScriptVariables);
    if (!written) {
        QEL_LOG(LOG_ERROR, u"Failed to write savegame %s", ToShownPath(path));
        return false;
    }
    TComposedFile container;
    container.InitWriterKind(-1, TComposedFile::KindSavegame, true);
    wxString member;
    // The binary form packs itself; the project reader takes members as they are stored.
    container.AddData(&writer.GetOutputBuffer(), u"qtp_savedata", member, 0);
    TMemoryBuffer thumbnail;
    // A missing thumbnail does not stop the save; the container is then written with the state
    // alone.
    if (WriteThumbnail(thumbnail)) container.AddData(&thumbnail, u"thumbnail.webp", member, 0);
    // The folder may not exist yet at the first save.
    CreateParentDirectory(path);
    return container.Write(true, path, password, nullptr, nullptr, nullptr);
}

bool TSavegameStore::WriteThumbnail(TMemoryBuffer& bytes) {
    TPictureMEM screenshot, small;
    if (!services || !services->CaptureScreenshot(screenshot)) return false;
    // The screenshot's row order is passed along so that the scaled picture is not turned upside
    // down.
    if (!small.ScaleFrom(screenshot, thumbnailWidth, thumbnailHeight, screenshot.IsBottomUp())) return false;
    // The encoder is given a file path, so the bytes take a detour through a temporary file, which
    // is removed whether or not writing and reading back worked.
    const wxString temp = MakeTempFilePath(u"thumbnail", u".webp");
    if (temp.empty()) return false;
    TPictureWebP webp;
    const bool written = webp.Write(temp, small, small.GetPixelWidth(), small.GetPixelHeight(),
                                    small.GetBytesPerPixel(), small.HasAlphaFlag()) &&
                         ReadBytes(temp, bytes);
    RemoveFile(temp);
    return written;
}

bool TSavegameStore::Load(const wxString& path) {
    TQuelvarine& game = control.GetGame();
    if (!path.empty() && FileExists(path) && ReadState(path)) {
        // The text is copied out now, before the steps below work on the game, and is used only
        // after the rebuild.
        const std::string extras =
            game.GetGameObject().GetString(XmlId::GameRegisteredEventHandlers).ToUtf8();
        // The order matters: the control takes over the new state and the actions are loaded
        // before the services rebuild the scene from it. Handlers and tweens follow once the
        // objects exist, and the globals come last, before the success event lets scripts react.
        control.AdoptSavegameState();
        LoadRunningActions(game);
        if (services) services->RebuildAfterLoad();
        // Unreadable extras only give a warning: by now the new state is in place, and the load
        // still counts as successful.
        if (!extras.empty() && !ReadSavegameExtras(extras, control))
            QEL_LOG(LOG_WARNING, u"Savegame %s: its handlers and tweens could not be read",
                    ToShownPath(path));
        if (scripts) scripts->Restore();
        // The globals live in the script state; the table only carries them.
        game.ClearTable(TableId::ScriptVariables);
        control.SendEngineEvent(u"LoadingSavegameSuccess", path);
        return true;
    }
    QEL_LOG(LOG_ERROR, u"Failed to load savegame %s", ToShownPath(path));
    control.SendEngineEvent(u"LoadingSavegameFailed", path);
    return false;
}

bool TSavegameStore::ReadState(const wxString& path) {
    TQuelvarine& game = control.GetGame();
    // Reading a state can change the game's file name, so it is kept here and set again at the end
    // on both outcomes.
    const wxString fileName = game.GetFileName();
    TXMLStringWriter running;
    const wxString kept = MakeTempFilePath(u"running", u".dat");
    // Without a complete copy on disk there is no way back, so the load is refused before the game
    // is touched.
    if (kept.empty() || !game.SaveToWriter(running) || !WriteBytes(kept, running.GetOutputBuffer())) {
        QEL_LOG(LOG_ERROR, u"The running game could not be kept while savegame %s loads", ToShownPath(path));
        if (!kept.empty()) RemoveFile(kept);
        return false;
    }
    // The list is taken before the load, because afterwards the game may also hold scenes and
    // characters that came from the savegame.
    const std::vector<TObjectId> own = ScenesAndCharactersOf(game);
    InvalidateLinkListCache(TObjectId(-1, -1), -1);
    // The checks stop at the first failure. StateFitsTheGame needs a fully read state and the list
    // from before it, so it comes last.
    bool read = OpenSavegameContainer(path, password) && LoadSavegameState(game, kStateMember, password) &&
                StateFitsTheGame(game, own, path);
    // What the savegame brought in is removed before the kept state is read back, so that its
    // extra scenes and characters do not stay behind in the restored game.
    if (!read) RemoveScenesAndCharactersNotIn(game, own);
    if (!read && !LoadSavegameState(game, kept, u""))
        QEL_LOG(LOG_ERROR, u"The running game could not be restored after savegame %s failed",
                ToShownPath(path));
    RemoveFile(kept);
    game.SetFileName(fileName);
    // A successful restore still returns false, so Load reports the failure and leaves out the
    // rebuild and the script globals.
    return read;
}
