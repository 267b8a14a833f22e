// Drawing the frame editor's canvas.
#include "editor/properties/animation/AnimationCanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/canvas/CanvasSettings.h"
#include "editor/canvas/IPaintBox.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationModelMedia.h"
#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelRegistry.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "lua/PolygonGeometry.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr float kOnionAlpha = 0.5f;
constexpr float kWalkOnionAlpha = 0.6f;
constexpr int32_t kMarkLength = 15;
constexpr int32_t kSkeletonFramesPerSecond = 30;
// The model faces the viewer.
constexpr int32_t kModelAngle = -90;
constexpr int32_t kReplayReverse = 1;

// The initialisers run for each new Colours, and painting constructs its own, so no colour is
// carried over from an earlier paint.
struct Colours {
    uint32_t active1 = ReadCanvasColor(u"General/ActiveColor1", 0xFFFFFF);
    uint32_t active2 = ReadCanvasColor(u"General/ActiveColor2", 0x000000);
    uint32_t inactive1 = ReadCanvasColor(u"General/InactiveColor1", 0x808080);
    uint32_t inactive2 = ReadCanvasColor(u"General/InactiveColor2", 0x000000);
    uint32_t point = ReadCanvasColor(u"General/PointColor", 0x0000FF);
};

void Line(IPaintBox& box, float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    box.DrawLine(FloatPoint{x1, y1}, FloatPoint{x2, y2}, c1, c2);
}

// A filled square of the size, centred on the point.
void Square(IPaintBox& box, float x, float y, int32_t size, uint32_t colour) {
    // The centre is cut to whole pixels first: size 4 at 10.7 starts at 8.
    box.FillRect(TRect(int32_t(x) - size / 2, int32_t(y) - size / 2, size, size), colour, 1.0f);
}

// The size is the drawn picture's: a bare frame's sprite may not know its own.
void PositionMarks(IPaintBox& box, int32_t width, int32_t height, const wxPoint& at) {
    const float x = float(at.x), y = float(at.y);
    const float r = x + float(width), b = y + float(height);
    const float m = float(kMarkLength);
    // Two strokes run right and down from the top left corner, two run left and up from the bottom
    // right one.
    Line(box, x, y, x + m, y, kBlack, kWhite);
    Line(box, x, y, x, y + m, kBlack, kWhite);
    Line(box, r, b, r - m, b, kBlack, kWhite);
    Line(box, r, b, r, b - m, kBlack, kWhite);
}

void CentreCross(IPaintBox& box, float x, float y, const AnimationCanvasView& view, const Colours& colours) {
    Line(box, 0, y, float(view.pageWidth), y, colours.active1, colours.active2);
    Line(box, x, 0, x, float(view.pageHeight), colours.active1, colours.active2);
}
} // namespace

AnimationCanvasPainter::AnimationCanvasPainter() = default;
// Clear has to run before the map is destroyed: the load queue may still hold raw pointers to
// these pictures, and the map alone would delete them without cancelling.
AnimationCanvasPainter::~AnimationCanvasPainter() { Clear(); }

// Ownership leaves the map first, then the queue is told to cancel. Pictures still in the vector
// afterwards belong to this method and are deleted here; without a queue that is all of them.
void AnimationCanvasPainter::Clear() {
    std::vector<TPictureIO*> pictures;
    for (auto& [frame, picture] : drawables)
        pictures.push_back(picture.release());
    drawables.clear();
    // Pictures a preloader thread is reading become the queue's, deleted once read.
    if (TPictureLoadQueue* queue = GetPictureLoadQueue()) queue->CancelMany(pictures);
    for (TPictureIO* picture : pictures)
        delete picture;
}

// Gathers the frames' pictures that are neither queued nor loaded yet, so that the preloader can
// read them before they are drawn. Drawable creates the missing ones on the way. Without a worker
// thread nothing is queued, as no thread would read it.
void AnimationCanvasPainter::Prepare(TEditableAnimation& animation) {
    std::vector<TPictureIO*> ahead;
    for (int32_t i = 0; i < animation.GetFrameCount(); ++i)
        if (TPictureIO* picture = Drawable(animation.GetFramePicture(i));
            picture && picture->GetPreloadState() == 0 && !picture->GetSpriteHandle())
            ahead.push_back(picture);
    TPictureLoadQueue* queue = GetPictureLoadQueue();
    if (queue && !queue->GetThreads().empty() && !ahead.empty()) queue->AddMany(std::move(ahead));
}

