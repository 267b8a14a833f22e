// GameParts: the cases that act on the running game as a whole: dialogs, videos, the
// language, quitting and resetting, savegames and bookmarks.
#include "data/model/TQuelvarine.h"
#include "runtime/actionparts/ActionPartFields.h"
#include "runtime/actionparts/TGameOperations.h"
#include "runtime/actions/ActionCommand.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"

namespace {

// Carries out the action parts that steer the game as a whole, handing the work to the game
// control or to the game operations, which may be absent. A case affects its run through the step
// context: Wait holds the part, stop and finished end the run, and SkipBranch passes over the
// parts of a failed condition. Saving and loading go through SaveFromRun and LoadAndEnd, which set
// the run's flags before the savegame code is called. The table at the end ties the commands to
// their functions.
constexpr int32_t kSelectedSavegame = -1;
// The negative values travel in the same parameter as plain slot numbers, so they must stay
// outside the range of real slots.
constexpr int32_t kSecondSelection = -2;
constexpr int32_t kAnySavegame = -3;
constexpr int32_t kBookmarkSlots = 100;

void StartDialogCase(TActionStepContext& c) {
    if (!c.run.dialogStopped) PartControl().StartDialog(parts::Link(c));
}

void StopDialogCase(TActionStepContext& c) {
    PartControl().EndDialog();
    // The mark outlives this step: when that run later reaches a StartDialog part, StartDialogCase
    // does nothing.
    if (TGAction* dialogRun = FindRunningAction(c.game.GetLink(XmlId::GameDialogAction)))
        dialogRun->dialogStopped = true;
}

// A video right before a scene change keeps the screen dark for it (mode 3).
int32_t VideoMode(const TActionStepContext& c) {
    if (parts::AltInt(c) != 0) return parts::AltInt(c);
    // The last part has no successor: with five parts and position 4, 4 + 1 >= 5 returns 1 before
    // the index below could run past the end.
    if (c.position + 1 >= c.parts.size()) return 1;
    switch (c.parts[c.position + 1].GetInt(XmlId::ActionPartCommand)) {
    case ActionCommand::ChangeScene:
    case ActionCommand::ChangeCharacter:
    case ActionCommand::ShowScene:
    case ActionCommand::ShowCharacter:
        return 3;
    default:
        return 1;
    }
}

void PlayVideoCase(TActionStepContext& c) {
    TGameOperations* operations = TGameOperations::Get();
    if (c.skip || !operations) return;
    if (parts::Started(c)) {
        if (operations->IsVideoPlaying()) return parts::Wait(c);
        parts::SetStarted(c, false);
        return;
    }
    // Another video is still running. The part waits without setting its started flag, so a later
    // execution comes back here and then plays its own video.
    if (operations->IsVideoPlaying()) return parts::Wait(c);
    operations->PlayVideo(parts::Path(c), parts::Int(c) != 0, VideoMode(c));
    // From now on a running video counts as this part's own, and the branch above ends the part
    // once it is over.
    parts::SetStarted(c, true);
    parts::Wait(c);
}

void ChangeLanguageCase(TActionStepContext& c) {
    c.game.StoreLink(XmlId::GameStandardLanguage, parts::Link(c), false, true);
}

void QuitGameCase(TActionStepContext&) {
    PartControl().RequestQuit();
}

void ResetGameCase(TActionStepContext& c) {
    c.stop = true;
    c.run.finished = true;
    // The id and the project are taken before the reset, because the part is looked up afresh
    // afterwards. If it cannot be found, no follow-up action starts.
    const TObjectId partId = c.part.GetId();
    TQuelvarine* project = c.part.GetProject();
    PartControl().ResetGame();
    TQelObjRef part;
    if (!project || !project->GetObject(partId, part)) return;
    const TQelObjRef action = part.GetLink(XmlId::ActionPartLink);
    if (!action.IsEmpty()) StartAction(action);
}

void DeleteSavegameCase(TActionStepContext& c) {
    if (TGameOperations* operations = TGameOperations::Get())
        operations->DeleteSavegame(parts::Int(c) != 0 ? parts::AltInt(c) : kSelectedSavegame);
}

void IfSavegameExistsCase(TActionStepContext& c) {
    int32_t slot;
    switch (parts::Int(c)) {
    case 0:
        slot = kSelectedSavegame;
        break;
    case 1:
        slot = kSecondSelection;
        break;
    case 2:
        slot = kAnySavegame;
        break;
    case 3:
        slot = parts::AltInt(c);
        break;
    // An unknown test value does not skip the branch, whereas missing game operations count as no
    // savegame.
    default:
        return;
    }
    TGameOperations* operations = TGameOperations::Get();
    if (!operations || !operations->SavegameExists(slot)) SkipBranch(c);
}

// The run is marked finished while it is saved, so that the savegame leaves it out unless
// (with continuation) parts remain after this one.
void SaveFromRun(TActionStepContext& c, int32_t slot, bool continuation, bool bookmark) {
    TGameOperations* operations = TGameOperations::Get();
    const auto save = [&] {
        if (!operations) return;
        if (bookmark)
            operations->SaveBookmark(slot);
        else
            operations->SaveGame(slot);
    };
    const TQelObjRef keep = c.run; // the save may drop the last other handle
    if (!continuation) {
        c.run.finished = true;
        save();
        return;
    }
    // The saved index points behind this part: at index 2 of five parts, 3 is saved and the live
    // run then gets 2 back. At index 4, 5 >= 5 marks the run finished, as nothing is left to
    // resume.
    const int32_t index = c.run.GetInt(XmlId::ActionActionPartIndex);
    c.run.SetInt(XmlId::ActionActionPartIndex, index + 1, parts::kQuiet);
    if (index + 1 >= static_cast<int32_t>(c.parts.size())) c.run.finished = true;
    save();
    c.run.SetInt(XmlId::ActionActionPartIndex, index, parts::kQuiet);
}

void LoadAndEnd(TActionStepContext& c, int32_t slot, bool valid, bool bookmark) {
    // The run ends even when the slot is invalid and nothing is loaded. The flags are set before
    // the load call, and the context is not touched after it.
    c.stop = true;
    c.run.finished = true;
    if (!valid) return;
    // The game operations know which savegame a menu has selected.
    TGameOperations* operations = TGameOperations::Get();
    if (bookmark)
        PartControl().LoadBookmark(slot);
    else if (operations)
        operations->LoadSavegame(slot);
    else
        PartControl().LoadSavegame(slot);
}

void LoadSaveBookmarkCase(TActionStepContext& c) {
    const int32_t slot = parts::AltInt(c);
    const bool valid = slot >= 0 && slot < kBookmarkSlots;
    if (parts::Int(c) == 0) return LoadAndEnd(c, slot, valid, true);
    if (!valid) return;
    SaveFromRun(c, slot, parts::AltInt2(c) != 0, true);
    // Takes back the mark that SaveFromRun may have set, so the live run goes on after a bookmark.
    c.run.finished = false;
}

// Unlike a bookmark, a save without continuation ends the run.
void LoadSaveGameCase(TActionStepContext& c) {
    if (parts::Int(c) == 0) return LoadAndEnd(c, kSelectedSavegame, true, false);
    SaveFromRun(c, kSelectedSavegame, parts::AltInt(c) != 0, false);
    // With continuation this still applies when the save was the last part.
    if (c.run.finished) c.stop = true;
}

void ScrollSavegamesCase(TActionStepContext& c) {
    if (TGameOperations* operations = TGameOperations::Get()) operations->ScrollSavegames(parts::Int(c) != 0);
}

const TPartCase kGameCases[] = {
    {ActionCommand::StartDialog, StartDialogCase},
    {ActionCommand::StopDialog, StopDialogCase},
    {ActionCommand::PlayVideo, PlayVideoCase},
    {ActionCommand::ChangeLanguage, ChangeLanguageCase},
    {ActionCommand::QuitGame, QuitGameCase},
    {ActionCommand::ResetGame, ResetGameCase},
    {ActionCommand::DeleteSavegame, DeleteSavegameCase},
    {ActionCommand::IfSavegameExists, IfSavegameExistsCase},
    {ActionCommand::LoadSaveBookmark, LoadSaveBookmarkCase},
    {ActionCommand::LoadSaveGame, LoadSaveGameCase},
    {ActionCommand::ScrollSavegames, ScrollSavegamesCase},
};

} // namespace

void RegisterGameParts(bool install) {
    RegisterParts(kGameCases, install);
}
