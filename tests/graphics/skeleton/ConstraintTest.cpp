// IK reach with softness, stretch and compress; bones placed along paths; the timelines that key
// constraint values; and bones and constraints that only a skin brings into the pose. Results
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"

namespace {

// Each test writes a small skeleton as JSON, reads it here, poses it and compares world positions,
// angles and scales with numbers worked out beforehand. Tables of cases run through one body, with
// the case name as the trace. Animation tests apply keys and read the constraint fields directly,
// then check that the setup pose restores them. The result is null when reading fails, and the
// reader's message is reported here, so callers must assert the pointer before using it. The
// fixture has to set the y direction before any of this runs.
std::unique_ptr<spine::SkeletonData> ReadConstraintSkeleton(const std::string& json) {
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    auto data = reader.readSkeletonData(json.c_str());
    EXPECT_TRUE(data) << reader.getError();
    return data;
}

// y up in these tests: a positive bend puts the elbow below the line to the target.
class YUp : public ::testing::Test {
protected:
    // The direction is a static of all bones. Setting it in the constructor and turning it back in
    // the destructor also covers tests that leave early through an ASSERT.
    YUp() { spine::Bone::setYDown(false); }
    ~YUp() override { spine::Bone::setYDown(true); }
};

using IkReach = YUp;

// One row of the reach test. The upper bone is 10 long and the target lies on the x axis. The
// elbow is the origin of the lower bone, the tip is its far end, and upperYScale is the length of
// the upper bone's y axis, which shows whether a stretch was uniform.
struct IkCase {
    const char* what;
    float lowerLength;
    const char* options; // extra fields of the constraint
    float targetX;
    float elbowX, elbowY, tipX, tipY, upperYScale;
};

TEST_F(IkReach, TwoBonesBendSoftenStretchAndCompressAsWorkedOut) {
    // Softness 4 on a reach of 20: the chain bends for 16 + 4 (1 - e^-((d - 16) / 4)).
    const float soft = 18.528482f;
    // Stretching to 30 scales the chain of 20 by 1.5 and puts the elbow at 15; half the mix scales
    // by 1.25, for 12.5 and 25. A lower bone of 4 can fold back no nearer than 10 - 4 = 6, so a
    // target at 3 needs compressing by half: 5 out and 2 back. With softness, a target at 15 is
    // short of the zone that starts at 16 and is reached exactly. At 20 the chain spans 16 + 4 (1
    // - e^-1) = 18.528, and stretching scales that triangle up to 20.
    const IkCase cases[] = {
        {"out of reach", 10, "", 30, 10, 0, 20, 0, 1},
        {"stretched", 10, R"("stretch": true)", 30, 15, 0, 30, 0, 1},
        {"stretched by half the mix", 10, R"("stretch": true, "mix": 0.5)", 30, 12.5f, 0, 25, 0, 1},
        {"stretched uniformly", 10, R"("stretch": true, "uniform": true)", 30, 15, 0, 30, 0, 1.5f},
        {"folded, too close", 4, "", 3, 10, 0, 6, 0, 1},
        {"compressed", 4, R"("compress": true)", 3, 5, 0, 3, 0, 1},
        {"before the soft zone", 10, R"("softness": 4)", 15, 7.5f, -6.614378f, 15, 0, 1},
        {"softened", 10, R"("softness": 4)", 20, soft / 2, -3.764816f, soft, 0, 1},
        {"softened and stretched", 10, R"("softness": 4, "stretch": true)", 20, 10, -4.063814f, 20, 0, 1},
    };
    for (const IkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The options land in the middle of the constraint object. The comma after them is added
        // only when there are some, since two commas in a row would not be valid JSON.
        const std::string json = R"({ "bones": [ { "name": "root" },
            { "name": "upper", "parent": "root", "length": 10 },
            { "name": "lower", "parent": "upper", "x": 10, "length": )" +
                                 std::to_string(c.lowerLength) + R"( },
            { "name": "target", "parent": "root", "x": )" +
                                 std::to_string(c.targetX) +
                                 R"( } ],
          "ik": [ { "name": "reach", "bones": [ "upper", "lower" ], "target": "target", )" +
                                 (std::string(c.options).empty() ? "" : std::string(c.options) + ", ") +
                                 R"("bendPositive": true } ] })";
        const auto data = ReadConstraintSkeleton(json);
        ASSERT_TRUE(data);
        spine::Skeleton skeleton(*data);
        skeleton.updateWorldTransform();
        const spine::Bone& upper = *skeleton.findBone("upper");
        const spine::Bone& lower = *skeleton.findBone("lower");
        float tipX, tipY;
        // The setup length is used even for stretched bones, as the stretch is already in the
        // world matrix that localToWorld applies.
        lower.localToWorld(c.lowerLength, 0, tipX, tipY);
        EXPECT_NEAR(lower.worldX, c.elbowX, 1e-3);
        EXPECT_NEAR(lower.worldY, c.elbowY, 1e-3);
        EXPECT_NEAR(tipX, c.tipX, 1e-3);
        EXPECT_NEAR(tipY, c.tipY, 1e-3);
        // b and d are the y axis of the upper bone. It stays at length 1 unless the stretch is
        // uniform.
        EXPECT_NEAR(std::hypot(upper.b, upper.d), c.upperYScale, 1e-4);
    }
}

using ConstraintTimelines = YUp;

// Applies the animation at the middle and at the end of its two keys, reading the constraint
// fields first and then the bones they move. Numbers blend between the keys, while flags switch
// only when the second key is reached.
TEST_F(ConstraintTimelines, KeysMoveTheMixesAndSoftnessAndSwitchTheFlags) {
    const auto data = ReadConstraintSkeleton(R"({ "skeleton": { "spine": "4.1.0" },
      "bones": [ { "name": "root" }, { "name": "upper", "parent": "root", "length": 10 },
                 { "name": "lower", "parent": "upper", "x": 10, "length": 10 },
                 { "name": "target", "parent": "root", "x": 30 }, { "name": "follower", "parent": "root", "x": -7 } ],
      "ik": [ { "name": "two", "bones": [ "upper", "lower" ], "target": "target" } ],
      "transform": [ { "name": "copy", "bones": [ "follower" ], "target": "target",
                       "mixRotate": 0, "mixScaleX": 0, "mixScaleY": 0, "mixShearY": 0 } ],
      "animations": { "fade": {
        "ik": { "two": [ { "mix": 0 },
                         { "time": 1, "mix": 1, "softness": 8, "bendPositive": false, "stretch": true } ] },
        "transform": { "copy": [ { "mixX": 0, "mixRotate": 0, "mixScaleX": 0, "mixShearY": 0 },
                                 { "time": 1, "mixX": 1, "mixRotate": 0, "mixScaleX": 0, "mixShearY": 0 } ] } } } })");
    ASSERT_TRUE(data);
    spine::Skeleton skeleton(*data);
    const spine::Animation& fade = *data->findAnimation("fade");
    // References to the skeleton's own constraints, so each apply and reset below shows through
    // them.
    spine::IkConstraint& ik = *skeleton.ikConstraints[0];
    spine::TransformConstraint& copy = *skeleton.transformConstraints[0];

    fade.apply(skeleton, -1, 0.5f, false, nullptr, 1);
    EXPECT_FLOAT_EQ(ik.mix, 0.5f);
    // The first key gives no softness, which counts as 0; half-way to 8 is 4.
    EXPECT_FLOAT_EQ(ik.softness, 4);
    EXPECT_EQ(ik.bendDirection, 1); // the first key's flags hold until the second key
    EXPECT_FALSE(ik.stretch);
    EXPECT_FLOAT_EQ(copy.mixX, 0.5f);
    EXPECT_FLOAT_EQ(copy.mixY, 0.5f); // follows mixX when not given
    skeleton.updateWorldTransform();
    // The follower starts at -7 and the target is 37 away at 30, so half the mix moves it to 11.5.
    EXPECT_NEAR(skeleton.findBone("follower")->worldX, -7 + 37 * 0.5f, 1e-4);

    fade.apply(skeleton, 0.5f, 1, false, nullptr, 1);
    EXPECT_EQ(ik.bendDirection, -1);
    EXPECT_TRUE(ik.stretch);
    skeleton.updateWorldTransform();
    const spine::Bone& lower = *skeleton.findBone("lower");
    float tipX, tipY;
    lower.localToWorld(10, 0, tipX, tipY);
    EXPECT_NEAR(tipX, 30, 1e-3); // soft, but stretched onto the target
    EXPECT_NEAR(tipY, 0, 1e-3);
    // With y up, the default bend puts the elbow below the line. The second key turns the
    // direction round and the elbow comes out above.
    EXPECT_GT(lower.worldY, 0.5f); // bent the other way, above the line

    // Resetting the bones resets the constraints too, back to the values of their definition and
    // not to those of the first key.
    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(ik.mix, 1);
    EXPECT_FLOAT_EQ(ik.softness, 0);
    EXPECT_EQ(ik.bendDirection, 1);
    EXPECT_FALSE(ik.stretch);
    EXPECT_FLOAT_EQ(copy.mixX, 1);
}

// In this form translateMix stands for both x and y and scaleMix for both scales. The curve's
// controls run from 0 to 1 in value as well as in time, so the one curve serves each property
// whatever its range.
TEST_F(ConstraintTimelines, TheOlderFormKeysOneMixForBothTranslationsOnAUnitCurve) {
    const auto data = ReadConstraintSkeleton(R"({ "skeleton": { "spine": "3.8.99" },
      "bones": [ { "name": "root" }, { "name": "target", "parent": "root", "x": 10 }, { "name": "follower", "parent": "root" } ],
      "transform": [ { "name": "copy", "bones": [ "follower" ], "target": "target" } ],
      "animations": { "fade": { "transform": { "copy": [
        { "translateMix": 0, "curve": [ 0.25, 0, 0.75, 1 ] }, { "time": 1, "translateMix": 1, "scaleMix": 0.5 } ] } } } })");
    ASSERT_TRUE(data);
    spine::Skeleton skeleton(*data);
    data->findAnimation("fade")->apply(skeleton, -1, 0.5f, false, nullptr, 1);
    const spine::TransformConstraint& copy = *skeleton.transformConstraints[0];
    EXPECT_NEAR(copy.mixX, 0.5f, 1e-5); // the symmetric curve's middle
    EXPECT_NEAR(copy.mixY, 0.5f, 1e-5);
    // The first key has no scaleMix and so starts at 1; half-way to 0.5 is 0.75.
    EXPECT_NEAR(copy.mixScaleX, 0.75f, 1e-5);
    EXPECT_NEAR(copy.mixScaleY, 0.75f, 1e-5);
    // Neither key names a rotation mix, so it stays at its default of 1.
    EXPECT_FLOAT_EQ(copy.mixRotate, 1);
}

