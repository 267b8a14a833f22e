// Effect and effect-slot entry points of the layer.
#include "audio/al/AudioLayerTables.h"

// Edits effects in the layer's table and loads them into the slots that run them. The entry points
// hold the layer lock while they touch the tables, and setters and getters given an unknown handle
// return with nothing changed. An effect is a set of parameters; a slot keeps its own copy plus
// the state that renders the sound. A change to an effect therefore reaches a slot when
// alAuxiliaryEffectSloti loads it again.
void alGenEffects(ALsizei count, ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    for (ALsizei i = count - 1; i >= 0; --i) handles[i] = Layer().effects.Add(std::make_unique<ALeffect>());
}

void alDeleteEffects(ALsizei count, const ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    for (ALsizei i = count - 1; i >= 0; --i) Layer().effects.Erase(handles[i]);
}

void alEffecti(ALuint handle, ALenum parameter, ALint value) {
    TMutexLock lock(Layer().lock);
    ALeffect* effect = Layer().effects.Find(handle);
    if (!effect) return;
    // The type bypasses SetInt: it changes which parameters the effect has, so it goes through
    // ResetEffectKind.
    if (parameter == AL_EFFECT_TYPE)
        ResetEffectKind(*effect, value);
    else
        effect->SetInt(parameter, value);
}

void alEffectiv(ALuint handle, ALenum parameter, const ALint* values) {
    if (!values) return;
    TMutexLock lock(Layer().lock);
    if (ALeffect* effect = Layer().effects.Find(handle)) effect->SetIntVector(parameter, values);
}

void alEffectf(ALuint handle, ALenum parameter, ALfloat value) {
    TMutexLock lock(Layer().lock);
    if (ALeffect* effect = Layer().effects.Find(handle)) effect->SetFloat(parameter, value);
}

void alEffectfv(ALuint handle, ALenum parameter, const ALfloat* values) {
    if (!values) return;
    TMutexLock lock(Layer().lock);
    if (ALeffect* effect = Layer().effects.Find(handle)) effect->SetFloatVector(parameter, values);
}

void alGetEffecti(ALuint handle, ALenum parameter, ALint* value) {
    if (!value) return;
    TMutexLock lock(Layer().lock);
    const ALeffect* effect = Layer().effects.Find(handle);
    if (!effect) return;
    if (parameter == AL_EFFECT_TYPE)
        *value = effect->kind;
    else
        effect->GetInt(parameter, value);
}

void alGetEffectf(ALuint handle, ALenum parameter, ALfloat* value) {
    if (!value) return;
    TMutexLock lock(Layer().lock);
    if (const ALeffect* effect = Layer().effects.Find(handle)) effect->GetFloat(parameter, value);
}

void alGetEffectfv(ALuint handle, ALenum parameter, ALfloat* values) {
    if (!values) return;
    TMutexLock lock(Layer().lock);
    if (const ALeffect* effect = Layer().effects.Find(handle)) effect->GetFloatVector(parameter, values);
}

void alGenAuxiliaryEffectSlots(ALsizei count, ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    for (ALsizei i = count - 1; i >= 0; --i) {
        auto slot = std::make_unique<EffectSlot>();
        // Starting with a null-kind state means that slot->state points to an object before an
        // effect is loaded.
        slot->state.reset(FactoryForKind(AL_EFFECT_NULL).CreateState());
        handles[i] = Layer().slots.Add(std::move(slot));
    }
}

void alDeleteAuxiliaryEffectSlots(ALsizei count, const ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    for (ALsizei i = count - 1; i >= 0; --i) Layer().slots.Erase(handles[i]);
}

void alAuxiliaryEffectSloti(ALuint handle, ALenum parameter, ALint effectHandle) {
    if (parameter != AL_EFFECTSLOT_EFFECT) return;
    TMutexLock lock(Layer().lock);
    EffectSlot* slot = Layer().slots.Find(handle);
    const ALeffect* effect = Layer().effects.Find(static_cast<ALuint>(effectHandle));
    if (!slot || !effect) return;
    slot->parameters = effect->props;
    // With the kind unchanged the state object is kept, so delay lines and filter history carry
    // over the new parameters.
    if (slot->kind == effect->kind) {
        slot->dirty = 1; // configured at the start of the next block
        return;
    }
    // A new kind gets a new state at once: its delay lines start empty.
    slot->state.reset(FactoryForKind(effect->kind).CreateState());
    // The order matters: Prepare gives the state its memory, and kind must be set before
    // Configure, which can read it from the slot; the reverb picks its extended path that way.
    // Plain and extended reverb are different kinds, so a switch between them also drops the old
    // tail.
    slot->state->Prepare();
    slot->kind = effect->kind;
    slot->state->Configure(*slot);
}
