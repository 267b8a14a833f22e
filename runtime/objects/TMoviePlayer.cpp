// TMoviePlayer: the installed movie services.
#include "runtime/objects/TMoviePlayer.h"

namespace {
// Keeps the one services pointer for the whole program, null until Install sets it, never owned.
TMovieServices* installedMovieServices = nullptr;
}

void TMovieServices::Install(TMovieServices* services) {
    installedMovieServices = services;
}

TMovieServices* TMovieServices::Get() {
    return installedMovieServices;
}
