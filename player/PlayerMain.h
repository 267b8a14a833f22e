// The player's entry: start-up, the run loop once a game runs, and shutdown; the exit code.
#pragma once

int PlayerMain(int argc, const char* const* argv);
