// Stepping the game control's tweens and delays. Script calls may add tweens and delays (they
// start next frame) or reset the game (the walk stops), so the lists are taken out of the
// members while they are walked and what was added meanwhile is appended after.
#include "runtime/control/TGameTweens.h"

#include <algorithm>
#include <cmath>

#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/NumberConversion.h"
#include "platform/wxPoint.h"
#include "runtime/control/TGameScripts.h"

namespace {

// Each frame, Update steps four lists in turn: object fields, script variables, callbacks and
// delays. Only the last three run scripts, so only they watch the generation counter and stop once
// it changes. A walked list is first swapped into a local vector, where Clear cannot reach its
// entries; the callback and delay walks therefore release their own leftovers when they stop
// early. A script reference belongs to its entry until the entry is dropped, and is then given
// back once.
constexpr int32_t kTweensQuiet = TQuelvarineObject::kQuietIfDifferent;

// Writes the tween's values; false when the object or its field type no longer fits.
bool WriteObjectTween(const TObjectTween& tween) {
    // The field's type is asked anew on each step. A false result makes UpdateObjectTweens drop
    // the tween, so one that no longer fits its field ends silently.
    if (tween.object.IsEmpty()) return false;
    switch (tween.object.GetFieldType(tween.field)) {
    case eDataInt:
        return tween.object.SetInt(tween.field, ClampToInt32(tween.a.value), kTweensQuiet);
    case eDataFloat:
        return tween.object.SetFloat(tween.field, static_cast<float>(tween.a.value), kTweensQuiet);
    // A point needs both tweens: a gives x and b gives y. The int and float cases ignore b's
    // value.
    case eDataPoint:
        return tween.object.SetPoint(
            tween.field, wxPoint(ClampToInt32(tween.a.value), ClampToInt32(tween.b.value)), kTweensQuiet);
    default:
        return false;
    }
}

// Moves entries added during a walk behind the ones kept.
template <class T> void Rejoin(std::vector<T>& kept, std::vector<T>& member) {
    // The kept entries stay in front. With kept {A, C} and B added by a script during the walk,
    // the member ends as {A, C, B}, and B is first stepped in the next frame.
    for (T& added : member) kept.push_back(std::move(added));
    member.swap(kept);
}

} // namespace

// The references are released through scripts, so a non-null scripts object has to outlive this
// one.
TGameTweens::~TGameTweens() {
    Clear();
}

void TGameTweens::AddObjectTween(const TObjectTween& tween) {
    if (tween.object.IsEmpty()) return;
    // The old tween for this field goes before the new one is added. Otherwise both would write
    // the field in each frame and the later one in the list would win.
    std::erase_if(objectTweens, [&](const TObjectTween& existing) {
        return existing.object == tween.object && existing.field == tween.field;
    });
    objectTweens.push_back(tween);
}

void TGameTweens::AddVariableTween(const TTween& tween, const wxString& name) {
    // This only reaches tweens in the member list. During a variable walk that list has been
    // swapped out, and UpdateVariableTweens removes the remaining duplicates afterwards.
    std::erase_if(variableTweens, [&](const VariableTween& existing) { return existing.name == name; });
    variableTweens.push_back({tween, name});
}

// Callback tweens have no key, so adding the same reference twice gives two entries, and each of
// them releases it.
void TGameTweens::AddCallbackTween(const TTween& tween, int32_t reference) {
    callbackTweens.push_back({tween, reference});
}

void TGameTweens::AddScriptCallbackTween(const TTween& tween, void* callback, void (*call)(void*, float),
                                         void (*release)(void*)) {
    // CallbackTween uses a non-null script pointer to tell the two kinds apart, so a null callback
    // cannot be stored. The -1 below keeps the reference path out of use for this kind.
    if (!callback) return;
    callbackTweens.push_back({tween, -1, callback, call, release});
}

void TGameTweens::AddDelay(int32_t ms, int32_t reference, const wxString& chunk) {
    delays.push_back({ms, reference, chunk});
}

std::vector<wxString> TGameTweens::VariableTweenNames() const {
    std::vector<wxString> names;
    for (const VariableTween& tween : variableTweens)
        names.push_back(tween.name);
    return names;
}

std::vector<wxString> TGameTweens::NamedDelays() const {
    std::vector<wxString> names;
    for (const Delay& delay : delays)
        if (delay.reference < 0) names.push_back(delay.chunk);
    return names;
}

// The generation comes by reference because it has to be read again after each script call; a copy
// would never show the reset. After a reset the remaining lists are left for the next frame.
void TGameTweens::Update(int32_t ms, const uint64_t& generation) {
    const uint64_t start = generation;
    UpdateObjectTweens(ms);
    UpdateVariableTweens(ms, generation);
    if (generation != start) return;
    UpdateCallbackTweens(ms, generation);
    if (generation != start) return;
    UpdateDelays(ms, generation);
}

