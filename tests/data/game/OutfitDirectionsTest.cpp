// Which of an outfit's directed animations a direction takes: the lists go by direction, the
// animations nobody drew give way to the drawn ones, and a character whose starting direction has
// no frames is found.
#include "data/game/OutfitDirections.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/ValueOperations.h"
#include "files/TSprite.h"

namespace {

TEST(OutfitDirections, TheNearestGroupOfDirectionsIsChosen) {
    struct Case {
        std::vector<int32_t> directions;
        int32_t group, direction, index;
    };
    const Case cases[] = {
        {{0, 90, 180, 270}, 0, 45, 0},   {{0, 90, 180, 270}, 0, 46, 1},   {{0, 90, 180, 270}, 0, 314, 3},
        {{0, 90, 180, 270}, 0, 315, 0},  {{0, 90, 180, 270}, 0, 359, 0},  {{0, 90, 180, 270}, 0, 0, 0},
        {{0, 180, 180, 270}, 1, 170, 2}, {{0, 180, 180, 270}, 1, 200, 2}, {{0, 180, 180, 270}, 2, 170, 1},
        {{0, 180, 180, 270}, 2, 200, 1}, {{0, 180, 180, 270}, -3, 200, 1}, {{90}, 0, 0, 0},
        {{90}, 0, 270, 0},               {{90}, 0, 359, 0},               {{90, 270}, 0, 0, 1},
        {{}, 0, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDirectionIndex(c.directions, c.direction, c.group), c.index)
            << c.direction << " group " << c.group << " of " << c.directions.size();
    // Directions of a savegame or a script may lie anywhere in the 32-bit range.
    EXPECT_EQ(ChooseDirectionIndex({0, 90, 180, 270}, INT32_MIN, 0), 3);
    EXPECT_EQ(ChooseDirectionIndex({0, 90, 180, 270}, INT32_MAX, 0), 0);
}

class OutfitDirectionsTest : public ::testing::Test {
protected:
    // The character's outfit has front, back, left and right standing animations, all empty.
    void SetUp() override {
        character = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        character.GetLink(XmlId::CharacterCurrentOutfit).GetLinks(XmlId::OutfitStandingAnimations, 1, standing);
        ASSERT_EQ(standing.size(), 4u);
    }
    TQelObjRef Facing(const char* name) {
        for (const TQelObjRef& animation : standing)
            if (animation.GetName().Equals(name)) return animation;
        return TQelObjRef();
    }
    static void Draw(const TQelObjRef& animation) {
        TSpriteList frames(1);
        frames[0].SetPath(TUtf8String("pictures/front-0.png"));
        animation.SetSpriteList(XmlId::AnimationSprites, frames, 0);
    }

    TQuelvarineGame game;
    TQelObjRef character;
    std::vector<TQelObjRef> standing;
};

TEST_F(OutfitDirectionsTest, TheListsGoByDirectionAndAnimationsNobodyDrewGiveWayUnlessNoneIsDrawn) {
    std::vector<TQelObjRef> arranged = standing;
    ArrangeDirectedAnimations(arranged);
    EXPECT_EQ(arranged, (std::vector<TQelObjRef>{Facing("right"), Facing("back"), Facing("left"), Facing("front")}));
    Draw(Facing("front"));
    arranged = standing;
    ArrangeDirectedAnimations(arranged);
    EXPECT_EQ(arranged, std::vector<TQelObjRef>{Facing("front")});
    EXPECT_TRUE(AnimationHasFrames(Facing("front")));
    EXPECT_FALSE(AnimationHasFrames(Facing("right")));
    EXPECT_FALSE(AnimationHasFrames(TQelObjRef()));
}

TEST_F(OutfitDirectionsTest, ACharacterStartingTowardsADirectionNobodyDrewIsFound) {
    // A new character faces right (0), drawn or not.
    EXPECT_TRUE(StartsFacingNoFrames(character));
    Draw(Facing("front"));
    EXPECT_TRUE(StartsFacingNoFrames(character));
    character.SetInt(XmlId::CharacterDirection, 270, 0);
    EXPECT_FALSE(StartsFacingNoFrames(character));
    character.SetInt(XmlId::CharacterDirection, 0, 0);
    Draw(Facing("right"));
    EXPECT_FALSE(StartsFacingNoFrames(character));
    // Without an outfit there is no direction to look at.
    character.StoreEmptyLink(XmlId::CharacterCurrentOutfit, false);
    EXPECT_FALSE(StartsFacingNoFrames(character));
}

} // namespace
