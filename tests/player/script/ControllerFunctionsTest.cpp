// The system table's controller functions on SDL virtual gamepads, and setPaused.
#include <SDL.h>

#include "tests/player/script/PlayerTestGame.h"

namespace {

// Refuses every effect call, with -1 as the effect id and false elsewhere, so the tests can
// register controllers without a rumble device.
class PadsWithoutHaptics final : public TGamepadBackend {
public:
    // Differs from both names given to the virtual gamepads, so the "Pad One" expectation shows
    // that the script does not get its answer from here.
    wxString GetName(int32_t) override { return u"virtual"; }
    bool HasHaptic(int32_t) override { return false; }
    bool SupportsEffect(int32_t, uint16_t) override { return false; }
    int32_t CreateEffect(int32_t, const THapticEffect&) override { return -1; }
    bool UpdateEffect(int32_t, int32_t, const THapticEffect&) override { return false; }
    bool RunEffect(int32_t, int32_t) override { return false; }
    bool StopEffect(int32_t, int32_t) override { return false; }
    void StopAllEffects(int32_t) override {}
};

class ControllerFunctionsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The fixture keeps ownership: pads is a member, so it is still alive when TearDown runs.
        control->GetGameController().SetBackend(&pads);
    }
    void TearDown() override {
        // Gamepads are closed while their devices and the subsystem still exist; quitting first
        // would leave these pointers dangling.
        for (SDL_GameController* gamepad : opened)
            SDL_GameControllerClose(gamepad);
        // Detaching a device moves the later device indices down by one. Counting down visits 1
        // and then 0 for two gamepads, while counting up would skip the second.
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        PlayerGameTest::TearDown();
    }
    // A virtual gamepad opened by the game controller; its instance id.
    int32_t AttachGamepad(const char* name) {
        SDL_VirtualJoystickDesc desc;
        // Fields that are not set below, among them the callback pointers, must be null for SDL.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return -1;
        SDL_GameController* gamepad = SDL_GameControllerOpen(index);
        if (!gamepad) return -1;
        opened.push_back(gamepad);
        // The device index from attaching can shift when devices go; the instance id stays with
        // the device, so the game controller and the scripts are given that one.
        const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad));
        control->GetGameController().AddController(id);
        return id;
    }
    PadsWithoutHaptics pads;
    std::vector<SDL_GameController*> opened;
};

TEST_F(ControllerFunctionsTest, WithoutGamepadsNothingAnswers) {
    EXPECT_EQ(Eval("system.controllerCount()"), "0");
    // select('#', ...) counts the returned values, so "0" means that nothing came back, not even a
    // nil.
    EXPECT_EQ(Eval("select('#', system.controllerGuid(0))"), "0");
    EXPECT_EQ(Eval("select('#', system.controllerName(0))"), "0");
    EXPECT_EQ(Eval("system.joystickIsController(0)"), "false");
    EXPECT_NE(Run("system.controllerGuid('first')").find("bad argument #1"), std::string::npos);
}

TEST_F(ControllerFunctionsTest, OpenedVirtualGamepadsAnswerWithSdlsValues) {
    const int32_t first = AttachGamepad("Pad One");
    const int32_t second = AttachGamepad("Pad Two");
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GT(second, first);
    // The count is the highest registered id plus one, not the number of gamepads: ids 3 and 4
    // would give 5. Scripts can thus loop over ids from 0.
    EXPECT_EQ(Eval("system.controllerCount()"), std::to_string(second + 1));
    EXPECT_EQ(Eval("system.joystickCount()"), "2");
    // Room for 32 hex digits and the terminating null.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(opened[1])), guid,
                              sizeof guid);
    EXPECT_EQ(Eval("system.controllerGuid(" + std::to_string(second) + ")"), guid);
    EXPECT_EQ(Eval("#system.controllerGuid(" + std::to_string(second) + ")"), "32");
    EXPECT_EQ(Eval("select(1, system.controllerName(" + std::to_string(first) + "))"), "Pad One");
    EXPECT_EQ(Eval("system.joystickIsController(" + std::to_string(first) + ")"), "true");

    // Removed from the game controller: no longer answered.
    control->GetGameController().RemoveController(second);
    EXPECT_EQ(Eval("system.controllerCount()"), std::to_string(first + 1));
    EXPECT_EQ(Eval("select('#', system.controllerGuid(" + std::to_string(second) + "))"), "0");
}

TEST_F(PlayerGameTest, SetPausedRefusesOtherTargets) {
    // A string, a number and a missing flag are ignored without an error, whereas the file handle
    // below, a userdata of another type, raises one.
    EXPECT_EQ(Run("system.setPaused('x', true); system.setPaused(12, true); system.setPaused(12)"), "ok");
    EXPECT_NE(Run("system.setPaused(io.stdout, true)").find("Quelvarine.TQuelvarineObject expected"),
              std::string::npos);
}

} // namespace
