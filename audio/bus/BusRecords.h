// The plain records held by the nodes of the bus and mixer trees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

namespace soundengine {

// Gains are linear factors, centres and cut-offs in Hz.
struct EqualizerSettings {
    float Mid1Gain = 1.0f;
    float Mid1Center = 500.0f;
    float Mid1Width = 200.0f;
    float Mid2Gain = 1.0f;
    float Mid2Center = 3000.0f;
    float Mid2Width = 200.0f;
    float LowGain = 1.0f;
    float LowCutoff = 200.0f;
    float HighGain = 1.0f;
    float HighCutoff = 6000.0f;
};

struct AudioSend {
    TQelObjRef target;
    float gain = 1.0f;
    float scale = 1.0f;
};

struct Automation {
    float value = 0;
    int32_t mapping = 2;
    TQelObjRef source;
    int32_t target = -1; // -1 = the owner itself, else a child position or lane
    int32_t parameter = 0;
    std::vector<float> curveValues;
    std::vector<float> curvePositions;
};

struct BlendRegion {
    int32_t child = 0;
    float start = 0;
    float length = 0;
    bool fadeIn = false;
    bool fadeOut = false;
    float fadeInFraction = 0;
    float fadeOutFraction = 0;
};

struct BlendTrack {
    float value = 0;
    float minimum = 0;
    float maximum = 1.0f;
    TQelObjRef source;
    std::vector<BlendRegion> regions;
};

struct SyncTrack {
    double start = 0;
    double length = 0;
    double offset = 0;
    int32_t lane = 0;
    int32_t child = 0;
};

struct SyncMarker {
    int32_t type = 0;
    double position = 0;
    double length = 0;
    std::string name;
    int32_t bi = 0;
    int32_t id = 0;
    int32_t target = 0;
    int32_t tempo = 0;
    int32_t beatsPerMeasure = 0;
    int32_t noteValue = 0;
    TQelObjRef condition;
    int32_t op = 0;
    int32_t constant = 0;
    float currentValue = 0;
};

} // namespace soundengine
