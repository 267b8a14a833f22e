// The player's entry: command line, message log and the start-up it can do so far.
#pragma once

int PlayerMain(int argc, const char* const* argv);
