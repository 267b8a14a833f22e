// Timelines, curves and the animation state: keys of every kind, Bézier spans against the
// cubic solved independently, mixing, looping, applying on top, and constraints.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"

namespace {

// The 4.x form of the swing's curve: from (0, 0) to (1, 90) with controls (0.25, 0) and (0.75, 90).
// Solved here by Newton's method on x(s) = t, independent of the runtime's bisection.
double CubicReference(double t) {
    // The Bernstein form of x with end points 0 and 1; the term of the start point is zero and
    // left out.
    const auto x = [](double s) {
        return 3 * (1 - s) * (1 - s) * s * 0.25 + 3 * (1 - s) * s * s * 0.75 + s * s * s;
    };
    // The derivative of x. It stays positive for s from 0 to 1 (0.75 at both ends, 1.125 in the
    // middle), so the Newton step below does not divide by zero there.
    const auto slope = [](double s) { return 0.75 * (1 - s) * (1 - s) + 3 * (1 - s) * s + 0.75 * s * s; };
    double s = t;
    for (int i = 0; i < 50; ++i)
        s -= (x(s) - t) / slope(s);
    // The same s put into the value's cubic. The start and the first control are both 0, so two
    // terms remain: s = 0.5 gives 33.75 + 11.25 = 45.
    return 3 * (1 - s) * s * s * 90 + s * s * s * 90;
}

// Returns how far the animation has turned the arm from its setup rotation of 90 degrees. The
// reset to the setup pose comes first, so that one call leaves nothing behind for the next.
float ArmRotationAt(spine::Skeleton& skeleton, const char* animation, float time) {
    skeleton.setToSetupPose();
    skeleton.getData().findAnimation(animation)->apply(skeleton, -1, time, false, nullptr, 1);
    return skeleton.findBone("arm")->rotation - 90;
}

TEST_P(BothVersions, BezierRotationMatchesTheCubicAtQuarters) {
    EXPECT_NEAR(ArmRotationAt(skeleton(), "swing", 0.25f), CubicReference(0.25), 1e-3);
    EXPECT_NEAR(ArmRotationAt(skeleton(), "swing", 0.5f), CubicReference(0.5), 1e-3);
    EXPECT_NEAR(ArmRotationAt(skeleton(), "swing", 0.75f), CubicReference(0.75), 1e-3);
    // Checks the reference itself: the curve is symmetric about (0.5, 45), so its middle is known
    // without solving anything.
    EXPECT_NEAR(CubicReference(0.5), 45, 1e-6);
    // The reference gives about 16.4 here, where a straight line would give 22.5.
    EXPECT_LT(CubicReference(0.25), 0.25 * 90);                   // eased in, not linear
    EXPECT_NEAR(ArmRotationAt(skeleton(), "swing", 2), 90, 1e-4); // held after the last key
}

// Plays the animation in two adjoining steps, -1 to 0.25 and 0.25 to 0.75, and looks at the slots
// after each. Both steps add to the same event list, so an event that fired too early or twice
// would show in its size.
TEST_P(BothVersions, SlotKeysSwitchAttachmentDrawOrderColourAndDeform) {
    spine::Skeleton& s = skeleton();
    const spine::Animation& swing = *s.getData().findAnimation("swing");
    std::vector<const spine::Event*> events;
    s.setToSetupPose();
    swing.apply(s, -1, 0.25f, false, &events, 1);
    EXPECT_EQ(s.findSlot("arm")->getAttachment()->getName(), "armMesh");
    EXPECT_EQ(s.drawOrder[0]->getData().name, "body");
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(s.findSlot("arm")->color.r, 0.75f, 1e-5);

    // The last time passed is the time of the step before. Only keys between the two fire their
    // events, which is why exactly one is expected below.
    swing.apply(s, 0.25f, 0.75f, false, &events, 1);
    // The world vertices further down are built from the bone's world matrix, which apply alone
    // does not bring up to date.
    s.updateWorldTransform();
    EXPECT_EQ(s.findSlot("arm")->getAttachment()->getName(), "armLinked");
    // The size has to be asserted, not just expected, because the next lines index the list.
    ASSERT_EQ(s.drawOrder.size(), 3u);
    EXPECT_EQ(s.drawOrder[0]->getData().name, "arm");
    EXPECT_EQ(s.drawOrder[1]->getData().name, "skin");
    EXPECT_EQ(s.drawOrder[2]->getData().name, "body");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->intValue, 7);
    EXPECT_EQ(events[0]->stringValue, "bang");
    EXPECT_NEAR(s.findSlot("arm")->color.a, 0.25f, 1e-5);

