// The movie settings shared by all players.
#include "audio/movie/MovieSettings.h"

MovieSettings& GlobalMovieSettings() {
    static MovieSettings settings;
    return settings;
}