bool AnimationCanvasPainter::EnsureAllDrawable(TEditableAnimation& animation) {
    bool all = true;
    for (int32_t i = 0; i < animation.GetFrameCount(); ++i) {
        TPictureIO* picture = Drawable(animation.GetFramePicture(i));
        // The flag stands last in the condition on purpose: put first, it would stop the loading
        // of later pictures after one failure. A frame without a picture also makes the result
        // false.
        all = picture && picture->EnsureLoaded(0) && all;
    }
    return all;
}

// The picture stays owned by the map; the pointer is good until Clear runs or the frame's sprite
// names another file. The map is keyed by the frame's address, which is why the path has to be
// compared as well.
TPictureIO* AnimationCanvasPainter::Drawable(const AnimationPicture* frame) {
    if (!frame) return nullptr;
    std::unique_ptr<TPictureIO>& picture = drawables[frame];
    // A frame made where a deleted one was finds that one's picture: another file is read anew.
    if (picture && picture->GetPathRef() != frame->GetSprite().GetPathRef()) {
        // Same order as in Clear: released, cancelled, and deleted only if the queue has left it
        // in the vector.
        std::vector<TPictureIO*> stale{picture.release()};
        if (TPictureLoadQueue* queue = GetPictureLoadQueue()) queue->CancelMany(stale);
        for (TPictureIO* old : stale)
            delete old;
    }
    if (!picture) picture = std::make_unique<TPictureIO>(frame->GetSprite(), false);
    return picture.get();
}

void AnimationCanvasPainter::DrawFrame(IPaintBox& box, const AnimationPicture* frame, float x, float y, float alpha) {
    TPictureIO* picture = Drawable(frame);
    if (!picture) return;
    Matrix3 transform;
    box.GetTransform(transform);
    box.DrawPicture(transform, *picture, FloatPoint{x, y}, kWhite, alpha, nullptr);
}

