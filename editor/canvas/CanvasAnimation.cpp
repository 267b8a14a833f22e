// A canvas tool's playing animation and the pictures it draws.
#include "editor/canvas/CanvasAnimation.h"

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TEditableAnimation.h"
#include "graphics/pictures/TPictureIO.h"

CanvasAnimation::CanvasAnimation(const TQelObjRef& animationObject, bool start) {
    // With no game open the state stays unset, and the animation below is built over that unset
    // reference.
    if (TQuelvarineGame* game = GetEditorGame())
        state = game->CreateActiveObject(TableId::ActiveAnimations, animationObject);
    animation = std::make_unique<TEditableAnimation>(state, animationObject);
    animation->LoadFrames();
    if (start) animation->Start(false, 100.0f);
}

CanvasAnimation::~CanvasAnimation() {
    // Torn down in reverse order of making: the drawables come from the frames' sprites, and the
    // animation was built over the state object, which therefore leaves the game last.
    drawables.clear();
    animation.reset();
    if (TQuelvarineGame* game = GetEditorGame(); game && state.IsSet()) game->RemoveObject(state);
}

TPictureIO* CanvasAnimation::Drawable(AnimationPicture* frame) {
    if (!frame) return nullptr;
    // A frame not seen before gets an empty slot here, which the next line fills through the
    // reference.
    std::unique_ptr<TPictureIO>& picture = drawables[frame];
    if (!picture) picture = std::make_unique<TPictureIO>(frame->GetSprite(), false);
    return picture.get();
}

TPictureIO* CanvasAnimation::ShownPicture(bool* first) {
    if (first) *first = false;
    if (AnimationPicture* current = animation->GetCurrentPicture()) return Drawable(current);
    if (animation->IsInactive()) return nullptr;
    // Set before frame 0 is fetched, so first can be true even if the result is null.
    if (first) *first = true;
    return Drawable(animation->GetFramePicture(0));
}
