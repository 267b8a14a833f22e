// EditorAnimationMedia: the animation media of the editor: the player's 3D models from the model
// registry and skeletons from the skeleton cache, while frame pictures stay bare sprites, since
// every canvas of the editor makes its own drawable picture of a frame.
#pragma once

#include "runtime/objects/TPictureAnimationMedia.h"

class EditorAnimationMedia : public TPictureAnimationMedia {
public:
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool keepPixels) override;
    // None without a graphics device: a model is made on the device.
    ModelAnimation* CreateModelAnimation(const wxString& modelName, const TQelObjRef& owner,
                                         const TStringList& textures, int32_t animationIndex) override;
};

// For the animations made from now on, until uninstalled; uninstalling, once the pages are gone
// and before the graphics device goes, destroys every model.
void InstallEditorAnimationMedia();
void UninstallEditorAnimationMedia();
// Models that no animation uses any more are destroyed.
void ReleaseUnusedModels();