// Draws from back to front: the model, skeleton or current frame, then the walk cycle or the onion
// frame, the corner marks and the centre cross. The media come first also because RenderModel can
// exchange the animation's model and move its frame, and the figures for the timeline are read
// from both at the end.
AnimationCanvasResult AnimationCanvasPainter::Paint(IPaintBox& box, TEditableAnimation& animation,
                                                    const AnimationCanvasView& view) {
    AnimationCanvasResult result;
    const TQelObjRef object = animation.GetAnimationObject();
    const bool mirrorLink = object.GetLink(XmlId::AnimationMirror).IsSet();
    const Colours colours;
    AnimationPicture* frame = nullptr;
    TPictureIO* modelPicture = nullptr;
    if (animation.HasModelAnimation()) {
        modelPicture = RenderModel(animation, view);
        // Runs whether or not a picture came back, since RenderModel may have turned the clip off
        // by then.
        if (view.reapplyClip) view.reapplyClip();
    } else if (animation.HasBonesAnimation()) {
        DrawBones(box, animation, view);
    } else {
        animation.StepFrame(false);
        frame = animation.GetCurrentPicture();
    }

    // A model's frames have no pictures to lay out along a walk: it stands at its place there too.
    if (modelPicture) {
        Matrix3 transform;
        box.GetTransform(transform);
        const wxPoint at = modelPicture->GetPosition();
        box.DrawPicture(transform, *modelPicture, FloatPoint{float(at.x), float(at.y)}, kWhite, 1.0f, nullptr);
        if (!view.walkCycleMode)
            PositionMarks(box, modelPicture->GetWidth(), modelPicture->GetHeight(), at);
    }
    if (view.walkCycleMode) {
        // For a model or a skeleton frame is null here, so the walk cycle draws its path and onion
        // frame but no current one.
        if (animation.GetFrameCount() > 0) DrawWalkCycle(box, animation, view, frame);
    } else if (frame) {
        result.currentPicture = frame;
        // While a frame is dragged its temporary position replaces the stored one. The corner
        // marks below use the same choice, so picture and marks move together.
        const wxPoint at = view.draggedPosition.value_or(frame->GetSprite().GetPosition());
        DrawFrame(box, frame, float(at.x), float(at.y), 1.0f);
    }

    // The onion frame is laid half transparent over the current one. In walk cycle mode
    // DrawWalkCycle draws it instead, at its place along the path.
    if (!view.walkCycleMode && !view.readOnly && view.onion) {
        if (const AnimationPicture* onion = animation.GetFramePicture(view.onionFrame)) {
            const wxPoint& at = onion->GetSprite().GetPosition();
            DrawFrame(box, onion, float(at.x), float(at.y), kOnionAlpha);
        }
    }
    if (!view.walkCycleMode && frame) {
        const TSprite& sprite = frame->GetSprite();
        const TPictureIO* picture = Drawable(frame);
        // Width and height are chosen separately: a sprite width of 0 with a loaded picture 64
        // wide gives 64, while a positive sprite size wins.
        const int32_t width = sprite.GetWidth() > 0 || !picture ? sprite.GetWidth() : picture->GetWidth();
        const int32_t height = sprite.GetHeight() > 0 || !picture ? sprite.GetHeight() : picture->GetHeight();
        PositionMarks(box, width, height, view.draggedPosition.value_or(sprite.GetPosition()));
    }
    // A skeleton is left out because DrawBones draws its own cross, moved to the skeleton's
    // origin.
    if (!view.walkCycleMode && view.showCenter && !animation.HasBonesAnimation() && !mirrorLink)
        CentreCross(box, float(view.center.x), float(view.center.y), view, colours);

    if (ModelAnimation* model = animation.GetModelAnimation()) {
        result.frameCount = model->GetTickCount();
        result.currentFrame = animation.GetModelFrame();
    } else if (AnimationSkeleton* skeleton = animation.GetSkeleton()) {
        const int32_t track = animation.GetSkeletonTrack();
        // Both ends of the track count as frames: 2 seconds give 61, numbered 0 to 60, and a track
        // time of 1.5 seconds is frame 45.
        result.frameCount = int32_t(skeleton->GetTrackDuration(track) * kSkeletonFramesPerSecond) + 1;
        result.currentFrame = int32_t(skeleton->GetTrackTime(track) * kSkeletonFramesPerSecond);
    } else {
        result.frameCount = int32_t(animation.GetFrameCount());
        result.currentFrame = animation.GetCurrentSpriteIndex();
        // Set again for all animations without model or skeleton, because in walk cycle mode the
        // branch above did not set it.
        result.currentPicture = animation.GetCurrentPicture();
    }
    return result;
}

// Brings the animation's model instance up to date, renders it at the time of the playback or of
// the timeline and returns the picture owned by its handle. Null means that there is nothing to
// draw: no media, no model, no graphics device or a model that could not be set up.
TPictureIO* AnimationCanvasPainter::RenderModel(TEditableAnimation& animation, const AnimationCanvasView& view) {
    AnimationMedia* media = GetAnimationMedia();
    if (!media) return nullptr;
    const TQelObjRef object = animation.GetAnimationObject();
    const TQelObjRef owner = object.GetParent();
    TStringList textures;
    owner.GetPathList(XmlId::OutfitModelTextures, textures);
    // The model animation index may have changed since the animation took its instance.
    ModelAnimation* model = media->CreateModelAnimation(owner.GetPath(XmlId::OutfitModel), owner, textures,
                                                        object.GetInt(XmlId::AnimationModelAnimIndex));
    ModelAnimation* held = animation.GetModelAnimation();
    // One of the two instances is released in either branch. With the same model data the new one
    // goes and the held one stays, so the animation keeps its instance; otherwise the new one,
    // which may be null, takes its place.
    if (model && held && model->GetModelData() == held->GetModelData()) {
        media->ReleaseModelAnimation(model);
        model = held;
    } else {
        media->ReleaseModelAnimation(held);
        animation.SetModelAnimation(model);
    }
    TModelAnimation* handle = GetModelHandle(model);
    TModel3D* model3d = handle ? handle->GetModel() : nullptr;
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (!model3d || !device) return nullptr;
    // The set-up may fail, so the state is asked again. A model that has just become ready starts
    // at frame 0.
    if (!model3d->IsSetUp()) {
        TModelRegistry::Get()->EnsureSetUp(handle->GetModelPath());
        if (!model3d->IsSetUp()) return nullptr;
        animation.SetModelFrame(0);
    }
    if (!model->IsCurrentAnimation()) model->MakeCurrentAnimation();
    // The canvas's clip would cut the model's own targets; it is set again before the drawing.
    device->DisableScissor();
    handle->Update(kModelAngle);
    const int32_t speed = object.GetInt(XmlId::AnimationModelAnimSpeed);
    const int32_t length = model3d->GetAnimationLengthMs(*handle, speed);
    const int64_t count = model->GetTickCount();
    int32_t key = 0;
    if (view.playing) {
        int32_t time = animation.GetElapsed();
        // Reverse replay counts down from the end: with a length of 1000 ms, an elapsed time of
        // 1300 becomes 700. The check of the length keeps the modulo from dividing by zero.
        if (object.GetInt(XmlId::AnimationReplay) == kReplayReverse && length > 0) time = length - time % length;
        handle->Render(time, speed, &key);
        // The timeline counts the model's ticks; the render reports only the key it reached.
        animation.SetModelFrame(length > 0 ? int32_t(int64_t(time % length) * count / length) : 0);
    } else {
        const int64_t frame = animation.GetModelFrame();
        // The reverse of the calculation above: frame 15 of 60 in 2000 ms renders at 500 ms. A
        // model without ticks renders at 0.
        handle->Render(count > 0 ? int32_t(int64_t(length) * frame / count) : 0, speed, &key);
    }
    return handle->GetPicture();
}