using SkinRequired = YUp;

// One skeleton goes through four skin changes in a row. The bones plate and rivet and the
// constraint grab are marked as needing a skin, the hook is not, so the hook must stay active
// throughout.
TEST_F(SkinRequired, BonesAndConstraintsJoinThePoseOnlyWithTheirSkin) {
    const auto data = ReadConstraintSkeleton(R"({ "skeleton": { "spine": "4.1.0" },
      "bones": [ { "name": "root" }, { "name": "plate", "parent": "root", "x": 5, "skin": true },
                 { "name": "rivet", "parent": "plate", "x": 1, "y": 3, "skin": true },
                 { "name": "hook", "parent": "root", "x": 2, "length": 1 } ],
      "ik": [ { "name": "grab", "bones": [ "hook" ], "target": "rivet", "skin": true } ],
      "skins": [ { "name": "default" }, { "name": "armour", "bones": [ "rivet" ], "ik": [ "grab" ] },
                 { "name": "loose", "ik": [ "grab" ] } ] })");
    ASSERT_TRUE(data);
    spine::Skeleton skeleton(*data);
    const spine::Bone& plate = *skeleton.findBone("plate");
    const spine::Bone& rivet = *skeleton.findBone("rivet");
    const spine::Bone& hook = *skeleton.findBone("hook");
    const spine::IkConstraint& grab = *skeleton.ikConstraints[0];
    // The expected state after one skin change; hookAngle is in radians.
    struct Step {
        const char* skin;
        bool bonesActive, ikActive;
        float rivetX, hookAngle;
    };
    // The order of the steps matters: rivetX is 0 only until the armour skin has posed the rivet
    // once, at 5 + 1 = 6, and stays 6 from then on. The hook at (2, 0) then aims at the rivet at
    // (6, 3), which is the angle of (4, 3).
    const Step steps[] = {
        {"", false, false, 0, 0},                          // never posed, not aimed
        {"armour", true, true, 6, std::atan2(3.0f, 4.0f)}, // the parent comes with the rivet
        {"loose", false, false, 6, 0},                     // the constraint without its target
        {"", false, false, 6, 0},                          // an inactive bone keeps its last pose
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.skin);
        ASSERT_TRUE(skeleton.setSkin(step.skin));
        // Puts local values back before each step. It does not touch the world position of
        // inactive bones, as the rivet's 6 in the later steps shows.
        skeleton.setBonesToSetupPose();
        skeleton.updateWorldTransform();
        EXPECT_EQ(plate.active, step.bonesActive);
        EXPECT_EQ(rivet.active, step.bonesActive);
        EXPECT_TRUE(hook.active);
        EXPECT_EQ(grab.active, step.ikActive);
        EXPECT_NEAR(rivet.worldX, step.rivetX, 1e-4);
        EXPECT_NEAR(std::atan2(hook.c, hook.a), step.hookAngle, 1e-4);
    }
}

