// TScriptPictures: the installed picture functions and the sprite-cache keys of a sprite.
#include "lua/graphics/TScriptPictures.h"

#include "files/TSprite.h"

namespace {

TScriptPictures::Functions installed;

} // namespace

void TScriptPictures::Install(const Functions& functions) {
    installed = functions;
}

bool TScriptPictures::FindSpritePicture(const TSprite& sprite, TScriptPictureInfo& info) {
    if (installed.findCached) {
        // The cache keys of the picture at frame 0, scale 1, with and without blending.
        const wxString key = wxString::Format(u"%s_%d_%.2f", sprite.GetPath(), 0, 1.0);
        if (installed.findCached(key + u"_0", info) || installed.findCached(key + u"_1", info)) return true;
    }
    return installed.loadTemporary && installed.loadTemporary(sprite, info);
}