    // The linked mesh shares its parent's deform keys: vertex 1 moved 3 of 4 to the right.
    const spine::Slot& arm = *s.findSlot("arm");
    // Pairs of x and y for four corners. Only the third number, the x of vertex 1, differs from
    // the undeformed outline, where it is 0.
    const std::vector<float> deformed = {0, -5, 3, 5, 10, 5, 10, -5};
    ASSERT_EQ(arm.deform.size(), deformed.size());
    for (size_t i = 0; i < deformed.size(); ++i)
        EXPECT_NEAR(arm.deform[i], deformed[i], 1e-5) << i;
    float world[8];
    // The cast relies on the slot showing a mesh at this point, the armLinked checked above. Eight
    // floats are written as x, y pairs from the start of the array.
    static_cast<const spine::MeshAttachment*>(arm.getAttachment())
        ->computeWorldVertices(arm, 0, 8, world, 0, 2);
    const spine::Bone& bone = arm.getBone();
    // Vertex 1 is (3, 5) in the bone's space after the deform; a and b carry it to world x, c and
    // d to world y.
    EXPECT_NEAR(world[2], 3 * bone.a + 5 * bone.b + bone.worldX, 1e-4);
    EXPECT_NEAR(world[3], 3 * bone.c + 5 * bone.d + bone.worldY, 1e-4);

    s.setToSetupPose();
    EXPECT_EQ(s.drawOrder[0]->getData().name, "body");
    // The arm reference still names the skeleton's own slot, so it sees that the reset has dropped
    // the deform values.
    EXPECT_TRUE(arm.deform.empty());
}

// poseA puts the hand at x = 20 and poseB at 30, both from a setup value of 10. Half-way through
// the 0.2 second mix the hand must therefore be at 25, and at 30 once the mix has run out.
TEST_P(BothVersions, MixingFromOneEntryToTheNextPassesTheHalfWayPose) {
    spine::AnimationStateData stateData(*loaded.data);
    ASSERT_TRUE(stateData.setMix("poseA", "poseB", 0.2f));
    // A mix that names an unknown animation is reported by the return value.
    EXPECT_FALSE(stateData.setMix("poseA", "nope", 0.2f));
    spine::AnimationState state(stateData);
    state.setAnimation(0, "poseA", true);
    state.update(0.5f);
    state.setAnimation(0, "poseB", true);
    state.update(0.1f);
    // The pose is reset before each apply, so that the result comes from the mix alone and not
    // from what the last apply left in the bones.
    skeleton().setToSetupPose();
    state.apply(skeleton());
    EXPECT_NEAR(skeleton().findBone("hand")->x, 10 + 15, 1e-4);
    state.update(0.1f); // the mix is over
    skeleton().setToSetupPose();
    state.apply(skeleton());
    EXPECT_NEAR(skeleton().findBone("hand")->x, 10 + 20, 1e-4);

    // A property only the old entry keys fades back to the setup pose.
    state.setAnimation(0, "poseA", true);
    ASSERT_EQ(state.getCurrent(0)->getMixDuration(), 0); // no mix set from B to A
    // Mix times belong to an ordered pair, so this one has to be set before poseC is started over
    // poseA.
    stateData.setMix("poseA", "poseC", 0.4f);
    state.setAnimation(0, "poseC", true);
    // 0.1 of 0.4 seconds is a quarter of the mix.
    state.update(0.1f);
    skeleton().setToSetupPose();
    state.apply(skeleton());
    // poseC has no key for the hand, so poseA's offset of 10 shrinks to three quarters: 17.5.
    EXPECT_NEAR(skeleton().findBone("hand")->x, 10 + 10 * 0.75f, 1e-4);
    // The arm is on its way from its setup 90 to poseC's 180 and has gone a quarter of it: 112.5.
    EXPECT_NEAR(skeleton().findBone("arm")->rotation, 90 + 90 * 0.25f, 1e-3);
}

