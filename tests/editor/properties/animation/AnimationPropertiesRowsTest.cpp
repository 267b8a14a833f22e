// Rows of the animation properties page by kind of animation and by its holder, and the
// "endless" check box.
#include <gtest/gtest.h>

#include "editor/properties/animation/AnimationPropertiesRows.h"
#include "tests/editor/properties/animation/FrameEditingTestGame.h"

namespace {
using Row = AnimationPropertyRow;

// One letter per row in the order of AnimationPropertyRow: 'e' shown and enabled, 's' shown
// but disabled, 'h' hidden (enabled or not).
std::string AnimationPropertiesRowsLayout(const AnimationPropertiesRows& rows) {
    std::string text;
    for (size_t i = 0; i < kAnimationPropertyRowCount; ++i)
        text += !rows.shown[i] ? 'h' : rows.enabled[i] ? 'e' : 's';
    return text;
}
} // namespace

// The rows are computed from the game objects alone, so these tests set up objects and read the
// result without opening a page.
class AnimationPropertiesRowsTest : public FrameEditingTest {};

TEST_F(AnimationPropertiesRowsTest, RowsFollowTheKindAndTheHolder) {
    // File Name Index Speed Pause Loops Infinite | Normal Reverse Random Pendulum RandomPause
    // IndividualPause Move Action | Mirror Copied Direction EndDirection
    door.SetPath(XmlId::ObjectModel, u"models\\door.spine.json", 0);
    // The list an animation is created in decides its rows: turn and walk differ just in the last
    // letter, the end direction, which a turn animation shows.
    TQelObjRef turn = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitTurnAnimations, false);
    TQelObjRef mirror = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitCharacterAnimations, false);
    // The link disables the rows for pause, loops and play mode but leaves them visible; the
    // mirror, copied and direction rows stay enabled.
    mirror.StoreLink(XmlId::AnimationMirror, walk, false, false);
    TQelObjRef endless = game.CreateObject(TableId::Animations, key, XmlId::ObjectAnimations, false);
    // Zero loops stands for endless: the loops row is shown but disabled, and the check box beside
    // it stays enabled.
    endless.SetInt(XmlId::AnimationNumberOfLoops, 0, 0);
    struct Case {
        const char* name;
        TQelObjRef animation;
        std::string layout;
    };
    const Case cases[] = {
        {"skeleton of a scene object", animation, "eehhhee" "eesshhhe" "hhhh"},
        {"walk animation of an outfit", walk, "hhhhehh" "eeeeeehe" "eeeh"},
        {"turn animation of an outfit", turn, "hhhhehh" "eeeeeehe" "eeee"},
        {"mirror in an outfit", mirror, "hhhhsss" "sssssshs" "eeeh"},
        {"endless picture animation", endless, "hhhhese" "eeeeeeee" "hhhh"},
    };
    // Each layout is 7 + 8 + 4 letters, in the grouping given above.
    for (const Case& c : cases)
        EXPECT_EQ(AnimationPropertiesRowsLayout(GetAnimationPropertiesRows(c.animation)), c.layout) << c.name;
    EXPECT_TRUE(GetAnimationPropertiesRows(endless).infiniteChecked);
    EXPECT_FALSE(GetAnimationPropertiesRows(walk).infiniteChecked);
}

// The outfit's model file makes the walk a model animation, with index and speed in place of
// mirror, direction and pause.
TEST_F(AnimationPropertiesRowsTest, OutfitModelsChooseBetweenModelAndSkeleton) {
    outfit.SetPath(XmlId::OutfitModel, u"models\\hero.glb", 0);
    EXPECT_TRUE(IsModelAnimation(walk));
    EXPECT_FALSE(IsSkeletalAnimation(walk));
    const AnimationPropertiesRows model = GetAnimationPropertiesRows(walk);
    EXPECT_TRUE(model.Shown(Row::ModelAnimIndex) && model.Enabled(Row::ModelSpeed));
    EXPECT_FALSE(model.Shown(Row::Mirror) || model.Shown(Row::Direction) || model.Shown(Row::Pause));
    // The model path is still set at this point, so a skeleton file in the list takes precedence
    // over it.
    outfit.SetPathList(XmlId::OutfitModelFiles, {TUtf8String("hero.json")}, 0);
    EXPECT_TRUE(IsSkeletalAnimation(walk));
    EXPECT_FALSE(IsModelAnimation(walk));
    // A name made of nothing but the extension does not count as a skeleton.
    door.SetPath(XmlId::ObjectModel, u"models\\.json", 0);
    EXPECT_FALSE(IsSkeletalAnimation(animation));
    door.SetPath(XmlId::ObjectModel, u"models\\door.glb", 0);
    EXPECT_FALSE(IsSkeletalAnimation(animation));
}

// Clearing the box writes 1 loop, the smallest finite number, and ticking it writes 0. Each is one
// command of its own, starting with "0 ".
TEST_F(AnimationPropertiesRowsTest, TheEndlessBoxWritesLoopsAndAnEmptyObjectReadsMinusOne) {
    animation.SetInt(XmlId::AnimationNumberOfLoops, 0, 0);
    EXPECT_FALSE(GetAnimationPropertiesRows(animation).Enabled(Row::Loops));
    const int32_t start = NextCommandPosition();
    WriteEndlessLoops(animation, false);
    EXPECT_EQ(animation.GetInt(XmlId::AnimationNumberOfLoops), 1);
    EXPECT_TRUE(GetAnimationPropertiesRows(animation).Enabled(Row::Loops));
    WriteEndlessLoops(animation, true);
    EXPECT_EQ(CommandsFrom(start),
              (std::vector<std::string>{"0 setValue(VAnimationNumberOfLoops,1," + Ref(animation) + ")",
                                        "0 setValue(VAnimationNumberOfLoops,0," + Ref(animation) + ")"}));
    animation.StoreLink(XmlId::AnimationMirror, walk, false, false);
    // A mirror cannot toggle the box.
    EXPECT_FALSE(CanToggleEndlessLoops(animation));

    const AnimationPropertiesRows empty = GetAnimationPropertiesRows(TQelObjRef());
    // A count of -1 keeps a missing object apart from an endless one, whose count is 0; so the box
    // is neither ticked nor enabled.
    EXPECT_EQ(empty.loops, -1);
    EXPECT_FALSE(empty.infiniteChecked);
    EXPECT_FALSE(empty.Enabled(Row::Infinite));
    EXPECT_FALSE(CanToggleEndlessLoops(game.GetEmptyObject()));
}
