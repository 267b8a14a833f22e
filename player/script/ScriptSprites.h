// ScriptSprites: what Lua's sprite handles and Orvex's pictures share: the pose they draw with
// (scale, rotation about a centre, shader number) and the loading of their picture from a
// script's path.
#pragma once

#include <cstdint>
#include <string>

class Matrix3;
class TPictureIO;

struct SpritePose {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;        // radians
    int32_t rotationCenterX = -1; // -1: unset, counts as 0
    int32_t rotationCenterY = -1;
    int32_t shaderSet = 0;
};

// Rotation and scale about the rotation centre.
Matrix3 SpriteTransform(const SpritePose& pose);

// Decodes the picture now (its texture comes with the first draw). A leading "qelpath:" is
// dropped and the path takes the engine's separators.
bool LoadScriptSprite(TPictureIO& picture, std::string path);
