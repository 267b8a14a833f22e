// AnimationMedia: the installed services and the bare frame picture.
#include "data/game/AnimationMedia.h"

namespace {

// Keeps the installed services as a pointer it never deletes, so the installer must keep them
// alive or set null first.
AnimationMedia* installedMedia = nullptr;

// Holds its own sprite, so GetSprite's reference lasts as long as the picture; loading and
// releasing have nothing to do.
class BarePicture : public AnimationPicture {
public:
    explicit BarePicture(const TSprite& value) : sprite(value) {}
    const TSprite& GetSprite() const override { return sprite; }
    bool EnsureLoaded() override { return true; }
    void ReleaseTexture() override {}
    void QueueForLoading(int32_t) override {}

private:
    TSprite sprite;
};

} // namespace

AnimationMedia* GetAnimationMedia() {
    return installedMedia;
}
void SetAnimationMedia(AnimationMedia* media) {
    installedMedia = media;
}

std::unique_ptr<AnimationPicture> CreateBareAnimationPicture(const TSprite& sprite) {
    return std::make_unique<BarePicture>(sprite);
}
