// The fuzz step of the sprite's script text: what reads is written and must read back the same.
#include "tests/files/fuzz/FuzzSpriteTextInput.h"

#include <cstdlib>
#include <string>

#include "files/TSprite.h"

void FuzzSpriteTextInput(const uint8_t* data, size_t size) {
    TSprite sprite(u"before.png");
    if (!sprite.FromLuaString(Utf8ToWxString(std::string(reinterpret_cast<const char*>(data), size)))) return;
    TSprite again;
    if (!again.FromLuaString(sprite.ToLuaString()) || again.GetPosition() != sprite.GetPosition() ||
        again.GetPause() != sprite.GetPause())
        std::abort();
}
