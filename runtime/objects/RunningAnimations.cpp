// RunningAnimations: the list of running animations and its operations.
#include "runtime/objects/RunningAnimations.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/TAnimationServices.h"
#include "runtime/objects/THAnimation.h"

namespace {

// Owns the runs of all animations and takes them from start or preload through the frame pass to
// deletion. The flags for active and preloaded live in each run's state object, while this list
// decides how long the run itself exists. Removal has two steps: a run is marked as removed, and
// Purge deletes it once deferDepth is back at 0. UpdateAnimations steps the active runs, starts
// the end action and calls the stopped handler of those that finish, then purges. Lookups by data
// object go through Find, which passes over instances and marked runs.
std::vector<std::unique_ptr<TGAnimation>> runningAnimations;
wxString startedHandler, stoppedHandler;
// Above 0 while a frame pass or a handler call may hold pointers into the list.
int32_t deferDepth = 0;

constexpr int32_t kAnimationQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kAnimationNotify = TQuelvarineObject::kNotifyIfDifferent;

wxString NameOf(const TGAnimation& a) {
    return wxString(a.animation.GetName());
}

// Deletes the runs marked as removed, once no pass or handler holds pointers into the list.
void Purge(bool finishedToo) {
    // The marks stay set when this returns early, so a later Purge at depth 0 collects them. A
    // RemoveAnimation called from a handler during UpdateAnimations ends here, for example, and
    // the Purge after that pass deletes the run.
    if (deferDepth > 0) return;
    std::vector<std::unique_ptr<TGAnimation>> gone;
    size_t kept = 0;
    for (std::unique_ptr<TGAnimation>& a : runningAnimations) {
        // With finishedToo, runs that became inactive go as well, but a preloaded one stays
        // because StartAnimation can show it again.
        if (a->removed || (finishedToo && !a->IsActive() && !a->IsPreloaded()))
            gone.push_back(std::move(a));
        else
            runningAnimations[kept++] = std::move(a);
    }
    // Survivors were moved to the front in order: of A, B and C with B marked, C lands in slot 1
    // and kept is 2. The slots behind hold only moved-from pointers. While nothing has been
    // dropped yet, an element is moved onto itself, which unique_ptr allows.
    runningAnimations.resize(kept);
    // The list is consistent before the runs go, whatever their owners do on removal.
    ++deferDepth;
    // The removed events go out while the runs still exist, and the raised depth keeps a Purge
    // started by a receiver from touching the list. The destructors in clear() then find no owners
    // left.
    for (std::unique_ptr<TGAnimation>& a : gone) a->DetachOwners();
    --deferDepth;
    gone.clear();
}

// Holds off deletion for the length of a scope; scopes nest by counting. The destructor only
// lowers the count and does not purge, so a function that wants the marked runs gone calls Purge
// after the scope has closed. Copying is barred because a copy would lower the count twice.
struct Deferral {
    Deferral() { ++deferDepth; }
    ~Deferral() { --deferDepth; }
    Deferral(const Deferral&) = delete;
    Deferral& operator=(const Deferral&) = delete;
};

// Compares id and table together. A run that has finished but is not yet purged is still found, so
// callers have to check IsActive themselves.
TGAnimation* Find(const TQelObjRef& data) {
    const TObjectId& id = data.GetId();
    for (const std::unique_ptr<TGAnimation>& a : runningAnimations) {
        if (a->instance || a->removed) continue;
        const TObjectId& other = a->animation.GetId();
        if (other.id == id.id && other.table == id.table) return a.get();
    }
    return nullptr;
}

bool HasFrames(TGAnimation& a) {
    return a.GetFrameCount() > 0 || a.HasModelAnimation() || a.HasBonesAnimation();
}

// Button and outfit frames load last; others in frame order.
void QueueFrames(TGAnimation& a, bool last) {
    const TQelObjRef parent = a.animation.GetParent();
    const bool lastOrder =
        last || (parent.IsSet() && (parent.GetId().table == TableId::Outfits || parent.GetId().table == TableId::Buttons));
    a.QueueFramesForLoading(lastOrder);
}

// A new run over a new state object; null (logged) when it has nothing to show.
std::unique_ptr<TGAnimation> Create(const TQelObjRef& data, bool listening) {
    TQuelvarine* project = data.GetProject();
    if (!project) return nullptr;
    const TQelObjRef state = project->CreateActiveObject(TableId::ActiveAnimations, data);
    // Only a preload passes false and gets the plain TGAnimation; started, instantiated and loaded
    // runs are THAnimation objects.
    std::unique_ptr<TGAnimation> a = listening ? std::make_unique<THAnimation>(state, data)
                                               : std::make_unique<TGAnimation>(state, data);
    // LoadAnimations follows this link from the saved state object back to the animation data.
    state.StoreLink(XmlId::AnimationSavedObject, data, false, false);
    if (HasFrames(*a)) return a;
    TraceAnimations(LOG_WARNING, u"Animation has no frames: \"%s\" (Id: %d)", wxString(data.GetName()),
                    data.GetId().id);
    return nullptr;
}

void Logged(const char16_t* format, const TGAnimation& a) {
    TraceAnimations(LOG_INFO, format, NameOf(a), a.state.GetId().id, a.animation.GetId().id);
}

} // namespace

