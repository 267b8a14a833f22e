// The haptic commands over a recording gamepad backend: effect words, -1 for "not given",
// shared effect ids across devices, rumble strengths and stopping.
#include <map>

#include "tests/player/script/PlayerTestGame.h"

namespace {

// Checks the script haptic commands by swapping the gamepad hardware for a recorder. A test
// connects pads by number, runs a command through Eval or Run, then compares the script's answer
// with what reached the recorder. Connecting must come first, since effects are made only on open
// pads, and connecting itself makes one effect per pad. Tests therefore clear the recorded lists
// between the preparation and the step they measure.
class RecordingPads final : public TGamepadBackend {
public:
    wxString GetName(int32_t pad) override { return u"pad " + Utf8ToWxString(std::to_string(pad)); }
    bool HasHaptic(int32_t pad) override { return open.count(pad) > 0; }
    // Refuses a type that shares a bit with the unsupported mask, so a test can switch off one
    // effect kind for all pads at once.
    bool SupportsEffect(int32_t pad, uint16_t type) override {
        return open.count(pad) && !(type & unsupported);
    }
    // Returned indices count from 0 separately for each pad, because the map starts a new entry at
    // 0. Clearing created does not reset them. A closed pad answers -1 and leaves no record.
    int32_t CreateEffect(int32_t pad, const THapticEffect& effect) override {
        if (!open.count(pad)) return -1;
        created.push_back({pad, effect});
        return nextIndex[pad]++;
    }
    // Recorded before the check, so an update on a closed pad counts too.
    bool UpdateEffect(int32_t pad, int32_t effect, const THapticEffect& data) override {
        updates.push_back({pad, data});
        return open.count(pad) && effect >= 0;
    }
    bool RunEffect(int32_t pad, int32_t effect) override {
        calls.push_back("run " + std::to_string(pad) + "/" + std::to_string(effect));
        return open.count(pad) > 0;
    }
    // The call is noted even when the pad is gone and the answer is false; the unplugging test
    // relies on that.
    bool StopEffect(int32_t pad, int32_t effect) override {
        calls.push_back("stop " + std::to_string(pad) + "/" + std::to_string(effect));
        return open.count(pad) > 0;
    }
    void StopAllEffects(int32_t pad) override { calls.push_back("stop all " + std::to_string(pad)); }

    struct Made {
        int32_t pad;
        THapticEffect effect;
    };
    std::map<int32_t, bool> open;
    std::map<int32_t, int32_t> nextIndex;
    uint16_t unsupported = 0;
    std::vector<Made> created, updates;
    std::vector<std::string> calls;
};

class HapticCommandsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        // The controller gets the address of pads, which must stay alive for as long as the
        // controller uses it.
        control->GetGameController().SetBackend(&pads);
    }
    void Connect(int32_t pad) {
        // The pad must be open before it is added, or the rumble effect made on adding would be
        // refused with -1.
        pads.open[pad] = true;
        control->GetGameController().AddController(pad);
    }
    RecordingPads pads;
};

// With no pad there is no error: creating answers -1, while starting and stopping answer false.
TEST_F(HapticCommandsTest, WithoutControllersNothingIsCreatedOrStarted) {
    EXPECT_EQ(Eval("createHapticEffectConstant('constant', 100, 0, 1000, 0, 0, 0, 0, 'none')"), "-1");
    EXPECT_EQ(Eval("createHapticEffectLeftRight('leftright', 100, 1, 2)"), "-1");
    EXPECT_EQ(Eval("startHapticRumble(50, 50, 100)"), "false");
    EXPECT_EQ(Eval("startHapticEffect(1)"), "false");
    EXPECT_EQ(Eval("stopHapticRumble()"), "false");
}

