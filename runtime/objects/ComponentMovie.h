// ComponentMovie: starting the movie of an owner's movie component on its entity.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "runtime/objects/ComponentReading.h"

// Nothing without a movie file, movie services or with videos switched off; otherwise the
// player opens with the game's subtitle and language settings and becomes the entity's RMovie.
void StartComponentMovie(uint32_t entity, const TQelObjRef& owner, TMovieSettings& movie);
