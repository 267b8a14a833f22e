// Entity systems: alpha fades, transforms with pivots and parallax, and scene scroll.
#include "runtime/objects/EntitySystems.h"

#include <cmath>
#include <numbers>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TWayScaling.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "tests/runtime/objects/EntityFixture.h"

namespace {

using EntitySystemsTest = EntityTest;

// The third component is 1, so that the matrix's translation takes effect; with 0 only rotation
// and scale would.
Vector3 Apply(const Matrix3& m, float x, float y) {
    return m.TransformVector(Vector3(x, y, 1));
}

TEST_F(EntitySystemsTest, FadesAdvanceUntilTheDurationIsExceeded) {
    TQuelvarineGame game;
    TQelObjRef object = game.CreateObject(TableId::Objects, TQelObjRef(), -1, false);
    const uint32_t e = Make();
    registry.Emplace<TQuelvarineObject*>(e, object.Get());
    // Names the object field that receives the alpha back as a percentage: 1.0 in RColor ends as
    // 100 in ObjectVisibility.
    registry.Emplace<RAlphaField>(e, RAlphaField{XmlId::ObjectVisibility});
    // A duration of 0 sets the alpha at once, which gives the following fade a known start of 0.
    SetEntityAlpha(e, 0, 0);
    SetEntityAlpha(e, 100, 1000);
    // Frames of 400 in a fade of 1000: 400 / 1000 and 800 / 1000, then 1200, which is past the end
    // and gives the target itself and not 1.2.
    const float expected[] = {0.4f, 0.8f, 1.0f};
    for (float alpha : expected) {
        UpdateEntitySystems(400, wxPoint(0, 0));
        EXPECT_FLOAT_EQ(registry.Get<RColor>(e).alpha, alpha);
    }
    EXPECT_FALSE(registry.Has<RToDestAlpha>(e));
    EXPECT_EQ(object.GetInt(XmlId::ObjectVisibility), 100);

    // A frame of exactly the duration reaches the end but keeps the fade for one more frame.
    SetEntityAlpha(e, 0, 1000);
    UpdateEntitySystems(1000, wxPoint(0, 0));
    EXPECT_FLOAT_EQ(registry.Get<RColor>(e).alpha, 0.0f);
    EXPECT_TRUE(registry.Has<RToDestAlpha>(e));
    // The elapsed time is now 1001, more than the duration, and that removes the component. Code
    // that waits for a fade to end must wait for this removal and not for the final alpha.
    UpdateEntitySystems(1, wxPoint(0, 0));
    EXPECT_FALSE(registry.Has<RToDestAlpha>(e));
}

// Percentages outside 0 to 100 are cut to the nearer end: 150 gives 1.0 and -5 gives 0.0.
TEST_F(EntitySystemsTest, SetEntityAlphaClampsAndRestartsFromTheCurrentAlpha) {
    const uint32_t e = Make();
    SetEntityAlpha(e, 150, 0);
    EXPECT_FLOAT_EQ(registry.Get<RColor>(e).alpha, 1.0f);
    SetEntityAlpha(e, -5, 0);
    EXPECT_FLOAT_EQ(registry.Get<RColor>(e).alpha, 0.0f);
    SetEntityAlpha(e, 100, 1000);
    UpdateEntitySystems(500, wxPoint(0, 0));
    // Half of the first fade has run, so the alpha is 0.5. The new fade starts from there with its
    // time at 0, which avoids a jump in what is seen.
    SetEntityAlpha(e, 0, 100);
    // A reference into the registry: good only until the next SetEntityAlpha below, which removes
    // the component.
    const RToDestAlpha& fade = registry.Get<RToDestAlpha>(e);
    EXPECT_FLOAT_EQ(fade.startAlpha, 0.5f);
    EXPECT_EQ(fade.elapsed, 0);
    SetEntityAlpha(e, 30, 0); // at once: the running fade goes
    EXPECT_FALSE(registry.Has<RToDestAlpha>(e));
    EXPECT_FLOAT_EQ(registry.Get<RColor>(e).alpha, 0.3f);
}

TEST_F(EntitySystemsTest, ChildrenRotateAboutTheirPivotUnderTheParent) {
    const uint32_t root = Make();
    // Scroll 0 in a background much larger than the view: the root adds no shift, and the child's
    // matrix shows its own rotation alone.
    registry.Emplace<RSceneScroll>(root, RSceneScroll{0, 0, 100, 100, 0, 0, 0, 0, 1000, 1000, false});
    struct Case {
        int32_t spriteWidth;
        wxPoint pivot; // expected centre of rotation
    };
    // No pivotX is set, so it defaults to the middle of the picture: 10 + 100 / 2 = 60. The
    // picture of width 0 has no drawable size and yields 0, not its x of 10.
    const Case cases[] = {{100, wxPoint(60, 40)}, {0, wxPoint(0, 40)}};
    for (const Case& c : cases) {
        const uint32_t child = Make(int32_t(root));
        auto picture = Picture(10, 20, c.spriteWidth, 60);
        registry.Emplace<RSprite>(child, RSprite{picture.get()});
        RTransforms local;
        local.rotation = std::numbers::pi_v<float> / 2;
        // Taken as it stands in the parent's coordinates: the expected centre is at y 40, neither
        // the picture's middle (50) nor an offset from its top (60).
        local.pivotY = 40;
        registry.Emplace<RTransforms>(child, local);
        UpdateEntitySystems(16, wxPoint(0, 0));
        const Matrix3& m = registry.Get<RTransform>(child).transform;
        // The centre of a rotation is the one point that maps to itself, so the test finds the
        // pivot without reading any internal value.
        const Vector3 centre = Apply(m, float(c.pivot.x), float(c.pivot.y));
        EXPECT_NEAR(centre.x, float(c.pivot.x), 1e-3) << c.spriteWidth;
        EXPECT_NEAR(centre.y, float(c.pivot.y), 1e-3) << c.spriteWidth;
        // A quarter turn takes x towards y about the centre.
        const Vector3 turned = Apply(m, float(c.pivot.x + 10), float(c.pivot.y));
        EXPECT_NEAR(turned.x, float(c.pivot.x), 1e-3);
        EXPECT_NEAR(turned.y, float(c.pivot.y + 10), 1e-3);
        // The picture dies at the end of this pass while the child lives until TearDown. Without
        // the removal RSprite would point to a destroyed picture during the next update.
        registry.Remove<RSprite>(child);
    }
}

TEST_F(EntitySystemsTest, OffsetScaleAndParallaxComposeWithTheSceneScroll) {
    const uint32_t root = Make();
    // The view of 320 x 200 in a background of 640 x 400 allows scrolling up to (320, 200), so
    // (100, 50) is not clamped and can be used in the sums below.
    registry.Emplace<RSceneScroll>(root, RSceneScroll{100, 50, 320, 200, 0, 0, 0, 0, 640, 400, false});
    const uint32_t child = Make(int32_t(root));
    RTransforms local;
    local.offsetX = 5;
    local.scaleX = 2;
    local.scaleY = 2;
    // Set to 0 so that the scale works from the origin and adds no shift of its own.
    local.pivotX = 0;
    local.pivotY = 0;
    registry.Emplace<RTransforms>(child, local);
    const uint32_t far = Make(int32_t(root));
    registry.Emplace<RScrollFactor>(far, RScrollFactor{0.5f, 0.5f});
    UpdateEntitySystems(16, wxPoint(3, 4));
    // Scene: minus (quake + scroll).
    const Vector3 s = Apply(registry.Get<RTransform>(root).transform, 0, 0);
    // Quake (3, 4) and scroll (100, 50) add up before the sign is turned: -(3 + 100) and -(4 +
    // 50).
    EXPECT_FLOAT_EQ(s.x, -103);
    EXPECT_FLOAT_EQ(s.y, -54);
    const Vector3 c = Apply(registry.Get<RTransform>(child).transform, 10, 10);
    // The child's own scale and offset come first and the scene's shift last: 20 + 5 - 103 = -78.
    // The offset is not doubled by the scale.
    EXPECT_FLOAT_EQ(c.x, 10 * 2 + 5 - 103);
    EXPECT_FLOAT_EQ(c.y, 10 * 2 - 54);
    const Vector3 p = Apply(registry.Get<RTransform>(far).transform, 0, 0);
    // The scroll factor applies to the whole shift, quake included: half of -103 and half of -54.
    EXPECT_FLOAT_EQ(p.x, -51.5f);
    EXPECT_FLOAT_EQ(p.y, -27);
    // The stored inverse belongs to the full matrix, scene shift included, so a point on the
    // screen leads back to the child's own 10.
    const Vector3 back = Apply(registry.Get<RTransform>(child).inverse, c.x, c.y);
    EXPECT_NEAR(back.x, 10, 1e-4);
}

TEST_F(EntitySystemsTest, ScrollIsClampedToTheBackgroundAndWrittenBack) {
    struct Case {
        float scrollX, scrollY;
        int32_t view, background;
        float expectedX, expectedY;
    };
    // The allowed range is 0 to background minus view, here 640 - 320 = 320. When the view is the
    // wider one that limit would be negative, and the scroll becomes 0.
    const Case cases[] = {
        {50, 50, 800, 640, 0, 0},     // view wider than the background
        {500, -20, 320, 640, 320, 0}, // past the right edge, above the top
        {100, 100, 320, 640, 100, 100},
    };
    for (const Case& c : cases) {
        const uint32_t root = Make();
        registry.Emplace<RSceneScroll>(
            root, RSceneScroll{c.scrollX, c.scrollY, c.view, c.view, 0, 0, 0, 0, c.background, c.background, false});
        UpdateEntitySystems(16, wxPoint(0, 0));
        // Read from the component and not from the matrix: the clamped value replaces the
        // requested one, so an overshoot does not build up over frames.
        EXPECT_FLOAT_EQ(registry.Get<RSceneScroll>(root).scrollX, c.expectedX);
        EXPECT_FLOAT_EQ(registry.Get<RSceneScroll>(root).scrollY, c.expectedY);
    }
}

// Without a parent matrix there is nothing to compose with. The child is skipped altogether, so
// even its RTransforms component leaves the matrix at (7, 8).
TEST_F(EntitySystemsTest, AChildOfAParentWithoutTransformKeepsItsOwn) {
    const uint32_t root = Make();
    registry.Remove<RTransform>(root);
    const uint32_t child = Make(int32_t(root));
    registry.Get<RTransform>(child).transform = Matrix3::Translation(7, 8);
    registry.Emplace<RTransforms>(child);
    UpdateEntitySystems(16, wxPoint(0, 0));
    EXPECT_EQ(registry.Get<RTransform>(child).transform, Matrix3::Translation(7, 8));
}

TEST_F(EntitySystemsTest, TheScriptMatrixFollowsTheSceneScrollOnlyWithNineNumbers) {
    const uint32_t root = Make();
    registry.Emplace<RSceneScroll>(root, RSceneScroll{10, 20, 320, 200, 0, 0, 0, 0, 640, 400, false});
    // Eight numbers are not a matrix. The scene keeps its plain scroll, so 100 lands on 100 - 10 =
    // 90.
    SetScriptMatrix({2, 0, 0, 0, 2, 0, 0, 0});
    UpdateEntitySystems(16, wxPoint(0, 0));
    Vector3 at = Apply(registry.Get<RTransform>(root).transform, 100, 100);
    EXPECT_FLOAT_EQ(at.x, 90); // ignored
    // The numbers go column by column: the seventh is the shift in x, which is why the 5 shows up
    // there.
    SetScriptMatrix({2, 0, 0, 0, 2, 0, 5, 0, 1});
    UpdateEntitySystems(16, wxPoint(0, 0));
    at = Apply(registry.Get<RTransform>(root).transform, 100, 100);
    // The order matters: (100 - 10) x 2 + 5 = 185, while applying the script matrix first would
    // give 100 x 2 + 5 - 10 = 195.
    EXPECT_FLOAT_EQ(at.x, (100 - 10) * 2 + 5); // scrolled first, then the script matrix
    EXPECT_FLOAT_EQ(at.y, (100 - 20) * 2);
    const Vector3 back = Apply(registry.Get<RTransform>(root).inverse, at.x, at.y);
    EXPECT_NEAR(back.x, 100, 1e-3);
    // The matrix is not held by an entity, so TearDown does not reset it. Left in place it would
    // bend the scene transforms of later tests.
    SetScriptMatrix({});
}

TEST_F(EntitySystemsTest, ScalingCharactersTakeTheirWaySystemsSizeTimesTheirFactor) {
    TQuelvarineGame game;
    TQelObjRef points[2];
    for (int32_t i = 0; i < 2; ++i) {
        points[i] = game.CreateObject(TableId::Points, TQelObjRef(), -1, false);
        points[i].SetPoint(XmlId::PointPosition, wxPoint(0, i * 100), 0);
        points[i].SetInt(XmlId::PointSize, 60 + 40 * i, 0);
    }
    TWayScaling scaling; // 60 % at the top to 100 % at y = 100: 80 % half-way
    scaling.Build({points[0], points[1]});
    struct Case {
        bool scales;
        int32_t factor;
        float expected;
    };
    // At y = 50 the way gives 80, and the factor is a percentage of that: 80 x 50 / 100 = 40. A
    // character that does not scale keeps the size it had.
    const Case cases[] = {{true, 50, 40}, {true, 100, 80}, {false, 50, 7}};
    for (const Case& c : cases) {
        TQelObjRef character = game.CreateObject(TableId::Characters, TQelObjRef(), -1, false);
        character.SetBool(XmlId::CharacterScale, c.scales, 0);
        character.SetInt(XmlId::CharacterScaleFactor, c.factor, 0);
        // A size that no scaled case can produce, so an untouched field is told apart from a
        // computed one.
        character.SetFloat(XmlId::CharacterSize, 7, 0);
        const uint32_t e = Make();
        registry.Emplace<TQuelvarineObject*>(e, character.Get());
        registry.Emplace<ECharacterOnScene>(e);
        registry.Emplace<EWalkPosition>(e, EWalkPosition{10, 50});
        registry.Emplace<TWayScaling*>(e, &scaling);
        UpdateEntitySystems(16, wxPoint(0, 0));
        EXPECT_FLOAT_EQ(character.GetFloat(XmlId::CharacterSize), c.expected) << c.factor;
    }
}

} // namespace