using PathPlacement = YUp;

// Paths on slot "rail": a straight line from (0, 0) to (30, 0) with its handles at thirds; the
// same line with every handle on its point (so its parameter does not run evenly); and a closed
// triangle (0, 0), (30, 0), (0, 40) of straight sides, 120 long. Bones "b1" (at (0, 20), turned
// up) and its child "b2" are 10 long.
const char* pathSkeleton = R"({ "skeleton": { "spine": "4.1.0" },
  "bones": [ { "name": "root" }, { "name": "b1", "parent": "root", "y": 20, "rotation": 90, "length": 10 },
             { "name": "b2", "parent": "b1", "x": 10, "length": 10 } ],
  "slots": [ { "name": "rail", "bone": "root" } ],
  "skins": [ { "name": "default", "attachments": { "rail": {
    "line": { "type": "path", "vertexCount": 6, "vertices": [ -10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40, 0 ] },
    "uneven": { "type": "path", "vertexCount": 6, "vertices": [ 0, 0, 0, 0, 0, 0, 30, 0, 30, 0, 30, 0 ] },
    "unevenSlow": { "type": "path", "constantSpeed": false, "vertexCount": 6,
                    "vertices": [ 0, 0, 0, 0, 0, 0, 30, 0, 30, 0, 30, 0 ] },
    "triangle": { "type": "path", "closed": true, "vertexCount": 9, "vertices": [
      0, 13.333333, 0, 0, 10, 0,  20, 0, 30, 0, 20, 13.333333,  10, 26.666667, 0, 40, 0, 26.666667 ] } } } } ],
  "path": [ { "name": "follow", "bones": [ "b1", "b2" ], "target": "rail" OPTIONS } ] })";

