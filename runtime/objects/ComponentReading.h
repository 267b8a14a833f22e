// Reading an owner's component list when its entity is built: transforms, texts, particle
// systems, shaders, script behaviours, movie settings, physics bodies with their fixtures and
// tiled maps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class TShader;
struct TObjectFixtureRecord;

// The movie of a movie component; the loop is off until a component is read.
struct TMovieSettings {
    wxString file;
    wxPoint offset{0, 0};
    float scale = 1;
    bool additive = false;
    bool loop = false;
    TQelObjRef audioBus;
};

// The fields a transform component writes; the defaults are a scene object's.
struct TTransformFields {
    int32_t offset, rotationCenter, rotation, scale, scaleX, scaleY;
};
extern const TTransformFields kObjectTransformFields;

// A text component's settings, for owners that show their text again later.
struct TTextSettings {
    TQelObjRef text, font;
    int32_t alignment = 0;
    wxPoint offset{0, 0};
    bool followsOwner = false;
};

// The owner's side: its data object, entity, and what the components leave with it.
struct TComponentOwner {
    TQelObjRef object;
    uint32_t entity;
    std::unique_ptr<TShader>& shader; // the first shader component's program
    std::vector<void*>& behaviours;   // one script reference each
    TMovieSettings* movie = nullptr;  // null: the owner shows no movies
    const TTransformFields* transform = &kObjectTransformFields;
    TTextSettings* text = nullptr; // null: the text is shown and not kept
    bool subParticles = true;      // a container's sub-systems are made too
    // Null: the owner takes no body, fixture or map components.
    std::vector<TObjectFixtureRecord>* fixtures = nullptr;
};

// Returns whether a movie component was read; one with an empty file ends the reading.
bool ReadComponents(TComponentOwner& owner, int32_t listField);