TEST_F(HapticCommandsTest, EachFamilyTakesOnlyItsWordsAndFillsItsMembers) {
    Connect(7);
    pads.created.clear(); // the pad's own rumble effect
    // Wrong effect words and a wrong direction word fail on execution, whereas too few arguments
    // are a syntax error. None of the four may reach the backend.
    EXPECT_EQ(Run("createHapticEffectCondition('Spring', 1, 2, 3, 4, 5, 6, 7, 8)"),
              "Failed to execute command createHapticEffectCondition");
    EXPECT_EQ(Run("createHapticEffectConstant('sine', 1, 2, 3, 4, 5, 6, 7, 'none')"),
              "Failed to execute command createHapticEffectConstant");
    EXPECT_EQ(Run("createHapticEffectRamp('ramp', 1, 2, 3, 4, 5, 6, 7, 8, 'sideways')"),
              "Failed to execute command createHapticEffectRamp");
    EXPECT_EQ(Run("createHapticEffectRamp('ramp', 1, 2)"),
              "Invalid syntax for command createHapticEffectRamp");
    EXPECT_TRUE(pads.created.empty());

    // Ids start at 1 here because the pad's own rumble effect already took index 0, and clearing
    // the list does not give it back.
    EXPECT_EQ(Eval("createHapticEffectCondition('friction', -1, 2, 70000, 4, -5, 6, 7, -8)"), "1");
    EXPECT_EQ(Eval("createHapticEffectPeriodic('leftright', 1000, 0, 100, 2000, 0, 9000, 10, 11, 12, 13, "
                   "'polar', 18000)"),
              "2");
    EXPECT_EQ(Eval("createHapticEffectConstant('constant', 500, 1, -300, 0, 0, 0, 0, 'cartesian', 1, -1, 2)"),
              "3");
    // Stops the test here if an effect is missing, since the lines below index the list.
    ASSERT_EQ(pads.created.size(), 3u);
    const THapticEffect& condition = pads.created[0].effect;
    EXPECT_EQ(condition.type, kHapticFriction);
    EXPECT_EQ(condition.length, 0u); // -1: not given
    // Too large a value is cut to 16 bits rather than clamped: 70000 becomes 4464.
    EXPECT_EQ(condition.rightSat, uint16_t(70000 & 0xFFFF));
    EXPECT_EQ(condition.rightCoeff, -5);
    EXPECT_EQ(condition.center, -8);
    const THapticEffect& periodic = pads.created[1].effect;
    EXPECT_EQ(periodic.type, kHapticLeftRight);
    EXPECT_EQ(periodic.period, 100);
    EXPECT_EQ(periodic.magnitude, 2000);
    EXPECT_EQ(periodic.phase, 9000);
    EXPECT_EQ(periodic.fadeLevel, 13);
    EXPECT_TRUE(periodic.directionSet);
    EXPECT_EQ(periodic.directionType, 0); // polar
    EXPECT_EQ(periodic.direction[0], 18000);
    const THapticEffect& constant = pads.created[2].effect;
    EXPECT_EQ(constant.level, -300);
    EXPECT_EQ(constant.directionType, 1); // cartesian
    EXPECT_EQ(constant.direction[1], -1);
    EXPECT_EQ(constant.direction[2], 2);
}

TEST_F(HapticCommandsTest, IdsAreSharedAcrossDevicesAndRunOnEach) {
    Connect(1);
    Connect(2);
    EXPECT_EQ(Eval("createHapticEffectLeftRight('leftright', 100, 1, 2)"), "1");
    // The second effect gets id 3, not 2, with two pads connected, though its index on each pad is
    // 2. An id is thus not a backend index.
    EXPECT_EQ(Eval("createHapticEffectLeftRight('leftright', 100, 3, 4)"), "3");
    pads.unsupported = kHapticRamp;
    // No pad supports the type now, so no effect is made and the script gets -1.
    EXPECT_EQ(Eval("createHapticEffectRamp('ramp', 100, 0, 0, 1, 0, 0, 0, 0, 'none')"), "-1");
    pads.calls.clear();
    EXPECT_EQ(Eval("startHapticEffect(3)"), "true");
    EXPECT_EQ(pads.calls, (std::vector<std::string>{"run 1/2", "run 2/2"}));
    EXPECT_EQ(Eval("startHapticEffect(2)"), "false"); // no such id
    EXPECT_EQ(Eval("startHapticEffect(-1)"), "false");
    EXPECT_EQ(Eval("startHapticEffect(99999999)"), "false");

    // A pad pulled out while its effect runs.
    pads.open.erase(2);
    control->GetGameController().RemoveController(2);
    pads.calls.clear();
    // Pad 2 is still asked to stop and answers false; the success of pad 1 is enough for true.
    EXPECT_EQ(Eval("stopHapticEffect(3)"), "true");
    EXPECT_EQ(pads.calls, (std::vector<std::string>{"stop 1/2", "stop 2/2"}));
    pads.open.erase(1);
    EXPECT_EQ(Eval("startHapticEffect(1)"), "false");
    // Stopping with -1 answers true although no pad is open any more, while starting with -1
    // answered false above.
    EXPECT_EQ(Eval("stopHapticEffect(-1)"), "true");
}

TEST_F(HapticCommandsTest, RumbleStrengthsBecomeMagnitudesAndStopStopsEverything) {
    Connect(4);
    // Strengths run from 0 to 100 and are scaled by 650: 100 gives 65000 and 50 gives 32500. A
    // duration of -1 becomes the largest length here, while a created effect turns it into 0.
    EXPECT_EQ(Eval("startHapticRumble(100, 50, -1)"), "true");
    ASSERT_EQ(pads.updates.size(), 1u);
    EXPECT_EQ(pads.updates[0].effect.largeMagnitude, 65000);
    EXPECT_EQ(pads.updates[0].effect.smallMagnitude, 32500);
    EXPECT_EQ(pads.updates[0].effect.length, 0xFFFFFFFFu);
    for (const char* call :
         {"startHapticRumble(101, 0, 10)", "startHapticRumble(-1, 0, 10)", "startHapticRumble(0, 101, 10)"})
        EXPECT_EQ(Run(call), "Failed to execute command startHapticRumble") << call;
    // Still one update: the three calls out of range were refused before they touched the pad.
    EXPECT_EQ(pads.updates.size(), 1u);
    EXPECT_EQ(Eval("createHapticEffectLeftRight('leftright', 100, 1, 2)"), "1");
    pads.calls.clear();
    EXPECT_EQ(Eval("stopHapticRumble()"), "true");
    // A single call for the whole pad, not one stop for each effect.
    EXPECT_EQ(pads.calls, std::vector<std::string>{"stop all 4"});
}

} // namespace