// One row of the placement test: the attachment shown on the rail slot, the constraint's options,
// and the world origin and angle in degrees expected of each bone. b1Scale is the length of b1's x
// axis.
struct PathCase {
    const char* what;
    const char* path;
    const char* options;
    float b1X, b1Y, b1Angle, b2X, b2Y, b2Angle, b1Scale;
};

// Without a spacing option the second bone sits one bone length, 10, further along the path.
// Percent values are parts of the path's length: 0.2 of 30 is 6. Proportional spacing shares out
// half the path by bone length, 0.5 * 30 * 10 / 20 = 7.5. Past either end of the open line, the
// path goes straight on.
TEST_F(PathPlacement, BonesSitAlongThePathAsWorkedOut) {
    // Distance 25 is (25, 0) on the triangle's first side. 35 is 5 up the slanted side, at (27,
    // 4), and 45 is at (21, 12). Each chain angle is the direction from one of these places to the
    // next.
    const float chain1 = 63.434949f, chain2 = 126.869898f; // atan2(4, 2) and atan2(8, -6)
    // The uneven line without constant speed takes 0.25 as the curve's parameter: (3 * 0.25^2 - 2
    // * 0.25^3) * 30 = 4.6875. The second bone is at 0.25 + 10 / 30, which gives 18.715. At half
    // the translate mix, b1 goes from (0, 20) half-way to (6, 0); b2 is carried along to (13, 10)
    // and then goes half-way to (16, 0). On the closed path, 115 is 5 before the end, and 10 more
    // wraps round to 5.
    const PathCase cases[] = {
        {"percent position", "line", R"("position": 0.2)", 6, 0, 0, 16, 0, 0, 1},
        {"fixed position", "line", R"("positionMode": "fixed", "position": 4)", 4, 0, 0, 14, 0, 0, 1},
        {"fixed spacing", "line", R"("positionMode": "fixed", "spacingMode": "fixed", "spacing": 5)", 0, 0, 0,
         5, 0, 0, 1},
        {"percent spacing", "line", R"("spacingMode": "percent", "spacing": 0.5)", 0, 0, 0, 15, 0, 0, 1},
        {"proportional spacing", "line", R"("spacingMode": "proportional", "spacing": 0.5)", 0, 0, 0, 7.5f, 0,
         0, 1},
        {"beyond the end", "line", R"("positionMode": "fixed", "position": 25)", 25, 0, 0, 35, 0, 0, 1},
        {"before the start", "line", R"("positionMode": "fixed", "position": -5)", -5, 0, 0, 5, 0, 0, 1},
        {"half the translate mix", "line", R"("position": 0.2, "mixX": 0.5)", 3, 10, 0, 14.5f, 5, 0, 1},
        {"rotation offset", "line", R"("position": 0.2, "rotation": 30)", 6, 0, 30, 16, 0, 30, 1},
        {"constant speed on an uneven curve", "uneven", R"("position": 0.25)", 7.5f, 0, 0, 17.5f, 0, 0, 1},
        {"uneven speed", "unevenSlow", R"("position": 0.25)", 4.6875f, 0, 0, 18.715278f, 0, 0, 1},
        {"closed, wrapping round", "triangle",
         R"("positionMode": "fixed", "position": 115, "spacingMode": "fixed", "spacing": 10)", 0, 5, -90, 5,
         0, 0, 1},
        {"chain", "triangle",
         R"("positionMode": "fixed", "position": 25, "spacingMode": "fixed", "spacing": 10, "rotateMode": "chain")",
         25, 0, chain1, 27, 4, chain2, 1},
        {"chain scale", "triangle",
         R"("positionMode": "fixed", "position": 25, "spacingMode": "fixed", "spacing": 10, "rotateMode": "chainScale")",
         25, 0, chain1, 27, 4, chain2, 0.447214f},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, because the placeholder is replaced in place.
        std::string json = pathSkeleton;
        // 7 is the length of the word OPTIONS. The comma continues the object after its target
        // field, so the options must not be empty here.
        json.replace(json.find("OPTIONS"), 7, std::string(", ") + c.options);
        const auto data = ReadConstraintSkeleton(json);
        ASSERT_TRUE(data);
        spine::Skeleton skeleton(*data);
        // The slot shows nothing in the setup pose, and without a path the constraint would leave
        // the bones alone.
        ASSERT_TRUE(skeleton.setAttachment("rail", c.path));
        skeleton.updateWorldTransform();
        const auto degrees = [](const spine::Bone& bone) {
            return std::atan2(bone.c, bone.a) * 180 / 3.14159265f;
        };
        const spine::Bone& b1 = *skeleton.findBone("b1");
        const spine::Bone& b2 = *skeleton.findBone("b2");
        EXPECT_NEAR(b1.worldX, c.b1X, 1e-3);
        EXPECT_NEAR(b1.worldY, c.b1Y, 1e-3);
        EXPECT_NEAR(degrees(b1), c.b1Angle, 1e-2);
        EXPECT_NEAR(b2.worldX, c.b2X, 1e-3);
        EXPECT_NEAR(b2.worldY, c.b2Y, 1e-3);
        EXPECT_NEAR(degrees(b2), c.b2Angle, 1e-2);
        // For chain scale, b1 has to span the straight distance from (25, 0) to (27, 4): 4.472
        // over its length of 10 is 0.447214.
        EXPECT_NEAR(std::hypot(b1.a, b1.c), c.b1Scale, 1e-4);
        EXPECT_NEAR(std::hypot(b2.a, b2.c), 1, 1e-4); // the last bone reaches the next place as it is
    }
}

