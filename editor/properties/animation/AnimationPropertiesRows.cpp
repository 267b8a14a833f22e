// The rows of the animation properties page by kind of animation and by its holder.
#include "editor/properties/animation/AnimationPropertiesRows.h"

#include <initializer_list>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TAnimationRef.h"
#include "editor/properties/animation/FrameCommandGroup.h"

namespace {
using AnimationPropertiesRowsRow = AnimationPropertyRow;

// An unset parent counts as belonging to no table, so an animation without a holder gets none of
// the outfit rows.
bool ParentIs(const TQelObjRef& parent, int32_t table) { return parent.IsSet() && parent.GetId().table == table; }

// The parent's field that holds the animation is the one it was created in.
bool HeldIn(const TQelObjRef& animation, std::initializer_list<int32_t> fields) {
    // An outfit keeps its animations in several fields, so the parent's table alone cannot tell a
    // turn animation from a walk animation.
    const int32_t held = animation.GetParentField();
    for (int32_t field : fields)
        if (held == field) return true;
    return false;
}
} // namespace

bool IsSkeletalAnimation(const TQelObjRef& animation) { return TAnimationRef(animation).UsesBonesModel(); }

// Skeletal is tested first and wins, which keeps the kinds exclusive: an animation is skeletal, a
// model or, failing both, made of pictures.
bool IsModelAnimation(const TQelObjRef& animation) {
    return !IsSkeletalAnimation(animation) && TAnimationRef(animation).HasOutfitModel();
}

// Each row gets two independent answers: a mirror, for example, still shows its replay rows but
// has them disabled. A picture animation held in an outfit's walk animations shows the pause and
// mirror rows, but not the loop, move or end direction rows.
AnimationPropertiesRows GetAnimationPropertiesRows(const TQelObjRef& animation) {
    AnimationPropertiesRows rows;
    // Without an animation the count is -1, which keeps it apart from 0, the stored value for
    // endless.
    rows.loops = animation.IsSet() ? animation.GetInt(XmlId::AnimationNumberOfLoops) : -1;
    rows.infiniteChecked = rows.loops == 0;
    const TQelObjRef parent = animation.GetParent();
    const bool mirrored = animation.GetLink(XmlId::AnimationMirror).IsSet();
    const bool skeletal = IsSkeletalAnimation(animation);
    const bool model = IsModelAnimation(animation);
    const bool pictures = !skeletal && !model;
    const bool outfit = ParentIs(parent, TableId::Outfits);
    const bool turn = outfit && HeldIn(animation, {XmlId::OutfitTurnAnimations});
    // Animations held in these fields get neither the loop count nor the endless row; turn
    // animations of an outfit lose both as well.
    const bool looped = HeldIn(animation, {XmlId::OutfitWalkAnimations, XmlId::OutfitStandingAnimations,
                                           XmlId::OutfitTalkAnimations, XmlId::CursorActiveAnimation,
                                           XmlId::CursorInactiveAnimation});
    // The row's enum value is the index into both arrays, so they must have room for every row
    // that is set here.
    const auto set = [&rows](AnimationPropertiesRowsRow row, bool enabled, bool shown) {
        rows.enabled[size_t(row)] = enabled;
        rows.shown[size_t(row)] = shown;
    };
    set(AnimationPropertiesRowsRow::ModelFile, skeletal, skeletal);
    set(AnimationPropertiesRowsRow::ModelName, skeletal, skeletal);
    set(AnimationPropertiesRowsRow::ModelAnimIndex, model, model);
    set(AnimationPropertiesRowsRow::ModelSpeed, model, model);
    set(AnimationPropertiesRowsRow::Pause, !mirrored && pictures, pictures);
    set(AnimationPropertiesRowsRow::Loops, rows.loops != 0 && !mirrored, !looped && !turn);
    set(AnimationPropertiesRowsRow::Infinite, CanToggleEndlessLoops(animation), !looped && !turn);
    set(AnimationPropertiesRowsRow::ReplayNormal, !mirrored, true);
    set(AnimationPropertiesRowsRow::ReplayReverse, !mirrored, true);
    set(AnimationPropertiesRowsRow::ReplayRandom, !mirrored && !skeletal, true);
    set(AnimationPropertiesRowsRow::ReplayPendulum, !mirrored && !skeletal, true);
    set(AnimationPropertiesRowsRow::RandomPause, !mirrored && pictures, pictures);
    set(AnimationPropertiesRowsRow::IndividualPause, !mirrored && pictures, pictures);
    set(AnimationPropertiesRowsRow::Move, !mirrored && pictures, pictures && !outfit);
    set(AnimationPropertiesRowsRow::Action, !mirrored, true);
    set(AnimationPropertiesRowsRow::Mirror, true, outfit && !model);
    set(AnimationPropertiesRowsRow::MirrorCopied, true, outfit && !model);
    set(AnimationPropertiesRowsRow::Direction, true, outfit && !model);
    set(AnimationPropertiesRowsRow::EndDirection, true, turn);
    return rows;
}

// The loop count itself plays no part. An endless animation has its count row disabled, but this
// row stays enabled, so endless can be switched off again.
bool CanToggleEndlessLoops(const TQelObjRef& animation) {
    return animation.IsSet() && !animation.IsEmpty() && !animation.GetLink(XmlId::AnimationMirror).IsSet();
}

// Endless is stored as 0 loops. Switching it off writes 1, as the count from before is not kept: 5
// loops made endless and back end up as 1.
void WriteEndlessLoops(const TQelObjRef& animation, bool endless) {
    if (!animation.IsSet()) return;
    FrameCommandGroup().Run(
        wxString::Format(u"setValue(VAnimationNumberOfLoops,%d,'%s')", endless ? 0 : 1, ObjectIdText(animation)));
}
