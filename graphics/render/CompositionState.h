// What the shader script commands set up for the frame's composition: user shaders, pass
// lists, the transition shader and the layer count. The renderer only reads it.
#pragma once

#include <cstdint>
#include <vector>

class TShader;

struct TCompositionPass {
    int32_t source = 0;      // 1..layer count: that layer; else target 0
    int32_t destination = 0; // 1..layer count: that layer; else the back buffer
    int32_t shader = 0;      // 1..user shaders: that shader; else the textured one
    float weight = 1.0f;
    int16_t sourceBlend = 5;
    int16_t destinationBlend = 6;
    int16_t clear = 1;
};

struct CompositionState {
    std::vector<TShader*> userShaders; // owned; destroyed with the renderer
    std::vector<std::vector<TCompositionPass>> passLists;
    int32_t transitionShader = -1; // 1-based
    int32_t layerCount = 0;
};

CompositionState& GetCompositionState();
