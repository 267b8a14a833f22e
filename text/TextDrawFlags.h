// TextDrawFlags: the process-wide switches that text drawing reads, kept by the game control
// and the player's start-up (main thread only).
#pragma once

#include <vector>

struct TextDrawFlags {
    // The game's GameActivateMultiresolution: TrueType texts wait for the native-resolution pass.
    bool multiresolution = false;
    // Set by the player once its game control exists; clear in the editor.
    bool runningGame = false;
    bool keepOnScreen = true;
    // The scripts' "textMatrix" of the "graphics" object; nine values once set.
    std::vector<float> textMatrix;
};

TextDrawFlags& GetTextDrawFlags();
