// The rows of the animation properties page by kind of animation and by its holder.
#include "editor/properties/animation/AnimationPropertiesRows.h"

#include <initializer_list>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TAnimationRef.h"
#include "editor/properties/animation/FrameCommandGroup.h"

namespace {
using Row = AnimationPropertyRow;

bool ParentIs(const TQelObjRef& parent, int32_t table) { return parent.IsSet() && parent.GetId().table == table; }

// The parent's field that holds the animation is the one it was created in.
bool HeldIn(const TQelObjRef& animation, std::initializer_list<int32_t> fields) {
    const int32_t held = animation.GetParentField();
    for (int32_t field : fields)
        if (held == field) return true;
    return false;
}
} // namespace

bool IsSkeletalAnimation(const TQelObjRef& animation) { return TAnimationRef(animation).UsesBonesModel(); }

bool IsModelAnimation(const TQelObjRef& animation) {
    return !IsSkeletalAnimation(animation) && TAnimationRef(animation).HasOutfitModel();
}

AnimationPropertiesRows GetAnimationPropertiesRows(const TQelObjRef& animation) {
    AnimationPropertiesRows rows;
    rows.loops = animation.IsSet() ? animation.GetInt(XmlId::AnimationNumberOfLoops) : -1;
    rows.infiniteChecked = rows.loops == 0;
    const TQelObjRef parent = animation.GetParent();
    const bool mirrored = animation.GetLink(XmlId::AnimationMirror).IsSet();
    const bool skeletal = IsSkeletalAnimation(animation);
    const bool model = IsModelAnimation(animation);
    const bool pictures = !skeletal && !model;
    const bool outfit = ParentIs(parent, TableId::Outfits);
    const bool turn = outfit && HeldIn(animation, {XmlId::OutfitTurnAnimations});
    const bool looped = HeldIn(animation, {XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations,
                                           XmlId::OutfitTalkAnimations, XmlId::CursorActiveAnimation,
                                           XmlId::CursorInactiveAnimation});
    const auto set = [&rows](Row row, bool enabled, bool shown) {
        rows.enabled[size_t(row)] = enabled;
        rows.shown[size_t(row)] = shown;
    };
    set(Row::ModelFile, skeletal, skeletal);
    set(Row::ModelName, skeletal, skeletal);
    set(Row::ModelAnimIndex, model, model);
    set(Row::ModelSpeed, model, model);
    set(Row::Pause, !mirrored && pictures, pictures);
    set(Row::Loops, rows.loops != 0 && !mirrored, !looped && !turn);
    set(Row::Infinite, CanToggleEndlessLoops(animation), !looped && !turn);
    set(Row::ReplayNormal, !mirrored, true);
    set(Row::ReplayReverse, !mirrored, true);
    set(Row::ReplayRandom, !mirrored && !skeletal, true);
    set(Row::ReplayPendulum, !mirrored && !skeletal, true);
    set(Row::RandomPause, !mirrored && pictures, pictures);
    set(Row::IndividualPause, !mirrored && pictures, pictures);
    set(Row::Move, !mirrored && pictures, pictures && !outfit);
    set(Row::Action, !mirrored, true);
    set(Row::Mirror, true, outfit && !model);
    set(Row::MirrorCopied, true, outfit && !model);
    set(Row::Direction, true, outfit && !model);
    set(Row::EndDirection, true, turn);
    return rows;
}

bool CanToggleEndlessLoops(const TQelObjRef& animation) {
    return animation.IsSet() && !animation.IsEmpty() && !animation.GetLink(XmlId::AnimationMirror).IsSet();
}

void WriteEndlessLoops(const TQelObjRef& animation, bool endless) {
    if (!animation.IsSet()) return;
    FrameCommandGroup().Run(
        wxString::Format(u"setValue(VAnimationNumberOfLoops,%d,'%s')", endless ? 0 : 1, ObjectIdText(animation)));
}
