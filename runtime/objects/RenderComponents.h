// The render components of runtime entities: world transform, parallax, scene scroll, colour
// and brightness, alpha fades, and what an entity draws.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Matrix3.h"

class TGAnimation;
class TPictureIO;

// World transform for drawing and hit-testing; identity at creation.
struct RTransform {
    Matrix3 transform;
    Matrix3 inverse;
    int32_t reserved = 0;
};

// Parallax factors applied to the parent's translation.
struct RScrollFactor {
    float x = 1, y = 1;
};

struct RSceneScroll {
    float scrollX = 0, scrollY = 0; // the scene point at the top left of the screen
    int32_t viewWidth = 0, viewHeight = 0;
    int32_t areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    int32_t backgroundWidth = 0, backgroundHeight = 0;
    bool scrollOnEdges = false;
};

// Channels 0 to 1.
struct RColor {
    float red = 1, green = 1, blue = 1, alpha = 1;
};

// Multiplies red, green and blue when drawing.
struct RBrightness {
    float factor = 1;
};

struct RToDestAlpha {
    float startAlpha = 0, endAlpha = 0;
    int32_t duration = 0, elapsed = 0; // milliseconds
};

// The integer field of the data object that mirrors the alpha in percent.
struct RAlphaField {
    uint32_t fieldId = 0;
};

struct RSprite {
    TPictureIO* picture = nullptr;
};

struct RAnimation {
    TGAnimation* animation = nullptr;
};

// Further animations drawn after the current one; the list is the runtime object's.
struct RAnimations {
    std::vector<TGAnimation*>* animations = nullptr;
};

// The behaviour list of a button or character, whose Render the render pass calls while the
// entity has RObjBehRender; the list is the runtime object's.
struct RBehaviours {
    const std::vector<void*>* behaviours = nullptr;
};

// A position and size forced onto the current animation; size -1 keeps the size.
struct ROverridePos {
    int32_t x = 0, y = 0;
    float size = -1;
};

struct RSnoop {
    float alpha = 1;
    int32_t x = 0, y = 0;
    TGAnimation* animation = nullptr;
};

class TParticles;
class TMoviePlayer;

// The movie an entity shows, at (x, y) before its transform; the player is owned: the destroy
// hook releases its finish callbacks, closes and deletes it.
struct RMovie {
    TMoviePlayer* player = nullptr;
    float x = 0, y = 0, scale = 1;
};

// The particle system and its sub-systems, owned: the destroy hook deletes them.
struct RParticles {
    TParticles* system = nullptr;
    std::vector<TParticles*> subSystems;
};

// Installs the destroy hooks of the owning render components (once per registry).
void InstallRenderComponentHooks();
