// The running-animation listings and lookups.
#include "runtime/objects/AnimationListings.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "graphics/render/GraphicsInterface.h"
#include "runtime/objects/ColourOrder.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Finds animations and reports on them from two sources: the list of running animations, and the
// links of characters, outfits and scene objects, which are searched whether or not anything runs.
// A search without a result gives null or an empty reference, and the first match in order wins.
// The three lookups of running animations skip entries marked removed, while the count, the
// listings and the memory total include them. Text goes to the end of the caller's vector, with
// DescribeAnimation writing the block for one animation. An empty name matches nothing.
bool NameIs(const TQelObjRef& object, const wxString& name) {
    return !name.empty() && object.IsSet() && object.GetName().ToWxString() == name;
}

TQelObjRef FindNamedLink(const TQelObjRef& owner, int32_t field, const wxString& name) {
    std::vector<TQelObjRef> links;
    owner.GetLinks(field, 0, links);
    for (const TQelObjRef& link : links)
        if (NameIs(link, name)) return link;
    return TQelObjRef();
}

int64_t AnimationMemory(const TGAnimation& animation) {
    int64_t bytes = 0;
    // The first index without a picture ends the loop, so no frame count is needed and an
    // animation without frames gives 0.
    for (int32_t i = 0; const AnimationPicture* picture = animation.GetFramePicture(i); ++i)
        bytes += picture->GetMemorySize();
    return bytes;
}

wxString MemoryText(int64_t bytes) {
    // The limits are decimal but the divisors binary, and fractions are cut: 9999 gives "9999
    // bytes", 10000 gives "9 KB" and 10000000 gives "9 MB".
    if (bytes <= 9999) return wxString::Format(u"%d bytes", int32_t(bytes));
    if (bytes <= 9999999) return wxString::Format(u"%d KB", int32_t(bytes / 1024));
    return wxString::Format(u"%d MB", int32_t(bytes / 1048576));
}

const char16_t* OutfitKind(int32_t field) {
    switch (field) {
    case XmlId::OutfitWalkAnimations:
        return u"walk animation";
    case XmlId::OutfitTalkAnimations:
        return u"talk animation";
    case XmlId::OutfitCharacterAnimations:
        return u"character animation";
    case XmlId::OutfitRandomAnimations:
        return u"random animation";
    case XmlId::OutfitStandingAnimations:
        return u"standing animation";
    default:
        return u"undefined outfit animation";
    }
}

wxString AnimationKind(const TQelObjRef& data) {
    const TQelObjRef owner = data.GetParent();
    if (owner.IsEmpty()) return u"unknown";
    // The kind follows from the table of the object that owns the animation, since the animation's
    // own data is not asked.
    switch (owner.GetId().table) {
    case TableId::Objects:
        return owner.GetBool(XmlId::ObjectIsItem) ? u"item animation" : u"object animation";
    case TableId::Outfits:
        // The owning outfit is the same for all its kinds; only the field that links the animation
        // tells a walk from a talk animation.
        return OutfitKind(data.GetParentField());
    case TableId::Cursors:
        return u"cursor animation";
    case TableId::Buttons:
        return u"button animation";
    default:
        return u"unknown";
    }
}

const char16_t* TrueFalse(bool value) {
    return value ? u"true" : u"false";
}

constexpr int32_t kPreviewSide = 256;

// The frame a preview shows: the current one of an active run, else the first when asked for.
TAnimationFramePicture* PreviewFrame(const TGAnimation& animation, bool firstFrameWhenInactive) {
    // An active run whose current index yields no TAnimationFramePicture falls through to the
    // first-frame choice below.
    if (animation.IsActive())
        if (auto* current = dynamic_cast<TAnimationFramePicture*>(
                animation.GetFramePicture(animation.GetCurrentSpriteIndex())))
            return current;
    return firstFrameWhenInactive ? dynamic_cast<TAnimationFramePicture*>(animation.GetFramePicture(0))
                                  : nullptr;
}

} // namespace

