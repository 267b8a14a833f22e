// The Orvex Picture class (oq_Picture): a picture loaded by Graphics.LoadFromFile that draws
// with its own pose and shader (an id of the scripts' compiled shaders), with a plane matrix,
// or as one textured quad under a space matrix through the renderer's sprite shader. Its size,
// position, scale, rotation, rotation centre and shader are properties.
#pragma once

#include <cstdint>

#include "graphics/pictures/TPictureIO.h"
#include "player/script/ScriptSprites.h"

struct GameNatives;
struct ScriptString;

struct oq_Picture {
    void* const* table;
    uint64_t references;
    TPictureIO picture;
    SpritePose pose;
};

// A new picture (one reference) decoded from the file; null when it cannot be loaded.
oq_Picture* LoadOrvexPicture(const ScriptString* file);

// The Picture members.
void FillOrvexPictureNatives(GameNatives& natives);