TGAnimation* StartAnimation(const TQelObjRef& data, int32_t owner, bool opposite, float size, int32_t startFrame) {
    if (data.IsEmpty()) return nullptr;
    TGAnimation* found = Find(data);
    if (!found) {
        std::unique_ptr<TGAnimation> created = Create(data, true);
        if (!created) return nullptr;
        TGAnimation* a = created.get();
        // Listed before Start, which calls the started handler, so script code can already find
        // the run by its data object. Growth of the vector moves the pointers, not the runs, so
        // the raw pointer is unaffected by it.
        runningAnimations.push_back(std::move(created));
        a->Start(opposite, size);
        QueueFrames(*a, false);
        // A startFrame of -1 fails the range check in SetFrame, which then only makes the first
        // step.
        a->SetFrame(startFrame);
        Logged(u"Animation added: \"%s\" (active id: %d, data id: %d)", *a);
        a->AddOwner(owner);
        return a;
    }
    // An inactive run that was not preloaded has finished and waits for Purge, so it cannot be
    // taken up again. A preloaded inactive one is started anew. In the remaining cases the run
    // plays on, and opposite, size and startFrame have no effect.
    if (!found->IsPreloaded()) {
        if (!found->IsActive()) return nullptr;
        Logged(u"Animation is already running: \"%s\" (active id: %d, data id: %d)", *found);
    } else if (!found->IsActive()) {
        Logged(u"Showing preloaded animation: \"%s\" (active id: %d, data id: %d)", *found);
        found->Start(opposite, size);
        found->SetFrame(startFrame);
    } else {
        Logged(u"Preloaded animation is already running: \"%s\" (active id: %d, data id: %d)", *found);
    }
    // An owner already in the list, or -1, changes nothing here.
    found->AddOwner(owner);
    return found;
}

TGAnimation* InstantiateAnimation(const TQelObjRef& data, bool opposite, float size) {
    if (data.IsEmpty()) return nullptr;
    std::unique_ptr<TGAnimation> created = Create(data, true);
    if (!created) return nullptr;
    TGAnimation* a = created.get();
    // Set before the run is listed and started, so a lookup made by the started handler already
    // skips it. As HideAnimation cannot find it either, the returned pointer is the way to end
    // this one run.
    a->instance = true;
    runningAnimations.push_back(std::move(created));
    a->Start(opposite, size);
    QueueFrames(*a, true);
    a->StepFrame(false);
    Logged(u"Animation added: \"%s\" (active id: %d, data id: %d)", *a);
    return a;
}

void PreloadAnimation(const TQelObjRef& data) {
    if (data.IsEmpty()) return;
    if (TGAnimation* found = Find(data)) {
        TraceAnimations(LOG_INFO, u"Already existing animation preloaded: \"%s\" (Id: %d)",
                        wxString(data.GetName()), data.GetId().id);
        // A run that is playing goes on undisturbed; the flag only makes it stay in the list when
        // it ends.
        found->state.SetBool(XmlId::AnimationPreloaded, true, kAnimationQuiet);
        return;
    }
    TraceAnimations(LOG_INFO, u"Animation preloaded: \"%s\" (id: %d)", wxString(data.GetName()),
                    data.GetId().id);
    std::unique_ptr<TGAnimation> created = Create(data, false);
    if (!created) return;
    // Start is not called, so no started handler runs. Inactive keeps the run out of the frame
    // pass, and preloaded keeps Purge(true) from dropping it.
    created->state.SetBool(XmlId::AnimationPreloaded, true, kAnimationQuiet);
    created->state.SetBool(XmlId::AnimationActive, false, kAnimationQuiet);
    QueueFrames(*created, true);
    runningAnimations.push_back(std::move(created));
}

void UnloadAnimation(const TQelObjRef& data) {
    TGAnimation* found = Find(data);
    if (!found) {
        TraceAnimations(LOG_INFO,
                        u"Animation could not be unloaded because it is not preloaded: \"%s\" (id: %d)",
                        wxString(data.GetName()), data.GetId().id);
        return;
    }
    if (!found->IsPreloaded()) return;
    TraceAnimations(LOG_INFO, u"Animation unloaded: \"%s\" (id: %d)", wxString(data.GetName()),
                    data.GetId().id);
    // Unlike RemoveAnimation this calls no stopped handler; owners still get their removed event
    // from Purge.
    found->removed = true;
    Purge(false);
}