TGAnimation* FindAnimationByState(const TQelObjRef& state) {
    if (state.IsEmpty()) return nullptr;
    // States are compared by id, so a different reference to the same object also matches. The
    // returned animation stays owned by the running list.
    for (const auto& animation : GetRunningAnimations())
        if (!animation->removed && animation->state.GetId() == state.GetId()) return animation.get();
    return nullptr;
}

TQelObjRef FindAnimationStateById(int32_t id) {
    // The id is that of the data object, while the result is the state of the run. When the same
    // animation runs several times, the first run in the list is given.
    for (const auto& animation : GetRunningAnimations())
        if (!animation->removed && animation->animation.IsSet() && animation->animation.GetId().id == id)
            return animation->state;
    return TQelObjRef();
}

TQelObjRef FindAnimationStateByName(const wxString& name) {
    // The name is looked for on the state, not on the data object that FindAnimationStateById
    // compares.
    for (const auto& animation : GetRunningAnimations())
        if (!animation->removed && NameIs(animation->state, name)) return animation->state;
    return TQelObjRef();
}

int32_t GetAnimationCount() {
    // Entries marked removed count too, so this is also the upper bound for the index
    // DrawAnimationPreview accepts.
    return int32_t(GetRunningAnimations().size());
}

void CollectAnimationStates(std::vector<TQelObjRef>& states) {
    // The vector is not cleared first. The states keep the order of the running list, so in a
    // vector that was empty their places match the preview's indices.
    for (const auto& animation : GetRunningAnimations())
        states.push_back(animation->state);
}

TQelObjRef FindCharacterAnimation(const TQelObjRef& character, const wxString& name) {
    if (character.IsEmpty() || name.empty()) return TQelObjRef();
    std::vector<TQelObjRef> outfits;
    character.GetLinks(XmlId::CharacterOutfits, 0, outfits);
    // Outfits are the outer loop: a walk animation of the first outfit wins over a random
    // animation of the same name in the second.
    for (const TQelObjRef& outfit : outfits)
        for (int32_t field : {XmlId::OutfitRandomAnimations, XmlId::OutfitStandingAnimations,
                              XmlId::OutfitTalkAnimations, XmlId::OutfitWalkAnimations})
            if (TQelObjRef found = FindNamedLink(outfit, field, name); found.IsSet()) return found;
    return TQelObjRef();
}

TQelObjRef FindSceneObjectAnimation(const TQelObjRef& scene, const wxString& object, const wxString& name) {
    if (scene.IsEmpty()) return TQelObjRef();
    // Only the first object with the name is searched; a later object of the same name is not
    // tried when this one lacks the animation.
    const TQelObjRef owner = FindNamedLink(scene, XmlId::SceneObjects, object);
    return owner.IsSet() ? FindNamedLink(owner, XmlId::ObjectAnimations, name) : TQelObjRef();
}

TQelObjRef FindSceneAnimation(const TQelObjRef& scene, const wxString& name) {
    if (scene.IsEmpty()) return TQelObjRef();
    std::vector<TQelObjRef> objects;
    scene.GetLinks(XmlId::SceneObjects, 0, objects);
    // Unlike FindSceneObjectAnimation, the search goes on to the next object until one has an
    // animation of that name.
    for (const TQelObjRef& object : objects)
        if (TQelObjRef found = FindNamedLink(object, XmlId::ObjectAnimations, name); found.IsSet())
            return found;
    return TQelObjRef();
}