void TGameTweens::UpdateObjectTweens(int32_t ms) {
    std::vector<TObjectTween> kept;
    for (TObjectTween& tween : objectTweens) {
        StepTween(tween.a, static_cast<float>(ms));
        StepTween(tween.b, static_cast<float>(ms));
        // The write comes before the finished test, so the final value still reaches the field in
        // the last step.
        if (!WriteObjectTween(tween)) continue;
        // Both halves must be finished, even for an int or float field that shows only the first.
        if (IsTweenFinished(tween.a) && IsTweenFinished(tween.b)) continue;
        kept.push_back(tween);
    }
    objectTweens.swap(kept);
}

void TGameTweens::UpdateVariableTweens(int32_t ms, const uint64_t& generation) {
    const uint64_t start = generation;
    std::vector<VariableTween> walking, kept;
    // The member list is empty from here on, so a script that adds a tween cannot move the entry
    // being walked.
    walking.swap(variableTweens);
    for (size_t i = 0; i < walking.size(); ++i) {
        VariableTween& entry = walking[i];
        StepTween(entry.tween, static_cast<float>(ms));
        if (scripts) scripts->SetGlobalNumber(entry.name, entry.tween.value);
        if (generation != start) return; // the reset emptied the lists
        if (!IsTweenFinished(entry.tween)) kept.push_back(entry);
    }
    // A tween added meanwhile replaces a walked one of its name.
    std::erase_if(kept, [&](const VariableTween& old) {
        return std::any_of(variableTweens.begin(), variableTweens.end(),
                           [&](const VariableTween& added) { return added.name == old.name; });
    });
    Rejoin(kept, variableTweens);
}

void TGameTweens::UpdateCallbackTweens(int32_t ms, const uint64_t& generation) {
    const uint64_t start = generation;
    std::vector<CallbackTween> walking, kept;
    walking.swap(callbackTweens);
    for (size_t i = 0; i < walking.size(); ++i) {
        CallbackTween& entry = walking[i];
        StepTween(entry.tween, static_cast<float>(ms));
        const bool more = CallCallback(entry);
        if (generation != start) { // the reset released what was listed; these were being walked
            for (const CallbackTween& rest : kept) Release(rest);
            // The walk releases from i, not i + 1, because the current entry has been called but
            // not yet released.
            for (size_t j = i; j < walking.size(); ++j) Release(walking[j]);
            return;
        }
        if (more && !IsTweenFinished(entry.tween))
            kept.push_back(entry);
        else
            Release(entry);
    }
    Rejoin(kept, callbackTweens);
}

void TGameTweens::UpdateDelays(int32_t ms, const uint64_t& generation) {
    const uint64_t start = generation;
    std::vector<Delay> walking, kept;
    walking.swap(delays);
    for (size_t i = 0; i < walking.size(); ++i) {
        Delay& entry = walking[i];
        // A delay of 40 ms with frames of 16 ms goes to 24, 8 and -8, and fires in the third
        // frame. The 8 ms left over are not carried on to anything.
        entry.ms -= ms;
        if (entry.ms > 0) {
            kept.push_back(entry);
            continue;
        }
        if (scripts) scripts->CallDelayed(entry.reference, entry.chunk);
        // The release happens before the generation test, so the cleanup below starts at i + 1;
        // starting at i would release this reference twice.
        Release(entry.reference);
        if (generation != start) {
            for (size_t j = i + 1; j < walking.size(); ++j) Release(walking[j].reference);
            for (Delay& rest : kept) Release(rest.reference);
            return;
        }
    }
    Rejoin(kept, delays);
}

void TGameTweens::Release(int32_t reference) {
    if (scripts && reference >= 0) scripts->ReleaseReference(reference);
}

// A function object is released by its own function and needs no scripts object. A plain reference
// goes the other way, where a negative one is skipped.
void TGameTweens::Release(const CallbackTween& entry) {
    if (entry.script)
        entry.release(entry.script);
    else
        Release(entry.reference);
}

// A function object gives no answer, so its tween goes on until it is finished. Without a scripts
// object the result is false and the caller drops the entry.
bool TGameTweens::CallCallback(const CallbackTween& entry) {
    if (entry.script) {
        entry.call(entry.script, static_cast<float>(entry.tween.value));
        return true;
    }
    return scripts && scripts->CallTweenCallback(entry.reference, entry.tween.value);
}

void TGameTweens::Clear() {
    // References are released while the entries still exist; clearing the vectors alone would
    // leave them held in the script state.
    for (const CallbackTween& entry : callbackTweens) Release(entry);
    for (const Delay& entry : delays) Release(entry.reference);
    objectTweens.clear();
    variableTweens.clear();
    callbackTweens.clear();
    delays.clear();
}
