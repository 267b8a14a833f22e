// OutfitDirections: direction groups of an outfit's animations and which of them show anything.
#include "data/game/OutfitDirections.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/game/TAnimationRef.h"
#include "data/model/ValueOperations.h"
#include "files/TSprite.h"

int32_t ChooseDirectionIndex(const std::vector<int32_t>& dirs, int32_t direction, int32_t groupIndex) {
    const int32_t size = static_cast<int32_t>(dirs.size());
    if (size == 0) return -1;
    int32_t i = 0;
    while (i < size && dirs[i] <= direction) ++i;
    // In 64 bits: a direction from a savegame or a script may lie anywhere in the 32-bit range.
    const int64_t at = direction, first = dirs[0], last = dirs[size - 1];
    int32_t chosen;
    // Here i is the first entry above the direction. Outside the list's range the way round the
    // circle competes: with 0, 90, 180, 270 and direction 350, the last is 80 away and the first
    // 10, so 0 wins. Between two entries a tie goes down: 45 gives 0.
    if (i == 0)
        chosen = first - at < at - last + 360 ? 0 : size - 1;
    else if (i == size)
        chosen = at - last < first - at + 360 ? size - 1 : 0;
    else
        chosen = dirs[i] - at < at - dirs[i - 1] ? i : i - 1;
    // The choice may land on any entry of its group, so step back to the first one before
    // counting. With 0, 90, 90 and direction 90, chosen is 2, start 1 and length 2: group index 1
    // gives 2, while 5 or -1 falls back to 1.
    int32_t start = chosen;
    while (start > 0 && dirs[start - 1] == dirs[chosen]) --start;
    int32_t length = 0;
    while (start + length < size && dirs[start + length] == dirs[chosen]) ++length;
    return std::max(groupIndex, 0) < length ? start + std::max(groupIndex, 0) : start;
}

bool AnimationHasFrames(const TQelObjRef& animation) {
    if (animation.IsEmpty()) return false;
    const TAnimationRef directed(animation);
    // A model draws without sprites of the animation's own, so it counts before the sprite list is
    // read.
    if (directed.HasOutfitModel() || directed.UsesBonesModel()) return true;
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    return !sprites.empty();
}

namespace {

// Those of one direction keep their order: a character's group index picks among them.
void SortByDirection(std::vector<TQelObjRef>& animations) {
    std::stable_sort(animations.begin(), animations.end(), [](const TQelObjRef& a, const TQelObjRef& b) {
        return a.GetInt(XmlId::AnimationDirection) < b.GetInt(XmlId::AnimationDirection);
    });
}

} // namespace

void ArrangeDirectedAnimations(std::vector<TQelObjRef>& animations) {
    SortByDirection(animations);
    // Tested before erasing: if nothing has frames the list stays whole, because an emptied one
    // would leave ChooseDirectionIndex only -1 to return.
    if (std::none_of(animations.begin(), animations.end(), AnimationHasFrames)) return;
    std::erase_if(animations, [](const TQelObjRef& animation) { return !AnimationHasFrames(animation); });
}

bool StartsFacingNoFrames(const TQelObjRef& character) {
    const TQelObjRef outfit = character.GetLink(XmlId::CharacterCurrentOutfit);
    std::vector<TQelObjRef> standing;
    if (outfit.IsEmpty() || !outfit.GetLinks(XmlId::OutfitStandingAnimations, 1, standing) || standing.empty())
        return false;
    SortByDirection(standing);
    // Built after the sort and in step with it, so the chosen index fits both lists.
    std::vector<int32_t> directions;
    for (const TQelObjRef& animation : standing) directions.push_back(animation.GetInt(XmlId::AnimationDirection));
    const int32_t chosen = ChooseDirectionIndex(directions, character.GetInt(XmlId::CharacterDirection),
                                                character.GetInt(XmlId::CharacterAnimIndex));
    return chosen < 0 || !AnimationHasFrames(standing[size_t(chosen)]);
}
