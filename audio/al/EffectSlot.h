// An auxiliary effect slot: the attached effect's kind and parameters, its processing state
// and the mono sum of the sends into it for the current block.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/al/ALeffectProps.h"
#include "audio/al/ALeffectState.h"
#include "audio/al/AudioLayer.h"

struct EffectSlot {
    int32_t kind = 0;
    ALeffectProps parameters{};
    float gain = 1.0f;
    int32_t sendAuto = 1;
    int32_t dirty = 0;
    std::unique_ptr<ALeffectState> state;
    float wet[kBlockFrames] = {};
};