void HideAnimation(const TQelObjRef& data) {
    if (TGAnimation* found = Find(data)) {
        RemoveAnimation(*found);
        return;
    }
    TraceAnimations(LOG_INFO, u"Cannot hide animation \"%s\" (Id: %d) because it is not running.",
                    wxString(data.GetName()), data.GetId().id);
}

void RemoveAnimation(TGAnimation& a) {
    if (a.removed) return;
    {
        // The inner block ends this deferral before the Purge below, which would otherwise see a
        // depth above 0 and delete nothing.
        Deferral deferral;
        // Made inactive before the handler runs, so a script asking about this animation is told
        // that it no longer plays.
        a.state.SetBool(XmlId::AnimationActive, false, kAnimationQuiet);
        CallAnimationStoppedHandler(a);
        if (a.removed) return; // the handler removed it already
        if (a.IsPreloaded()) {
            TraceAnimations(LOG_INFO, u"Preloaded animation hidden: \"%s\" (Id: %d)", NameOf(a),
                            a.animation.GetId().id);
            // The run stays listed without owners, ready for StartAnimation to show it again.
            a.DetachOwners();
            return;
        }
        Logged(u"Animation removed: \"%s\" (active id: %d, data id: %d)", a);
        a.DetachOwners();
        a.removed = true;
    }
    Purge(false);
}

void AttachEntityToAnimations(uint32_t entity) {
    const TQelObjRef entityObject(GetEntityDataObject(entity));
    Deferral deferral;
    // Goes by index because receivers of the added event may start runs, and a growing vector
    // invalidates iterators.
    for (size_t i = 0; i < runningAnimations.size(); ++i) {
        TGAnimation& a = *runningAnimations[i];
        if (a.removed || !a.IsActive() || a.GetOwnerObject() != entityObject) continue;
        const std::vector<int32_t>& owners = a.GetOwners();
        // An entity that is already an owner gets no second event.
        if (std::find(owners.begin(), owners.end(), int32_t(entity)) != owners.end()) continue;
        a.AddOwner(int32_t(entity));
        SendAnimationAdded(entity, a);
    }
}

void UpdateAnimations(int32_t deltaMs) {
    {
        Deferral deferral;
        // The length is read again for every element: handlers and frame actions may add runs.
        for (size_t i = 0; i < runningAnimations.size(); ++i) {
            // The raw pointer outlives a reallocation of the list, which a reference to the
            // vector's element would not. The deferral keeps the run itself from being purged
            // during its own step.
            TGAnimation* a = runningAnimations[i].get();
            if (a->removed || a->stopped || a->IsPaused() || !a->IsActive()) continue;
            a->AddElapsed(static_cast<float>(deltaMs));
            a->StepFrame(false);
            // Only a run that became inactive and is not marked for deletion goes on to the end
            // action and the stopped handler.
            if (a->IsActive() || a->removed) continue;
            // A preloaded run survives the Purge below and so must lose its owners here; for the
            // others Purge does it.
            if (a->IsPreloaded()) a->DetachOwners();
            const TQelObjRef action = a->animation.GetLink(XmlId::AnimationAction);
            // The end action belongs to a run that ends in the frame pass; RemoveAnimation does
            // not start it.
            if (!action.IsEmpty()) StartAction(action);
            CallAnimationStoppedHandler(*a);
        }
    }
    // A finished run goes in the frame in which it ended.
    Purge(true);
}

bool IsAnimationActive(const TQelObjRef& data) {
    const TGAnimation* found = Find(data);
    return found && found->IsActive();
}

TGAnimation* FindRunningAnimation(const TQelObjRef& data) {
    return Find(data);
}

bool IsAnimationRunning(const TGAnimation* animation) {
    // Compares addresses without dereferencing the argument, so a pointer to a deleted run may be
    // passed. It can match wrongly only if a new run has been given the same address.
    for (const std::unique_ptr<TGAnimation>& a : runningAnimations)
        if (a.get() == animation) return !a->removed;
    return false;
}

void StopAnimationsForMenu() {
    TraceAnimations(LOG_INFO, u"The following animations are stopped because changing from scene to a menu:");
    for (const std::unique_ptr<TGAnimation>& a : runningAnimations) {
        const TQelObjRef scene = a->animation.GetParent().GetParent();
        // Only animations two levels below a menu scene play on. Those whose grandparent is
        // another kind of object, or that have none, are stopped too.
        if (scene.IsSet() && scene.GetId().table == TableId::Scenes && scene.GetBool(XmlId::SceneIsMenu)) continue;
        // Separate from the active flag: UpdateAnimations skips the run without ending it, so it
        // adds no elapsed time and later goes on from where it was.
        a->stopped = true;
        Logged(u"\"%s\" (active id: %d, data id: %d)", *a);
    }
    TraceAnimations(LOG_INFO, u"---end of stopped animations---");
}

