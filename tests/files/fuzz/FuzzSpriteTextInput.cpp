// The fuzz step of the sprite's script text: what reads is written and must read back the same.
#include "tests/files/fuzz/FuzzSpriteTextInput.h"

#include <cstdlib>
#include <string>

#include "files/TSprite.h"

namespace {

// The path as the text form writes it: with '/' for '\\'.
std::string Slashed(const TUtf8String& path) {
    std::string bytes = path.ToStdString();
    for (char& c : bytes)
        if (c == '\\') c = '/';
    return bytes;
}

} // namespace

void FuzzSpriteTextInput(const uint8_t* data, size_t size) {
    TSprite sprite(u"before.png");
    if (!sprite.FromLuaString(Utf8ToWxString(std::string(reinterpret_cast<const char*>(data), size)))) return;
    const wxString written = sprite.ToLuaString();
    TSprite again;
    if (!again.FromLuaString(written) || again.GetPosition() != sprite.GetPosition() ||
        again.GetPause() != sprite.GetPause() ||
        again.GetPathRef().ToStdString() != Slashed(sprite.GetPathRef()) || again.ToLuaString() != written)
        std::abort();
}