TEST_P(BothVersions, LoopingWrapsAndAnEmptyAnimationLoopsAtTimeZero) {
    spine::AnimationStateData stateData(*loaded.data);
    spine::AnimationState state(stateData);
    spine::TrackEntry* entry = state.setAnimation(0, "loop", true);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->getAnimationEnd(), 1);
    // Two whole rounds of the one second animation and a quarter of the third. The arm turns 100
    // degrees in a round, so it stands at 25.
    state.update(2.25f);
    skeleton().setToSetupPose();
    state.apply(skeleton());
    EXPECT_NEAR(skeleton().findBone("arm")->rotation, 90 + 25, 1e-3);
    // The track time is still 2.25. Without looping it is held at the end of the animation instead
    // of wrapped, which gives the full 100 degrees.
    entry->setLoop(false);
    skeleton().setToSetupPose();
    state.apply(skeleton());
    EXPECT_NEAR(skeleton().findBone("arm")->rotation, 90 + 100, 1e-3);

    entry = state.setAnimation(0, "still", true);
    state.update(5);
    // An animation of no length has nothing to wrap by; its time stays 0 however far the track has
    // run.
    EXPECT_FLOAT_EQ(entry->getAnimationTime(), 0);
    EXPECT_TRUE(state.apply(skeleton()));
    // The animation exists, but track 1 is refused with null, just as an unknown name is on track
    // 0.
    EXPECT_EQ(state.setAnimation(1, "still", true), nullptr);
    EXPECT_EQ(state.setAnimation(0, "nope", true), nullptr);
}

// Two separate states pose one skeleton in turn. poseC keys the arm but not the hand, so the
// hand's x of 20 from poseA has to survive the second apply.
TEST_P(BothVersions, ApplyingOnTopKeepsWhatTheFirstAnimationPosed) {
    spine::AnimationStateData stateData(*loaded.data);
    spine::AnimationState first(stateData), second(stateData);
    first.setAnimation(0, "poseA", true);
    second.setAnimation(0, "poseC", true);
    // One reset before both applies; another between them would wipe out what the first state
    // posed.
    skeleton().setToSetupPose();
    first.apply(skeleton());
    second.apply(skeleton());
    // World transforms are worked out once, after both states have written their local values.
    skeleton().updateWorldTransform();
    EXPECT_NEAR(skeleton().findBone("hand")->x, 20, 1e-4);
    EXPECT_NEAR(skeleton().findBone("arm")->rotation, 180, 1e-3);
    // Arm pointing left on screen, hand 20 along it: the hand sits at (-20, 0).
    EXPECT_NEAR(skeleton().findBone("hand")->worldX, -20, 1e-4);
    EXPECT_NEAR(skeleton().findBone("hand")->worldY, 0, 1e-4);
}

TEST_P(BothVersions, QueuedEntryStartsAtTheEndOfTheOneBefore) {
    spine::AnimationStateData stateData(*loaded.data);
    spine::AnimationState state(stateData);
    state.setAnimation(0, "loop", false);
    // A delay of 0 asks for the end of the entry before, and the entry comes back with that time,
    // 1 second, filled in.
    spine::TrackEntry* next = state.addAnimation(0, *loaded.data->findAnimation("poseB"), false, 0);
    EXPECT_FLOAT_EQ(next->getDelay(), 1);
    state.update(0.9f);
    EXPECT_EQ(&state.getCurrent(0)->getAnimation(), loaded.data->findAnimation("loop"));
    // The track has now run 1.2 seconds. The queued entry takes over at 1 and starts with the 0.2
    // left over, so no time is lost at the change.
    state.update(0.3f);
    EXPECT_EQ(state.getCurrent(0), next);
    EXPECT_NEAR(next->getTrackTime(), 0.2f, 1e-5);
}