void ContinueAnimationsAfterMenu() {
    TraceAnimations(LOG_INFO,
                    u"The following animations are continued because changing from menu to a scene:");
    for (const std::unique_ptr<TGAnimation>& a : runningAnimations) {
        if (!a->stopped) continue;
        a->stopped = false;
        Logged(u"\"%s\" (active id: %d, data id: %d)", *a);
    }
    TraceAnimations(LOG_INFO, u"---end of continued animations---");
}

void LoadAnimations(const TQelObjRef& anyProjectObject) {
    // Inside a pass or handler call the old runs are only marked here and stay listed beside the
    // loaded ones until a later Purge.
    DeleteAllAnimations();
    TQuelvarine* project = anyProjectObject.GetProject();
    if (!project) return;
    std::vector<TQelObjRef> states;
    project->GetObjects(TableId::ActiveAnimations, states, false);
    for (const TQelObjRef& state : states) {
        const TQelObjRef data = state.GetLink(XmlId::AnimationSavedObject);
        // A savegame may link a state object to anything; only an animation can run.
        if (data.IsEmpty() || data.GetId().table != TableId::Animations) {
            TraceAnimations(
                LOG_INFO,
                u"Failed to load animation: \"%s\" (active id: %d). Could not find original animation.",
                wxString(state.GetName()), state.GetId().id);
            continue;
        }
        const int32_t index = state.GetInt(XmlId::AnimationCurrentSpriteIndex);
        auto a = std::make_unique<THAnimation>(state, data);
        // The time that PrepareAnimationsForSave stored, put back so the run resumes partway
        // through its frame.
        a->AddElapsed(static_cast<float>(state.GetInt(XmlId::AnimationCalledTime)));
        // A stored -1 becomes frame 0. An index out of range, such as 12 with 10 frames or -5,
        // becomes -1, so no picture is looked up with it. An index within range stays.
        if (index == -1)
            state.SetInt(XmlId::AnimationCurrentSpriteIndex, 0, kAnimationNotify);
        else if (index < -1 || index >= a->GetFrameCount())
            state.SetInt(XmlId::AnimationCurrentSpriteIndex, -1, kAnimationQuiet);
        a->UpdateCurrentPicture();
        const TQelObjRef owner = a->GetOwnerObject();
        if (owner.IsSet() && owner.GetId().table == TableId::Cursors)
            state.SetBool(XmlId::AnimationActive, false, kAnimationQuiet);
        // Loaded runs are queued but not started, so the started handler is not called for them
        // again.
        QueueFrames(*a, false);
        Logged(u"Animation loaded: \"%s\" (active id: %d, data id: %d)", *a);
        runningAnimations.push_back(std::move(a));
    }
}

void PrepareAnimationsForSave() {
    for (const std::unique_ptr<TGAnimation>& a : runningAnimations) {
        // Preloaded runs are kept even while hidden, others only while active and started by the
        // user.
        const bool kept = a->IsPreloaded() || (a->IsActive() && a->state.GetBool(XmlId::AnimationStartedByUser));
        if (kept) a->state.SetInt(XmlId::AnimationCalledTime, a->GetElapsed(), kAnimationQuiet);
        // Written for every run in both directions, so a run whose situation changed since the
        // last save gets the mark that fits now.
        a->state.SetTemporary(!kept);
    }
}

void DeleteAllAnimations() {
    for (const std::unique_ptr<TGAnimation>& a : runningAnimations)
        a->removed = true;
    Purge(false);
}

const std::vector<std::unique_ptr<TGAnimation>>& GetRunningAnimations() {
    return runningAnimations;
}

void SetAnimationStartedHandler(const wxString& function) {
    startedHandler = function;
}
void SetAnimationStoppedHandler(const wxString& function) {
    stoppedHandler = function;
}
const wxString& GetAnimationStartedHandler() {
    return startedHandler;
}
const wxString& GetAnimationStoppedHandler() {
    return stoppedHandler;
}

void CallAnimationStoppedHandler(TGAnimation& a) {
    TAnimationServices* services = TAnimationServices::Get();
    if (!services || stoppedHandler.empty()) return;
    // The script may remove this very run. The deferral keeps it alive for the callers, which read
    // it again after the handler returns.
    Deferral deferral;
    services->CallHandler(stoppedHandler, "AnimationStoppedHook", a.state);
}
