// qelplayer: runs a packed game.
#include "player/PlayerMain.h"

int main(int argc, char** argv) {
    return PlayerMain(argc, argv);
}