// IK and transform constraints on a small skeleton, results worked out by hand.
TEST(SkeletonConstraints, IkAimsTheChainAndTransformFollowsItsTarget) {
    // The order fields make the constraints run as two, one, copy. All of them share one target,
    // which none of them moves.
    const char* json = R"({
      "skeleton": { "spine": "4.1.0" },
      "bones": [ { "name": "root" },
                 { "name": "upper", "parent": "root", "length": 10 },
                 { "name": "lower", "parent": "upper", "x": 10, "length": 10 },
                 { "name": "single", "parent": "root", "y": 30, "length": 5 },
                 { "name": "target", "parent": "root", "x": 10, "y": 10 },
                 { "name": "follower", "parent": "root", "x": -7 } ],
      "ik": [ { "name": "two", "bones": [ "upper", "lower" ], "target": "target" },
              { "name": "one", "order": 1, "bones": [ "single" ], "target": "target" } ],
      "transform": [ { "name": "copy", "order": 2, "bones": [ "follower" ], "target": "target", "x": 1,
                       "mixRotate": 0, "mixScaleX": 0, "mixScaleY": 0, "mixShearY": 0 } ] })";
    // The y direction is static, shared by all skeletons, so it is set before anything is read or
    // posed and turned back on the last line.
    spine::Bone::setYDown(false);
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    auto data = reader.readSkeletonData(json);
    ASSERT_TRUE(data) << reader.getError();
    spine::Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    // Two bones of 10 reaching (10, 10): the elbow bends counter-clockwise, at (0, 10) or (10, 0);
    // a positive bend puts it below the line, at (10, 0), and the lower bone points straight up.
    const spine::Bone& lower = *skeleton.findBone("lower");
    EXPECT_NEAR(lower.worldX, 10, 1e-3);
    EXPECT_NEAR(lower.worldY, 0, 1e-3);
    float tipX, tipY;
    // The tip is not a bone of its own; it is the point 10 along the lower bone's x axis, carried
    // into world space.
    lower.localToWorld(10, 0, tipX, tipY);
    EXPECT_NEAR(tipX, 10, 1e-3);
    EXPECT_NEAR(tipY, 10, 1e-3);
    // One bone at (0, 30) turns towards (10, 10).
    const spine::Bone& single = *skeleton.findBone("single");
    // a and c hold the bone's x axis in the world. The way to the target is (10 - 0, 10 - 30), or
    // about -63 degrees.
    EXPECT_NEAR(std::atan2(single.c, single.a), std::atan2(-20.0, 10.0), 1e-4);
    // The follower moves onto the target, one unit along its x axis.
    const spine::Bone& follower = *skeleton.findBone("follower");
    // The target is not turned, so the offset of 1 along its x axis simply adds to 10. At full mix
    // the follower's own -7 has no say.
    EXPECT_NEAR(follower.worldX, 11, 1e-4);
    EXPECT_NEAR(follower.worldY, 10, 1e-4);
    spine::Bone::setYDown(true);
}

} // namespace

namespace {

// One constraint moves its bone towards the target's local values, the other adds those values to
// the bone's own. The mixes differ between properties, so that a mix used for the wrong one would
// show.
TEST(SkeletonConstraints, LocalTransformConstraintsMoveThePoseValues) {
    const char* json = R"({
      "bones": [ { "name": "root" },
                 { "name": "target", "parent": "root", "x": 6, "rotation": 40, "scaleX": 3 },
                 { "name": "absolute", "parent": "root", "x": 2, "rotation": 10 },
                 { "name": "relative", "parent": "root", "x": 2, "rotation": 10 } ],
      "transform": [ { "name": "towards", "bones": [ "absolute" ], "target": "target", "local": true,
                       "mixRotate": 1, "mixX": 0.5, "mixY": 0, "mixScaleX": 1, "mixScaleY": 0, "mixShearY": 0 },
                     { "name": "adding", "bones": [ "relative" ], "target": "target", "local": true, "relative": true,
                       "rotation": 5, "mixRotate": 1, "mixX": 1, "mixY": 0, "mixScaleX": 0.5, "mixScaleY": 0, "mixShearY": 0 } ] })";
    spine::Bone::setYDown(false);
    PlainAttachmentLoader loader;
    spine::SkeletonJson reader(loader);
    auto data = reader.readSkeletonData(json);
    ASSERT_TRUE(data) << reader.getError();
    spine::Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    // Read from the world matrix, because the rotation field keeps the unconstrained pose, as the
    // last check shows.
    const auto rotationOf = [](const spine::Bone& bone) {
        return std::atan2(bone.c, bone.a) * 180 / 3.14159265;
    };
    const spine::Bone& absolute = *skeleton.findBone("absolute");
    EXPECT_NEAR(absolute.worldX, 4, 1e-4); // half-way from 2 to 6
    EXPECT_NEAR(rotationOf(absolute), 40, 1e-3);
    // The length of the x axis is the world scale in x; a mix of 1 takes over the target's 3
    // entirely.
    EXPECT_NEAR(std::hypot(absolute.a, absolute.c), 3, 1e-4);
    const spine::Bone& relative = *skeleton.findBone("relative");
    EXPECT_NEAR(relative.worldX, 8, 1e-4); // 2 + 6
    EXPECT_NEAR(rotationOf(relative), 10 + 40 + 5, 1e-3);
    // The target is 2 above a scale of 1, and half of that added to the bone's own 1 makes 2.
    EXPECT_NEAR(std::hypot(relative.a, relative.c), 2, 1e-4); // half of the target's extra scale
    EXPECT_FLOAT_EQ(relative.rotation, 10);                   // the pose itself is unchanged
    spine::Bone::setYDown(true);
}

} // namespace
