// TPictureAnimationMedia: frame pictures.
#include "runtime/objects/TPictureAnimationMedia.h"

#include "runtime/objects/TAnimationFramePicture.h"

std::unique_ptr<AnimationPicture> TPictureAnimationMedia::CreatePicture(const TSprite& sprite, bool keepPixels) {
    return std::make_unique<TAnimationFramePicture>(sprite, keepPixels);
}

ModelAnimation* TPictureAnimationMedia::CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&,
                                                             int32_t) {
    return nullptr;
}
