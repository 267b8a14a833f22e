// EditorAnimationMedia: the player's models and skeletons with bare frame pictures.
#include "editor/objects/EditorAnimationMedia.h"

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/models/TModelRegistry.h"

namespace {

// One instance made at first use. Its address also serves to recognise whether the editor's media
// are the installed ones.
EditorAnimationMedia& InstalledMedia() {
    static EditorAnimationMedia media;
    return media;
}

} // namespace

// The flag is ignored: the picture is a bare one either way.
std::unique_ptr<AnimationPicture> EditorAnimationMedia::CreatePicture(const TSprite& sprite, bool) {
    return CreateBareAnimationPicture(sprite);
}

ModelAnimation* EditorAnimationMedia::CreateModelAnimation(const wxString& modelName, const TQelObjRef& owner,
                                                           const TStringList& textures,
                                                           int32_t animationIndex) {
    if (!GetGraphicsSubSystem()) return nullptr;
    return TPictureAnimationMedia::CreateModelAnimation(modelName, owner, textures, animationIndex);
}

void InstallEditorAnimationMedia() {
    SetAnimationMedia(&InstalledMedia());
}

// Does nothing, and leaves the models alone, when other media or none are installed. The media are
// taken out before the models are destroyed, so that no animation can ask them for a new model in
// between.
void UninstallEditorAnimationMedia() {
    if (GetAnimationMedia() != &InstalledMedia()) return;
    SetAnimationMedia(nullptr);
    TModelRegistry::DestroyAll();
}

void ReleaseUnusedModels() {
    TModelRegistry::Get()->ReleaseUnused();
}
