// The game controller's pads and haptic effects over a fake backend: effect ids shared across
// pads, unsupported effects, rumble magnitudes, effects that stay on their own device.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/control/TGameController.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Tests how TGameController maps its effect ids to the devices, using a backend that turns calls
// into text lines. Each fake pad numbers its effects from its own counter, while the controller
// hands its caller one id for an effect made on several pads. Pads are described in the backend
// before AddController, because adding a haptic pad that supports left/right already creates its
// rumble effect and uses up the first index.
class FakePads final : public TGamepadBackend {
public:
    struct Pad {
        bool haptic = false;
        // A bit mask: an effect type is supported when it shares a bit with this value.
        uint16_t supported = 0;
        int32_t nextEffect = 0;
    };
    wxString GetName(int32_t pad) override { return u"Pad " + wxString::Format(u"%d", pad); }
    bool HasHaptic(int32_t pad) override { return pads[pad].haptic; }
    bool SupportsEffect(int32_t pad, uint16_t type) override { return (pads[pad].supported & type) != 0; }
    int32_t CreateEffect(int32_t pad, const THapticEffect& effect) override {
        Log(pad, "create", effect);
        // Returns the index before counting up: a pad that starts at 5 gives 5, then 6.
        return pads[pad].nextEffect++;
    }
    // The effect index is not recorded, so an update line shows the pad and the data but not which
    // effect was changed.
    bool UpdateEffect(int32_t pad, int32_t, const THapticEffect& data) override {
        Log(pad, "update", data);
        return true;
    }
    bool RunEffect(int32_t pad, int32_t effect) override {
        calls.push_back("run " + std::to_string(pad) + ":" + std::to_string(effect));
        // The count check keeps an unknown pad from being added by the lookup. The call is
        // recorded even when the answer is false.
        return pads.count(pad) && pads[pad].haptic;
    }
    bool StopEffect(int32_t pad, int32_t effect) override {
        calls.push_back("stop " + std::to_string(pad) + ":" + std::to_string(effect));
        return true;
    }
    void StopAllEffects(int32_t pad) override { calls.push_back("stopall " + std::to_string(pad)); }

    std::map<int32_t, Pad> pads;
    std::vector<std::string> calls;

private:
    // Writes lines such as "create 0 len 500 100/200", with the large magnitude first; the effect
    // type is left out.
    void Log(int32_t pad, const char* what, const THapticEffect& e) {
        calls.push_back(std::string(what) + " " + std::to_string(pad) + " len " + std::to_string(e.length) + " " +
                        std::to_string(e.largeMagnitude) + "/" + std::to_string(e.smallMagnitude));
    }
};

} // namespace

TEST(GameController, HapticEffectsOnTwoPadsOneOfThemHaptic) {
    FakePads backend;
    backend.pads[0] = {true, kHapticLeftRight, 0};
    backend.pads[3] = {false, 0, 0};
    // Declared after the backend, so it is destroyed first and its backend pointer stays valid for
    // its whole life.
    TGameController controller;
    controller.SetBackend(&backend);
    controller.AddController(0);
    // Listed like the other pad, but without haptics it causes no create call.
    controller.AddController(3);
    EXPECT_EQ(controller.GetControllers(), (std::vector<int32_t>{0, 3}));
    // The haptic pad got its rumble effect: left/right, length 0.
    EXPECT_EQ(backend.calls, std::vector<std::string>{"create 0 len 0 0/0"});

    EXPECT_EQ(controller.CreateHapticLeftRight(500, 100, 200), 1);
    EXPECT_EQ(controller.CreateHapticLeftRight(500, 100, 200), 2);
    backend.calls.clear();
    EXPECT_TRUE(controller.StartHapticEffect(2));
    // Only pad 0 holds the effect; index 0 is its rumble, so the second effect made has index 2.
    EXPECT_EQ(backend.calls, std::vector<std::string>{"run 0:2"});
    EXPECT_FALSE(controller.StartHapticEffect(7));
    EXPECT_TRUE(controller.StopHapticEffect(1));

    backend.calls.clear();
    EXPECT_TRUE(controller.StartRumble(0.5f, 1.0f, 0xFFFFFFFFu));
    // Strengths are scaled by 65000: 0.5 gives 32500 and 1.0 gives 65000. The length passes
    // through unchanged, and the existing rumble effect 0 is updated, not created again.
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"update 0 len 4294967295 32500/65000", "run 0:0"}));
    backend.calls.clear();
    EXPECT_TRUE(controller.StopRumble());
    // The id -1 stands for all effects and reaches the backend just as StopRumble does.
    EXPECT_TRUE(controller.StopHapticEffect(-1));
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"stopall 0", "stopall 0"}));
}

TEST(GameController, UnsupportedEffectsWarnAndGiveMinusOne) {
    LogRecorder log(LOG_WARNING);
    FakePads backend;
    // Haptic but with no supported type, so creation fails on the effect and not on the device.
    backend.pads[1] = {true, 0, 0};
    TGameController controller;
    controller.SetBackend(&backend);
    controller.AddController(1);
    EXPECT_EQ(controller.CreateHapticLeftRight(100, 1, 1), -1);
    // One line in total for adding the pad and for the failed creation.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"controller: Pad 1 does not support this effect"});
    // Without any haptic pad nothing runs or stops.
    TGameController none;
    // The backend still has a haptic pad, but this controller never added it, so there is nothing
    // to act on.
    none.SetBackend(&backend);
    EXPECT_FALSE(none.StartRumble(1, 1, 10));
    EXPECT_FALSE(none.StopRumble());
    EXPECT_FALSE(none.StopAllHapticEffects());
}

TEST(GameController, EffectsRunOnTheirOwnDeviceAndIdsStayUnique) {
    FakePads backend;
    backend.pads[0] = {true, kHapticLeftRight, 0};
    // Starting at 5 makes the indices differ between the pads, so a mix-up would show in the run
    // lines.
    backend.pads[1] = {true, kHapticLeftRight, 5};
    TGameController controller;
    controller.SetBackend(&backend);
    controller.AddController(0);
    controller.AddController(1);
    // Pad 0 makes effect index 1, pad 1 index 6 (after their rumble effects); one id.
    EXPECT_EQ(controller.CreateHapticLeftRight(10, 1, 1), 1);
    backend.calls.clear();
    EXPECT_TRUE(controller.StartHapticEffect(1));
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"run 0:1", "run 1:6"}));
    // Two entries: the next id is 3, and it stays 3 after a pad goes.
    controller.RemoveController(0);
    EXPECT_EQ(controller.CreateHapticLeftRight(10, 1, 1), 3);
    // With one pad left a creation adds a single entry, so the id moves by one; the creation on
    // two pads moved it from 1 to 3.
    EXPECT_EQ(controller.CreateHapticLeftRight(10, 1, 1), 4);
}
