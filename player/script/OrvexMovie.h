// The Orvex Movie class (oq_Movie): Movie.Open makes a movie that owns its player, opened with
// the game's subtitle and language settings; Object.StartMovie gives a scene object's entity a
// new movie (replacing the one it shows); Object.Movie a handle on the movie that the entity shows, found anew through the entity at each call (so that it never outlives
// that player). Draw, Pause, Resume, Finish, Time, Duration, Loop, Blend, Color and Callback act
// on the player; without one they do nothing and read as empty values.
#pragma once

#include <cstdint>

struct GameNatives;
class TMoviePlayer;

// The player of a movie object; null when it has none (any more).
TMoviePlayer* OrvexMoviePlayer(const void* movie);

// Movie, Object.Movie and Object.StartMovie.
void FillOrvexMovieNatives(GameNatives& natives);
