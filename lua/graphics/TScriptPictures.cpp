// TScriptPictures: the installed picture functions and the sprite-cache keys of a sprite.
#include "lua/graphics/TScriptPictures.h"

#include "files/TSprite.h"

namespace {

TScriptPictures::Functions installedPictures;

} // namespace

void TScriptPictures::Install(const Functions& functions) {
    installedPictures = functions;
}

bool TScriptPictures::FindSpritePicture(const TSprite& sprite, TScriptPictureInfo& info) {
    if (installedPictures.findCached) {
        // The cache keys of the picture at frame 0, scale 1, with and without blending.
        const wxString key = wxString::Format(u"%s_%d_%.2f", sprite.GetPath(), 0, 1.0);
        if (installedPictures.findCached(key + u"_0", info) ||
            installedPictures.findCached(key + u"_1", info))
            return true;
    }
    return installedPictures.loadTemporary && installedPictures.loadTemporary(sprite, info);
}
