// TMoviePlayer: the installed movie services.
#include "runtime/objects/TMoviePlayer.h"

namespace {
TMovieServices* installed = nullptr;
}

void TMovieServices::Install(TMovieServices* services) {
    installed = services;
}

TMovieServices* TMovieServices::Get() {
    return installed;
}
