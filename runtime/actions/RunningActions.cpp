// RunningActions: the running-action list and its index by source action id.
#include "runtime/actions/RunningActions.h"

#include <unordered_map>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/actions/TActionServices.h"

namespace {

std::vector<std::unique_ptr<TGAction>> runs;
std::unordered_map<int32_t, size_t> indexBySource;
void (*releaseScriptTask)(int32_t task) = nullptr;

constexpr int32_t kRunQuiet = TQuelvarineObject::kQuietIfDifferent;

template <class... Args> void Trace(int32_t level, const char16_t* format, const Args&... args) {
    if (IsActionTraceOn() && LogLevelEnabled(level)) LogPrintf(level, format, args...);
}

void TraceRunLine(const TGAction& run) {
    Trace(LOG_INFO, u"\"%s\" (active id: %d, data id: %d)", run.GetSourceAction().GetName().ToWxString(),
          run.GetId().id, run.GetSourceAction().GetId().id);
}

void RebuildIndex() {
    indexBySource.clear();
    for (size_t i = 0; i < runs.size(); ++i)
        indexBySource.emplace(runs[i]->GetSourceAction().GetId().id, i);
}

} // namespace

TGAction::TGAction(const TQelObjRef& active, const TQelObjRef& source)
    : TSAction(active), sourceAction(source) {
    SetName(source.GetName());
}

TGAction::~TGAction() {
    if (scriptTask != 0 && releaseScriptTask) releaseScriptTask(scriptTask);
}

void TGAction::SetScriptTaskRelease(void (*release)(int32_t task)) {
    releaseScriptTask = release;
}

void TGAction::ContinueAfterMenu() {
    suspended = false;
    TraceRunLine(*this);
}

TGAction* StartAction(const TQelObjRef& source) {
    if (source.IsEmpty()) {
        Trace(LOG_WARNING, u"Action not added because it is empty: \"%s\" (data id: %d)",
              source.GetName().ToWxString(), source.GetId().id);
        return nullptr;
    }
    if (source.GetBool(XmlId::ActionDisabled)) return nullptr;
    const auto found = indexBySource.find(source.GetId().id);
    if (found != indexBySource.end()) {
        Trace(LOG_INFO, u"Action not added because it is already running: \"%s\" (data id: %d)",
              source.GetName().ToWxString(), source.GetId().id);
        return runs[found->second].get();
    }
    const TQelObjRef active = source.GetProject()->CreateActiveObject(TableId::ActiveActions, source);
    if (active.IsEmpty()) return nullptr;
    Trace(LOG_INFO, u"Action added: \"%s\" (active id: %d, data id: %d)", source.GetName().ToWxString(),
          active.GetId().id, source.GetId().id);
    runs.push_back(std::make_unique<TGAction>(active, source));
    indexBySource[source.GetId().id] = runs.size() - 1;
    return runs.back().get();
}

void StopAction(const TQelObjRef& target, bool bySource) {
    for (const std::unique_ptr<TGAction>& run : runs) {
        if (run->finished) continue;
        const TQelObjRef& compared = bySource ? run->GetSourceAction() : run->GetActiveObject();
        if (compared.GetId() != target.GetId()) continue; // the table too: ids repeat across tables
        run->suspended = true;
        run->finished = true;
        Trace(LOG_INFO, u"Action stopped: \"%s\" (active id: %d, data id: %d)", run->GetName().ToWxString(),
              run->GetId().id, run->GetSourceAction().GetId().id);
        return;
    }
    Trace(LOG_INFO, u"Action was not stopped because it is not running: \"%s\" (data id: %d)",
          target.GetName().ToWxString(), target.GetId().id);
}

void UpdateActions(int32_t deltaMs, bool skip) {
    static TActionSkipState frameSkipState;
    TActionServices* services = TActionServices::Get();
    // Runs started during the pass are appended and stepped in the same pass.
    for (size_t i = 0; i < runs.size(); ++i) {
        TGAction* run = runs[i].get();
        if (services) services->BeginProfilerSection(run->GetName());
        StepAction(*run, deltaMs, skip, frameSkipState);
        if (services) services->EndProfilerSection();
    }
}

void RemoveFinishedActions() {
    std::vector<std::unique_ptr<TGAction>> removed;
    size_t kept = 0;
    for (std::unique_ptr<TGAction>& run : runs) {
        if (run->finished && !run->executing)
            removed.push_back(std::move(run));
        else
            runs[kept++] = std::move(run);
    }
    runs.resize(kept);
    if (!removed.empty() || indexBySource.size() != runs.size()) RebuildIndex();
    // The list is consistent before the active objects go, whatever their deletion notifies.
    for (std::unique_ptr<TGAction>& run : removed)
        run->DeleteObject();
}

void SuspendActionsForMenu() {
    Trace(LOG_INFO, u"The following actions are stopped because changing from scene to a menu:");
    for (const std::unique_ptr<TGAction>& run : runs) {
        if (run->finished || run->waitsForSceneChange) continue;
        run->suspended = true;
        TraceRunLine(*run);
    }
    Trace(LOG_INFO, u"---end of stopped actions---");
}

void ContinueActionsAfterMenu() {
    Trace(LOG_INFO, u"The following actions are continued because changing from menu to a scene:");
    for (const std::unique_ptr<TGAction>& run : runs)
        if (run->suspended && !run->finished) run->ContinueAfterMenu();
    Trace(LOG_INFO, u"---end of continued actions---");
}