// Two ways for the constraint to do nothing: the slot shows no path, or the constraint needs a
// skin and none that lists it is set.
TEST_F(PathPlacement, WithoutAPathShownOrItsSkinTheBonesStayUnconstrained) {
    struct Case {
        const char* options;
        const char* shown; // the rail slot's attachment
    };
    const Case cases[] = {{R"("position": 0.2)", ""}, {R"("position": 0.2, "skin": true)", "line"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        std::string json = pathSkeleton;
        json.replace(json.find("OPTIONS"), 7, std::string(", ") + c.options);
        const auto data = ReadConstraintSkeleton(json);
        ASSERT_TRUE(data);
        spine::Skeleton skeleton(*data);
        ASSERT_TRUE(skeleton.setAttachment("rail", c.shown));
        skeleton.updateWorldTransform();
        // The setup pose: b1 at y = 20 points up and carries b2 to 30. Had the constraint acted,
        // both would lie on the line at y = 0.
        EXPECT_NEAR(skeleton.findBone("b1")->worldY, 20, 1e-4);
        EXPECT_NEAR(skeleton.findBone("b2")->worldY, 30, 1e-4);
    }
}

TEST_F(ConstraintTimelines, PathKeysOfBothVersionsMovePositionSpacingAndMixes) {
    // The version written into the skeleton, the keys in that version's field names, and the
    // values expected at time 0.5.
    struct Form {
        const char* version;
        const char* keys;
        float position, spacing, mixRotate, mixX, mixY;
    };
    // Position runs from 0 to 1 in the first form and so is 0.5 at half time; lists with one key
    // hold its value. mixY takes over mixX when it is not given, and the older translateMix sets
    // both.
    const Form forms[] = {
        {"4.1.0",
         R"("position": [ { "value": 0 }, { "time": 1, "value": 1 } ], "spacing": [ { "value": 2 } ],
            "mix": [ { "mixRotate": 0, "mixX": 0.5 } ])",
         0.5f, 2, 0, 0.5f, 0.5f},
        {"3.8.99",
         R"("position": [ { "position": 0.25 } ], "spacing": [ { "spacing": 3 } ],
            "mix": [ { "rotateMix": 0.5, "translateMix": 0.25 } ])",
         0.25f, 3, 0.5f, 0.25f, 0.25f},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.version);
        // The rail slot has no attachment. None is needed, because only the keyed fields are
        // checked and the bones are never placed.
        const std::string json = std::string(R"({ "skeleton": { "spine": ")") + form.version + R"(" },
          "bones": [ { "name": "root" }, { "name": "b", "parent": "root" } ], "slots": [ { "name": "rail", "bone": "root" } ],
          "path": [ { "name": "follow", "bones": [ "b" ], "target": "rail", "spacingMode": "fixed" } ],
          "animations": { "a": { "path": { "follow": { )" +
                                 form.keys + " } } } } }";
        const auto data = ReadConstraintSkeleton(json);
        ASSERT_TRUE(data);
        spine::Skeleton skeleton(*data);
        data->animations[0]->apply(skeleton, -1, 0.5f, false, nullptr, 1);
        const spine::PathConstraint& path = *skeleton.pathConstraints[0];
        EXPECT_NEAR(path.position, form.position, 1e-6);
        EXPECT_NEAR(path.spacing, form.spacing, 1e-6);
        EXPECT_NEAR(path.mixRotate, form.mixRotate, 1e-6);
        EXPECT_NEAR(path.mixX, form.mixX, 1e-6);
        EXPECT_NEAR(path.mixY, form.mixY, 1e-6);
        // Brings position and mix back to the constraint's own defaults, which none of the keys
        // may have altered.
        skeleton.setBonesToSetupPose();
        EXPECT_FLOAT_EQ(path.position, 0);
        EXPECT_FLOAT_EQ(path.mixX, 1);
    }
}

} // namespace
