// TScriptPictures: what the Lua sprite class asks of the picture layer (the renderer's sprite
// cache and temporary pictures). The picture layer installs its functions at start-up; until
// then no picture is found.
#pragma once

#include <cstdint>

#include "platform/TRect.h"
#include "platform/wxString.h"

class TSprite;

// The size of a picture's texture handle and its first part rectangle (the inner rectangle),
// as left, top, right and bottom.
struct TScriptPictureInfo {
    int32_t width = 0;
    int32_t height = 0;
    bool hasPart = false;
    int32_t partLeft = 0;
    int32_t partTop = 0;
    int32_t partRight = 0;
    int32_t partBottom = 0;
};

class TScriptPictures {
public:
    struct Functions {
        // The handle registered in the sprite cache under the key.
        bool (*findCached)(const wxString& key, TScriptPictureInfo& info) = nullptr;
        // Builds a temporary picture for the sprite, makes it drawable and reads its handle.
        bool (*loadTemporary)(const TSprite& sprite, TScriptPictureInfo& info) = nullptr;
    };

    static void Install(const Functions& functions);

    // The cached handle of the sprite's picture, else one loaded for this call.
    static bool FindSpritePicture(const TSprite& sprite, TScriptPictureInfo& info);
};