void DescribeAnimation(TGAnimation& animation, std::vector<wxString>& lines) {
    const TQelObjRef& state = animation.state;
    const TQelObjRef data = animation.animation;
    lines.push_back(wxString::Format(u"Animation \"%s\" (active id: %d, data id: %d)",
                                     state.GetName().ToWxString(), state.GetId().id,
                                     data.IsSet() ? data.GetId().id : -1));
    // The stored index counts from 0 and the text from 1, so index 0 of 8 frames reads "1/8". An
    // index outside the frames is reported as invalid.
    const int32_t index = state.GetInt(XmlId::AnimationCurrentSpriteIndex);
    const int32_t frames = animation.GetFrameCount();
    wxString line = index >= 0 && index < frames
                        ? wxString::Format(u"Sprite-index: %d/%d, ", index + 1, frames)
                        : wxString(u"Sprite-index: invalid, ");
    // The state's value counts as the loops left: with 5 loops in the data, 5 left reads "1/5" and
    // 2 left reads "4/5". Missing data is treated like 0, an endless loop.
    const int32_t loops = data.IsSet() ? data.GetInt(XmlId::AnimationNumberOfLoops) : 0;
    line += loops == 0
                ? wxString(u"endless loop")
                : wxString::Format(u"loop: %d/%d", loops - state.GetInt(XmlId::AnimationLoops) + 1, loops);
    lines.push_back(line);
    lines.push_back(wxString::Format(u"active: %s, stopped: %s, preloaded: %s",
                                     TrueFalse(animation.IsActive()), TrueFalse(animation.stopped),
                                     TrueFalse(animation.IsPreloaded())));
    lines.push_back(u"Animation size in graphics memory: " + MemoryText(AnimationMemory(animation)));
    lines.push_back(u"Animation type: " + (data.IsSet() ? AnimationKind(data) : wxString(u"unknown")));
    const wxPoint at = state.GetPoint(XmlId::AnimationCurrentPosition);
    lines.push_back(wxString::Format(u"%d %d", at.x, at.y));
}

void ListRunningAnimations(bool preloadedOnly, std::vector<wxString>& lines) {
    const auto& animations = GetRunningAnimations();
    if (animations.empty()) {
        lines.push_back(u"No Animations Running");
        return;
    }
    lines.push_back(u"Running Animations:");
    for (const auto& animation : animations) {
        if (preloadedOnly) {
            const TQelObjRef owner =
                animation->animation.IsSet() ? animation->animation.GetParent() : TQelObjRef();
            // Cursor animations are left out of the preloaded list, but one without an owner stays
            // in. If every entry is skipped, the heading stands alone.
            if (!animation->IsPreloaded() || (owner.IsSet() && owner.GetId().table == TableId::Cursors))
                continue;
        }
        DescribeAnimation(*animation, lines);
        lines.push_back(wxString());
    }
}

void DrawAnimationPreview(GraphicsInterface& renderer, int32_t index, const wxPoint& position, uint32_t color,
                          float alpha, std::vector<wxString>& lines, bool firstFrameWhenInactive) {
    const auto& animations = GetRunningAnimations();
    // The index is a place in the running list and not an id, so it can mean another animation
    // once the list has changed.
    if (index < 0 || index >= int32_t(animations.size())) {
        lines.push_back(u"Invalid Animation");
        return;
    }
    TGAnimation& animation = *animations[size_t(index)];
    // The rectangle reaches one pixel beyond the preview area on each side: for position (10, 10)
    // it starts at (9, 9) and is 258 wide. It comes before the picture, which is drawn over it,
    // and appears even when no frame is found.
    renderer.DrawRect(TRect(position.x - 1, position.y - 1, kPreviewSide + 2, kPreviewSide + 2),
                      RgbToRedLow(color), alpha);
    if (TAnimationFramePicture* frame = PreviewFrame(animation, firstFrameWhenInactive)) {
        TPictureIO& picture = frame->picture;
        // Each side is limited on its own, so proportions can change: a 600 by 100 picture is
        // drawn as 256 by 100. Smaller pictures keep their size.
        picture.DrawStretched(TRect(position.x, position.y, std::min(picture.GetWidth(), kPreviewSide),
                                    std::min(picture.GetHeight(), kPreviewSide)),
                              alpha, 0xFFFFFF);
    }
    DescribeAnimation(animation, lines);
}

int64_t GetAnimationsGraphicsMemory() {
    int64_t bytes = 0;
    // Each run adds all its frames, without a check whether two runs use the same picture.
    for (const auto& animation : GetRunningAnimations())
        bytes += AnimationMemory(*animation);
    return bytes;
}
