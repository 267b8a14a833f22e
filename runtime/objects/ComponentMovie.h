// ComponentMovie: starting the movie of an owner's movie component on its entity.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "runtime/objects/ComponentReading.h"

class TMoviePlayer;
class TQuelvarine;

// Nothing without a movie file, movie services or with videos switched off; otherwise the
// player opens with the game's subtitle and language settings and becomes the entity's RMovie.
void StartComponentMovie(uint32_t entity, const TQelObjRef& owner, TMovieSettings& movie);
// The same without the videos switch (scripts' movies): the entity's new player, which
// replaces and closes the one it had; null without a file or movie services.
TMoviePlayer* AttachObjectMovie(uint32_t entity, const TQelObjRef& owner, TMovieSettings& movie);
// Opens the player on the file (a leading "qelpath:" dropped) with the game's subtitle and
// language settings; empty bus: the game's default movie bus.
void OpenGameMovie(TMoviePlayer& player, const TQuelvarine* project, const wxString& file,
                   const TQelObjRef& audioBus);
