// AnimationCanvasPainter: what the frame editor's canvas shows of its running animation on
// each redraw - the current frame (a picture, a 3D model posed at the frame or a skeleton
// pose), the onion frame, the
// position marks, the centre cross and, in walk-cycle mode, the frames laid out along the
// walking direction - and where the timeline stands afterwards. Drawing advances a playing
// animation and changes no project data except the zero padding of missing walk steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/wxPoint.h"

class AnimationPicture;
class IPaintBox;
class TEditableAnimation;
class TPictureIO;

// What the painter reads of the editor and its timeline.
struct AnimationCanvasView {
    wxPoint center;         // the centre as shown and dragged
    wxPoint cursor;         // the last pointer position in picture coordinates
    bool walkCycleMode = false;
    bool showCenter = false;
    bool playing = false;   // the Play button is checked
    bool readOnly = false;  // the timeline shows a mirror
    bool onion = false;
    int32_t onionFrame = -1;
    int32_t timelineFrame = -1;
    int32_t pageWidth = 0, pageHeight = 0;
    std::optional<wxPoint> draggedPosition; // the current frame's sprite while it is dragged
    // Sets the canvas's clip on the device again after a model was rendered off screen.
    std::function<void()> reapplyClip;
};

// Where the timeline is to stand after the redraw.
struct AnimationCanvasResult {
    AnimationPicture* currentPicture = nullptr;
    int32_t frameCount = 0;
    int32_t currentFrame = -1;
};

class AnimationCanvasPainter {
public:
    AnimationCanvasPainter();
    ~AnimationCanvasPainter();
    AnimationCanvasPainter(const AnimationCanvasPainter&) = delete;
    AnimationCanvasPainter& operator=(const AnimationCanvasPainter&) = delete;

    AnimationCanvasResult Paint(IPaintBox& box, TEditableAnimation& animation, const AnimationCanvasView& view);
    // A drawable picture of every frame, read ahead on the picture preloader's threads when it
    // has any; each texture is made when its frame is first drawn or by EnsureAllDrawable.
    void Prepare(TEditableAnimation& animation);
    // Waits for every frame's texture; false when one could not be made.
    bool EnsureAllDrawable(TEditableAnimation& animation);
    // Forgets the drawable pictures, as when the animation is rebuilt.
    void Clear();

private:
    TPictureIO* Drawable(const AnimationPicture* frame);
    void DrawFrame(IPaintBox& box, const AnimationPicture* frame, float x, float y, float alpha);
    void DrawWalkCycle(IPaintBox& box, TEditableAnimation& animation, const AnimationCanvasView& view,
                       const AnimationPicture* current);
    void DrawBones(IPaintBox& box, TEditableAnimation& animation, const AnimationCanvasView& view);
    // Renders the model of the animation's model file and model animation index at the frame
    // (at the playing time when it plays); its picture, none without a drawable model.
    TPictureIO* RenderModel(TEditableAnimation& animation, const AnimationCanvasView& view);

    std::unordered_map<const AnimationPicture*, std::unique_ptr<TPictureIO>> drawables;
};