// Needs an animation with bones, which Paint checks. Placement and time must be set before
// DrawTrack, which draws the track as it then stands.
void AnimationCanvasPainter::DrawBones(IPaintBox& box, TEditableAnimation& animation, const AnimationCanvasView& view) {
    AnimationSkeleton* skeleton = animation.GetSkeleton();
    const int32_t track = animation.GetSkeletonTrack();
    const float ox = float(box.GetCanvasWidth() / 2);
    // The origin lies in the middle of the width and a sixth of the height above the bottom edge:
    // at y 500 on a canvas 600 high.
    const float oy = float(box.GetCanvasHeight() - box.GetCanvasHeight() / 6);
    skeleton->PlaceTrack(track, ox, oy, view.readOnly ? -1.0f : 1.0f, 1.0f);
    // When stopped, the timeline frame gives the time, 45 being 1.5 seconds, the inverse of the
    // frame that Paint reports. A negative time is raised to 0.
    const float seconds = view.playing ? animation.GetSkeletonTime()
                                       : float(view.timelineFrame) / float(kSkeletonFramesPerSecond);
    skeleton->SetTrackTime(track, std::max(seconds, 0.0f), false);
    Matrix3 transform;
    box.GetTransform(transform);
    skeleton->DrawTrack(track, transform, 1, 1, 1, 1);
    const TQelObjRef object = animation.GetAnimationObject();
    if (!view.walkCycleMode && view.showCenter && !object.GetLink(XmlId::AnimationMirror).IsSet()) {
        const Colours colours;
        // The centre is stored relative to the skeleton's origin, so the origin is added here.
        CentreCross(box, float(view.center.x) + ox, float(view.center.y) + oy, view, colours);
    }
}