void SkipCutsceneAction() {
    TActionServices* services = TActionServices::Get();
    if (!services) return;
    TActionSkipState state;
    state.character = services->GetCurrentCharacterObject();
    state.scene = services->GetCurrentSceneObject();
    const TQelObjRef game = services->GetGameObject();
    const TQelObjRef cutscene = game.GetLink(XmlId::GameCutsceneAction);
    TGAction* found = nullptr;
    for (const std::unique_ptr<TGAction>& run : runs)
        if (!cutscene.IsEmpty() && run->GetActiveObject() == cutscene) {
            found = run.get();
            break;
        }
    if (found) {
        StepAction(*found, 0, true, state);
        services->CompleteCharacterWalks();
        services->JumpToScrollTarget();
        for (const TQelObjRef& scene : state.musicScenes) {
            if (scene != state.scene) continue;
            // Writing the path again restarts the scene's music.
            const wxString music = scene.GetPath(XmlId::SceneBackgroundMusic);
            scene.SetPath(XmlId::SceneBackgroundMusic, wxString(), TQuelvarineObject::kStoreAndNotify);
            scene.SetPath(XmlId::SceneBackgroundMusic, music, TQuelvarineObject::kStoreAndNotify);
            break;
        }
        services->ResetInteraction();
        services->ChangeCharacter(state.character, state.scene);
        found->suspended = false;
        services->ClearPendingScene();
    }
    game.StoreEmptyLink(XmlId::GameCutsceneAction, true);
}

void PrepareActionsForSave() {
    for (const std::unique_ptr<TGAction>& run : runs) {
        if (run->finished) {
            if (!run->IsEmpty()) run->SetTemporary(true);
            continue;
        }
        if (run->suspended && run->GetBool(XmlId::ActionTimerStarted))
            run->SetInt(XmlId::ActionPauseTime, run->elapsedPause, kRunQuiet);
        run->SetTemporary(false);
    }
}

void LoadRunningActions(TQuelvarine& project) {
    for (const std::unique_ptr<TGAction>& run : runs)
        run->finished = true;
    std::vector<TQelObjRef> actives;
    project.GetObjects(TableId::ActiveActions, actives, false);
    for (const TQelObjRef& active : actives) {
        const TQelObjRef source = active.GetLink(XmlId::ActionSavedObject);
        // A savegame may link an active object to anything; only an action can run.
        if (source.IsEmpty() || source.GetId().table != TableId::Actions) {
            Trace(LOG_WARNING,
                  u"Failed to load action: \"%s\" (active id: %d). Could not find original action.",
                  active.GetName().ToWxString(), active.GetId().id);
            continue;
        }
        runs.push_back(std::make_unique<TGAction>(active, source));
        runs.back()->elapsedPause = active.GetInt(XmlId::ActionPauseTime);
        indexBySource[source.GetId().id] = runs.size() - 1;
        Trace(LOG_INFO, u"Action loaded: \"%s\" (active id: %d, data id: %d)", source.GetName().ToWxString(),
              active.GetId().id, source.GetId().id);
    }
}

void ListRunningActions(std::vector<wxString>& lines) {
    if (runs.empty()) {
        lines.push_back(u"No actions running");
        return;
    }
    lines.push_back(u"Running Actions:");
    for (const std::unique_ptr<TGAction>& run : runs) {
        lines.push_back(wxString::Format(u"Action \"%s\" (active id: %d, data id: %d)",
                                         run->GetName().ToWxString(), run->GetId().id,
                                         run->GetSourceAction().GetId().id));
        std::vector<TQelObjRef> parts;
        run->GetSourceAction().GetLinks(XmlId::ActionActionParts, 0, parts);
        const int32_t index = run->GetInt(XmlId::ActionActionPartIndex);
        const TQelObjRef part =
            index >= 0 && static_cast<size_t>(index) < parts.size() ? parts[index] : TQelObjRef();
        lines.push_back(wxString::Format(u"Current action part: \"%s\" (id: %d, nr: %d/%d)",
                                         part.GetName().ToWxString(), part.GetId().id, index + 1,
                                         static_cast<int32_t>(parts.size())));
        lines.push_back(wxString());
    }
}

void StopAllActions() {
    for (const std::unique_ptr<TGAction>& run : runs)
        run->finished = true;
}

TQelObjRef FindActiveActionById(int32_t id) {
    for (const std::unique_ptr<TGAction>& run : runs)
        if (run->GetId().id == id) return *run;
    return TQelObjRef();
}

TQelObjRef FindActiveActionByName(const TUtf8String& name) {
    for (const std::unique_ptr<TGAction>& run : runs)
        if (run->GetName() == name) return *run;
    return TQelObjRef();
}

void CollectActiveActions(std::vector<TQelObjRef>& list) {
    list.clear();
    for (const std::unique_ptr<TGAction>& run : runs)
        list.push_back(*run);
}

TGAction* FindRunningAction(const TQelObjRef& source) {
    if (!source.IsSet()) return nullptr;
    const auto found = indexBySource.find(source.GetId().id);
    return found == indexBySource.end() ? nullptr : runs[found->second].get();
}

TQelObjRef GetActiveActionOf(const TQelObjRef& source) {
    const TGAction* run = FindRunningAction(source);
    return run ? TQelObjRef(*run) : TQelObjRef();
}

bool IsActionRunning(const TQelObjRef& source) {
    return indexBySource.count(source.GetId().id) != 0;
}

const std::vector<std::unique_ptr<TGAction>>& GetRunningActions() {
    return runs;
}

void DestroyAllActions() {
    runs.clear();
    indexBySource.clear();
}

int32_t MouseEventInteractionCode(int32_t kind) {
    switch (kind) {
    case 2:
        return 3;
    case 3:
    case 4:
        return 1;
    case 5:
        return 4;
    case 8:
    case 9:
        return 2;
    case 10:
    case 11:
        return 7;
    case 12:
        return 8;
    case 13:
        return 9;
    default:
        return 0;
    }
}
