// SDL's gamepads on virtual joysticks: a pad without a haptic device plays left/right effects
// through its driver's rumble, which reaches the device's rumble callback; a pad removed while
// it rumbles refuses further effects without a crash.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "player/input/TSDLGamepads.h"
#include "runtime/control/TGameController.h"

namespace {

using RumbleCalls = std::vector<std::pair<int, int>>;

int RecordRumble(void* calls, Uint16 low, Uint16 high) {
    static_cast<RumbleCalls*>(calls)->emplace_back(low, high);
    return 0;
}

class SDLGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override {
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // A virtual gamepad, with a rumble that records its calls or without one; its device index.
    int Attach(bool rumbles) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        if (rumbles) {
            desc.Rumble = RecordRumble;
            desc.userdata = &calls;
        }
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    RumbleCalls calls;
    TSDLGamepads pads;
    TGameController controller;
};

TEST_F(SDLGamepadsTest, RumbleStrengthsAndEffectsReachTheDevicesRumble) {
    const int32_t pad = pads.Open(Attach(true));
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_TRUE(pads.HasHaptic(pad));
    EXPECT_TRUE(pads.SupportsEffect(pad, kHapticLeftRight));
    EXPECT_FALSE(pads.SupportsEffect(pad, kHapticSine));
    controller.SetBackend(&pads);
    controller.AddController(pad);

    // startHapticRumble(100, 50, 500): full strength is 65000.
    EXPECT_TRUE(controller.StartRumble(1.0f, 0.5f, 500));
    EXPECT_EQ(calls, (RumbleCalls{{65000, 32500}}));
    const int32_t effect = controller.CreateHapticLeftRight(200, 1000, 2000);
    EXPECT_EQ(effect, 1);
    EXPECT_TRUE(controller.StartHapticEffect(effect));
    EXPECT_EQ(calls.back(), std::make_pair(1000, 2000));
    EXPECT_TRUE(controller.StopHapticEffect(effect));
    EXPECT_EQ(calls.back(), std::make_pair(0, 0));
    // Only left/right effects play on a rumble; indexes it never gave are refused.
    THapticEffect sine;
    sine.type = kHapticSine;
    EXPECT_EQ(controller.CreateHapticEffect(sine), -1);
    EXPECT_FALSE(pads.RunEffect(pad, 7));
    EXPECT_FALSE(pads.RunEffect(pad, -1));
    EXPECT_FALSE(pads.UpdateEffect(pad, 0, sine));
}

TEST_F(SDLGamepadsTest, APadRemovedWhileItRumblesRefusesEffects) {
    const int index = Attach(true);
    const int32_t pad = pads.Open(index);
    ASSERT_GE(pad, 0) << SDL_GetError();
    controller.SetBackend(&pads);
    controller.AddController(pad);
    ASSERT_TRUE(controller.StartRumble(1.0f, 1.0f, 0xFFFFFFFFu));
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    // Other strengths, or SDL would only extend the rumble that plays.
    THapticEffect softer;
    softer.length = 100;
    softer.largeMagnitude = softer.smallMagnitude = 1000;
    EXPECT_TRUE(pads.UpdateEffect(pad, 0, softer)); // kept until it runs
    EXPECT_FALSE(pads.RunEffect(pad, 0));
    EXPECT_FALSE(pads.StopEffect(pad, 0));
    controller.StopRumble();
    EXPECT_EQ(calls.size(), 1u);
    pads.Close(pad);
    EXPECT_FALSE(pads.HasHaptic(pad));
}

TEST_F(SDLGamepadsTest, APadWithoutRumbleOrHapticsHasNone) {
    const int32_t pad = pads.Open(Attach(false));
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_FALSE(pads.HasHaptic(pad));
    EXPECT_FALSE(pads.SupportsEffect(pad, kHapticLeftRight));
    EXPECT_EQ(pads.CreateEffect(pad, THapticEffect{}), -1);
}

} // namespace