// Lays the frames out along a line from the centre in the walking direction. The first pass adds
// up distances to place the onion and the current frame, the second draws the path over them with
// the same step function. With slide on, a step follows from speed and pause; otherwise it comes
// from the stored list.
void AnimationCanvasPainter::DrawWalkCycle(IPaintBox& box, TEditableAnimation& animation,
                                           const AnimationCanvasView& view, const AnimationPicture* current) {
    const TQelObjRef object = animation.GetAnimationObject();
    const TQelObjRef parent = object.GetParent();
    const int32_t n = animation.GetFrameCount();
    if (n <= 0) return;
    TFloatList steps;
    object.GetFloatList(XmlId::AnimationWalkSteps, steps);
    const float speed = float(parent.GetInt(XmlId::OutfitCharacterSpeed));
    const bool slide = parent.GetBool(XmlId::OutfitSlideWalkAnimation);
    // A list that is too short is filled with zeros and stored, so 3 steps for 5 frames gain two
    // zeros. This makes painting write to the object, but once: afterwards the list is long
    // enough.
    if (!slide && int32_t(steps.size()) < n) {
        steps.resize(size_t(n), 0.0f);
        object.SetFloatList(XmlId::AnimationWalkSteps, steps, TQuelvarineObject::kStoreAndNotify);
    }
    const double angle = double(object.GetInt(XmlId::AnimationDirection)) * 3.141592653589793 / 180.0;
    // The sine is negated because y grows downwards on the canvas: 90 degrees gives a dy of -1,
    // which is up.
    const float dx = float(std::cos(angle)), dy = float(-std::sin(angle));
    const float cx = float(view.center.x), cy = float(view.center.y);
    // The second point of the line lies 1000 units away because points hold whole numbers. At 45
    // degrees that is about 707 each way, where a step of one unit would lose the direction in the
    // truncation.
    const wxPoint projected = ProjectPointOnLine(
        view.center, wxPoint(int32_t(cx + 1000 * dx), int32_t(cy + 1000 * dy)), view.cursor);
    const int32_t c = animation.GetCurrentSpriteIndex();
    const bool individual = object.GetBool(XmlId::AnimationUseIndividualPause);
    const int32_t animationPause = object.GetInt(XmlId::AnimationPause);
    // Returns the distance at the end of frame i. Sliding at speed 80 for 250 ms adds 20;
    // otherwise the frame's step is added, or 0 beyond the end of the list.
    const auto next = [&](float distance, size_t i, float time) {
        return slide ? distance + time * speed / 1000.0f : distance + (i < steps.size() ? steps[i] : 0.0f);
    };
    const auto frameTime = [&](const AnimationPicture* picture) {
        return float(individual && picture ? picture->GetSprite().GetPause() : animationPause);
    };

    float distance = 0, currentDistance = 0, currentTime = 0;
    for (int32_t i = 0; i < n; ++i) {
        const AnimationPicture* picture = animation.GetFramePicture(i);
        if (!picture) continue;
        const float time = frameTime(picture);
        if (view.onion && i == view.onionFrame) {
            const wxPoint& at = picture->GetSprite().GetPosition();
            DrawFrame(box, picture, float(at.x) + distance * dx, float(at.y) + distance * dy, kWalkOnionAlpha);
        }
        // Noted before the frame's own step is added, so the frame stands where its segment
        // begins: steps of 10, 20 and 30 put frame 2 at 30.
        if (i == c) {
            currentDistance = distance;
            currentTime = time;
        }
        distance = next(distance, size_t(i), time);
    }
    // Drawn after the loop so that it lies over the onion frame whatever their order.
    if (current) {
        float along = currentDistance;
        // While playing, a sliding frame glides through its segment: speed 80, 250 ms and a
        // progress of 0.5 add 10. The limit of 1 keeps it from passing the segment's end.
        if (slide && view.playing)
            along += speed * currentTime / 1000.0f * std::min(animation.GetFrameProgress(), 1.0f);
        const wxPoint& at = current->GetSprite().GetPosition();
        DrawFrame(box, current, float(at.x) + along * dx, float(at.y) + along * dy, 1.0f);
    }

    const Colours colours;
    distance = 0;
    for (int32_t i = 0; i < n; ++i) {
        const AnimationPicture* picture = animation.GetFramePicture(i);
        // Segment i runs from distance to following: steps of 10 and 20 give 0 to 10 and 10 to 30.
        // The squares mark its end.
        const float following = next(distance, size_t(i), picture ? frameTime(picture) : 0.0f);
        const uint32_t c1 = i == c ? colours.active1 : colours.inactive1;
        const uint32_t c2 = i == c ? colours.active2 : colours.inactive2;
        const float ex = cx + following * dx, ey = cy + following * dy;
        Line(box, cx + distance * dx, cy + distance * dy, ex, ey, c1, c2);
        // The larger square comes first, so the smaller one on top leaves it visible as a border.
        Square(box, ex, ey, 4, c2);
        Square(box, ex, ey, 2, c1);
        distance = following;
    }
    // Marks the point of the path's line nearest to the cursor, drawn last so that no segment
    // covers it.
    Square(box, float(projected.x), float(projected.y), 4, colours.active2);
    Square(box, float(projected.x), float(projected.y), 2, colours.point);
}
