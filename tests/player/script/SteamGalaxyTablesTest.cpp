// The steam and galaxy tables over the real wrappers with fake client entry points: handle
// texts, Steam Input's answers, and what scripts see without a client or with bad arguments.
#include <cstring>
#include <limits>

#include "player/gameclient/TGalaxySDK.h"
#include "player/gameclient/TSteamSDK.h"
#include "player/script/LuaGalaxyFunctions.h"
#include "player/script/LuaSteamFunctions.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// Reinterpreted as a signed 64-bit Lua integer this is -1, so a handle that loses its unsigned
// meaning on the way to scripts shows at once.
constexpr uint64_t kLargestHandle = std::numeric_limits<uint64_t>::max();

// What the fake Steam library was asked last, and the action set it activated.
struct FakeSteamInputState {
    // Starts at a value that no test passes, so an expected 0 can only come from a call that
    // reached the fake.
    uint64_t askedController = 12345;
    uint64_t activatedController = 0, activatedSet = 0;
    bool glyphKnown = true;
};
// The fakes are lambdas without captures, so they reach the running test's state through this
// pointer. It is null outside SetUp and TearDown; the action set and glyph fakes dereference it
// and must not run then.
FakeSteamInputState* steamFake = nullptr;
// Only its address matters: it stands for a non-null interface pointer, and the fakes that receive
// it ignore it.
char steamInterface;

TSteamEntryPoints SteamInputFakes() {
    TSteamEntryPoints api;
    api.Init = [] { return 1; };
    api.User = [] { return static_cast<void*>(&steamInterface); };
    api.Utils = [] { return static_cast<void*>(&steamInterface); };
    api.RemotePlay = [] { return static_cast<void*>(&steamInterface); };
    api.Input = [] { return static_cast<void*>(&steamInterface); };
    api.GetUserId = [](void*) { return uint64_t{76561197960287930ull}; };
    api.IsRunningOnDeck = [](void*) { return 1; };
    api.GetSessionCount = [](void*) { return uint32_t{1}; };
    // Index 0 gives session 9, and the form factor fake answers 3 for session 9 alone. A form
    // factor of 3 in a script therefore shows that the id, not the index, was passed on.
    api.GetSessionId = [](void*, int32_t index) { return uint32_t(index == 0 ? 9 : 0); };
    api.GetSessionClientFormFactor = [](void*, uint32_t session) { return int32_t(session == 9 ? 3 : -1); };
    TSteamInputEntryPoints& input = api.steamInput;
    // Writes two entries into the caller's array and returns their count; the largest handle comes
    // first so that the list is tested with all 64 bits set.
    input.GetConnectedControllers = [](void*, uint64_t* handles) {
        handles[0] = kLargestHandle;
        handles[1] = 5;
        return int32_t{2};
    };
    // The uint64_t constant makes the whole conditional a uint64_t, so the 5 is widened and the
    // large handle is not cut.
    input.GetControllerForGamepadIndex = [](void*, int32_t index) { return index == 0 ? kLargestHandle : 5; };
    input.GetGamepadIndexForController = [](void*, uint64_t controller) {
        return int32_t(controller == 5 ? 1 : 0);
    };
    input.ActivateActionSet = [](void*, uint64_t controller, uint64_t set) {
        steamFake->activatedController = controller;
        steamFake->activatedSet = set;
    };
    input.GetActionSetHandle = [](void*, const char* name) {
        return uint64_t(std::strcmp(name, "menu") == 0 ? 7 : 0);
    };
    input.GetDigitalActionHandle = [](void*, const char*) { return uint64_t{11}; };
    input.GetAnalogActionHandle = [](void*, const char*) { return uint64_t{12}; };
    // Notes the controller before answering, so a test can see which number a handle text became.
    // Before any activation both remembered values are 0, and the answer is 0 for every
    // controller.
    input.GetCurrentActionSet = [](void*, uint64_t controller) {
        steamFake->askedController = controller;
        return controller == steamFake->activatedController ? steamFake->activatedSet : 0;
    };
    // Claims more origins than the buffer holds, as a broken library might.
    input.GetDigitalActionOrigins = [](void*, uint64_t, uint64_t, uint64_t, int32_t* origins) {
        // Writes exactly as many entries as the buffer holds, 100 upwards; only the returned count
        // is too large, so the fake itself stays within bounds.
        for (int32_t i = 0; i < kSteamInputMaxOrigins; ++i)
            origins[i] = 100 + i;
        return int32_t{40};
    };
    input.GetAnalogActionOrigins = [](void*, uint64_t, uint64_t, uint64_t action, int32_t* origins) {
        // Gives the action handle back as the single origin, which proves that the script's third
        // argument arrived as the action.
        origins[0] = static_cast<int32_t>(action);
        return int32_t{1};
    };
    input.GetGlyphForActionOrigin_Legacy = [](void*, int32_t) {
        return steamFake->glyphKnown ? "/glyphs/a.png" : static_cast<const char*>(nullptr);
    };
    input.GetStringForActionOrigin = [](void*, int32_t) { return "A Button"; };
    input.GetDigitalActionData = [](void*, uint64_t, uint64_t action, TSteamDigitalActionData* data) {
        // Pressed for action 11 only, while every action is active, so the two flags can differ.
        data->state = action == 11;
        data->active = 1;
    };
    input.GetAnalogActionData = [](void*, uint64_t, uint64_t, TSteamAnalogActionData* data) {
        data->mode = 4;
        // Both values are exact in binary floating point, so the formatted text in the test needs
        // no tolerance.
        data->x = 0.5f;
        data->y = -0.25f;
        data->active = 1;
    };
    input.GetMotionData = [](void*, uint64_t, TSteamMotionData* data) {
        // Must not appear in the script's answer, which holds the three accelerations and then the
        // three rotation velocities, 1 to 6.
        data->rotQuatW = 9;
        data->posAccelX = 1, data->posAccelY = 2, data->posAccelZ = 3;
        data->rotVelX = 4, data->rotVelY = 5, data->rotVelZ = 6;
    };
    input.ShowBindingPanel = [](void*, uint64_t controller) { return int(controller == 5); };
    return api;
}

// Gives each test its own fake state and wrappers. No client is installed by SetUp, so a test runs
// without one until it calls InstallSteam or sets the galaxy client itself.
class SteamGalaxyTablesTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        steamFake = &fakeState;
    }
    void TearDown() override {
        // The script tables are given pointers to members of this fixture, so both are taken back
        // before the members are destroyed.
        SetLuaSteamClient(nullptr);
        SetLuaGalaxyClient(nullptr);
        steamFake = nullptr;
        PlayerGameTest::TearDown();
    }
    void InstallSteam(const TSteamEntryPoints& api) {
        // A failed assertion leaves only this helper, not the calling test; the client then stays
        // unset.
        ASSERT_TRUE(steam.Attach(api));
        SetLuaSteamClient(&steam);
    }
    FakeSteamInputState fakeState;
    TSteamSDK steam;
    TGalaxySDK galaxy;
};

// One bad character makes the whole text 0 rather than ending the number early: 12a gives 0, not
// 12. Signs, spaces and points count as bad characters, leading zeros do not. A result of 0 can
// therefore mean an empty, malformed, wrapped or real zero text.
TEST(SteamHandleTexts, AreReadDigitByDigitWrappingAndAnythingElseIsZero) {
    const struct {
        const char* text;
        uint64_t handle;
    } cases[] = {{"", 0},
                 {"42", 42},
                 {"007", 7},
                 {"18446744073709551615", kLargestHandle},
                 {"18446744073709551616", 0}, // wraps modulo 2^64
                 {"18446744073709551617", 1},
                 {"12a", 0},
                 {"-1", 0},
                 {" 1", 0},
                 {"1.0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SteamHandleFromText(c.text), c.handle) << '"' << c.text << '"';
}

// Counting results with select tells a function that returns nothing (0) from one that returns nil
// (1), which Eval of the plain call might not show. The same table is run twice, first with no
// client and then with clients that lack their interfaces.
TEST_F(SteamGalaxyTablesTest, WithoutAClientEveryFunctionAnswersNothingOrFalse) {
    const struct {
        const char* call;
        const char* answer;
    } cases[] = {
        {"steam.userID", "nil"},
        {"steam.getFormFactor()", "false"},
        {"steam.isSteamDeck()", "false"},
        {"select('#', steam.getCurrentGameLanguage())", "0"},
        {"select('#', steam.getControllers())", "0"},
        {"select('#', steam.getControllerForGamepadIndex(0))", "0"},
        {"select('#', steam.getGamepadIndexForController('5'))", "0"},
        {"select('#', steam.activateActionSet('5', '7'))", "0"},
        {"select('#', steam.getActionSetHandle('menu'))", "0"},
        {"select('#', steam.getDigitalActionOrigins('5', '7', '11'))", "0"},
        {"select('#', steam.getGlyphForActionOrigin(1))", "0"},
        {"select('#', steam.getDigitalActionData('5', '11'))", "0"},
        {"select('#', steam.getAnalogActionData('5', '12'))", "0"},
        {"select('#', steam.getMotionData('5'))", "0"},
        {"select('#', steam.showBindingPanel('5'))", "0"},
        {"select('#', galaxy.getCurrentGameLanguage())", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.answer) << c.call;
    // A wrapper whose library gave no user, apps or input interface answers the same.
    TSteamEntryPoints bare;
    // Init alone is enough for Attach to succeed, so the second pass gets past the check for a
    // client and meets the absent interfaces.
    bare.Init = [] { return 1; };
    InstallSteam(bare);
    galaxy.Attach(TGalaxyEntryPoints());
    SetLuaGalaxyClient(&galaxy);
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.answer) << c.call << " with a bare library";
}

// The expected text is the same in both passes, so argument checks may not depend on whether a
// client is there. Moving them behind the client check would make the first pass return quietly
// instead of raising.
TEST_F(SteamGalaxyTablesTest, BadArgumentsRaiseLuasArgumentErrorsWithOrWithoutSteam) {
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"steam.getCurrentActionSet({})",
         "bad argument #1 to 'getCurrentActionSet' (string expected, got table)"},
        {"steam.getGamepadIndexForController()",
         "bad argument #1 to 'getGamepadIndexForController' (string expected, got no value)"},
        {"steam.activateActionSet('1')",
         "bad argument #2 to 'activateActionSet' (string expected, got no value)"},
        {"steam.getAnalogActionOrigins('1', '2', false)",
         "bad argument #3 to 'getAnalogActionOrigins' (string expected, got boolean)"},
        {"steam.getStringForActionOrigin('A')",
         "bad argument #1 to 'getStringForActionOrigin' (number expected, got string)"},
        {"steam.getGlyphForActionOrigin(1.5)",
         "bad argument #1 to 'getGlyphForActionOrigin' (number has no integer representation)"},
        {"steam.getControllerForGamepadIndex(nil)",
         "bad argument #1 to 'getControllerForGamepadIndex' (number expected, got nil)"},
        {"steam.getActionSetHandle()",
         "bad argument #1 to 'getActionSetHandle' (string expected, got no value)"},
    };
    // The pass without Steam has to come first, because an installed client stays until TearDown.
    for (int withSteam = 0; withSteam < 2; ++withSteam) {
        if (withSteam) InstallSteam(SteamInputFakes());
        for (const auto& c : cases)
            EXPECT_NE(Run(c.call).find(c.error), std::string::npos) << c.call << " gave " << Run(c.call);
    }
}

TEST_F(SteamGalaxyTablesTest, SteamInputAnswersWithHandleTexts) {
    InstallSteam(SteamInputFakes());
    EXPECT_EQ(Eval("#steam.getControllers()"), "2");
    EXPECT_EQ(Eval("steam.getControllers()[1]"), "18446744073709551615");
    EXPECT_EQ(Eval("steam.getControllers()[2]"), "5");
    // The same controller as an integer: its 64 bits, signed.
    ASSERT_EQ(luaL_dostring(state, "return steam.getControllerForGamepadIndex(0)"), LUA_OK);
    ASSERT_TRUE(lua_isinteger(state, -1));
    // The integer is -1 in Lua; cast to uint64_t it becomes 2^64 - 1 again, the handle the fake
    // returned.
    EXPECT_EQ(std::to_string(static_cast<uint64_t>(lua_tointeger(state, -1))), "18446744073709551615");
    // Drops the result so that the following Eval calls start from an empty stack.
    lua_settop(state, 0);
    EXPECT_EQ(Eval("steam.getGamepadIndexForController('5')"), "1");

    EXPECT_EQ(Eval("steam.getActionSetHandle('menu')"), "7");
    EXPECT_EQ(Eval("math.type(steam.getDigitalActionHandle('jump'))"), "nil"); // a text, not a number
    EXPECT_EQ(Eval("steam.getDigitalActionHandle('jump')"), "11");
    // Feeds one function's handle text straight into another, as scripts do: menu becomes the text
    // 7, which is read back to the number 7 for the fake.
    EXPECT_EQ(Eval("select('#', steam.activateActionSet('5', steam.getActionSetHandle('menu')))"), "0");
    EXPECT_EQ(fakeState.activatedController, 5u);
    EXPECT_EQ(fakeState.activatedSet, 7u);
    // Relies on the activation above; the fake answers 7 only for the controller activated last.
    EXPECT_EQ(Eval("steam.getCurrentActionSet('5')"), "7");
    // A text with a letter stands for controller 0.
    EXPECT_EQ(Eval("steam.getCurrentActionSet('5x')"), "0");
    EXPECT_EQ(fakeState.askedController, 0u);

    EXPECT_EQ(Eval("table.concat(steam.getDigitalActionOrigins('5', '7', '11'), ',')"),
              "100,101,102,103,104,105,106,107"); // the library's 40 capped at the buffer's 8
    EXPECT_EQ(Eval("table.concat(steam.getAnalogActionOrigins('5', '7', '12'), ',')"), "12");
    EXPECT_EQ(Eval("steam.getStringForActionOrigin(1)"), "A Button");
    EXPECT_EQ(Eval("steam.getGlyphForActionOrigin(1)"), "/glyphs/a.png");
    // Turns the glyph path into a null pointer for the next call, which must then return no value
    // at all.
    fakeState.glyphKnown = false;
    EXPECT_EQ(Eval("select('#', steam.getGlyphForActionOrigin(1))"), "0");

    // The first flag is the pressed state, the second whether the action is active; tostring uses
    // only its first argument, so select(1, ...) yields just the pressed flag.
    EXPECT_EQ(Eval("table.concat({tostring(select(1, steam.getDigitalActionData('5', '11'))), "
                   "tostring(select(2, steam.getDigitalActionData('5', '11')))}, ',')"),
              "true,true");
    // Action 12 is not pressed, yet both values are still returned; false must not be dropped as
    // if there were no answer.
    EXPECT_EQ(Eval("select('#', steam.getDigitalActionData('5', '12'))"), "2");
    // Scripts get x, y, the active flag and then the mode, not the order in which the fake fills
    // the structure.
    EXPECT_EQ(Eval("string.format('%g,%g,%s,%d', steam.getAnalogActionData('5', '12'))"), "0.5,-0.25,true,4");
    EXPECT_EQ(Eval("select('#', steam.getMotionData('5'))"), "6");
    EXPECT_EQ(Eval("string.format('%g %g %g %g %g %g', steam.getMotionData('5'))"), "1 2 3 4 5 6");
    EXPECT_EQ(Eval("steam.showBindingPanel('5')"), "true");
    EXPECT_EQ(Eval("steam.showBindingPanel('4')"), "false");
}

TEST_F(SteamGalaxyTablesTest, SteamPropertiesAndLookups) {
    InstallSteam(SteamInputFakes());
    EXPECT_EQ(Eval("steam.userID"), "76561197960287930");
    EXPECT_EQ(Eval("steam.getFormFactor()"), "3");
    EXPECT_EQ(Eval("steam.isSteamDeck()"), "true");
    // Assignments are ignored; unknown and non-string keys give nil.
    EXPECT_EQ(Run("steam.userID = 'x'; steam.isSteamDeck = 1; steam.mine = 2"), "ok");
    EXPECT_EQ(Eval("steam.userID"), "76561197960287930");
    EXPECT_EQ(Eval("type(steam.isSteamDeck)"), "function");
    EXPECT_EQ(Eval("steam.mine"), "nil");
    EXPECT_EQ(Eval("steam[1]"), "nil");
    // The type name lives in the metatable and must not leak out as a key of the table itself.
    EXPECT_EQ(Eval("steam.__name"), "nil");
    EXPECT_EQ(Eval("getmetatable(steam).__name"), "Quelvarine.TSteam");
}

TEST_F(SteamGalaxyTablesTest, GalaxyGivesItsLanguageAndKeepsScriptFields) {
    TGalaxyEntryPoints api;
    api.Apps = [] { return static_cast<void*>(&steamInterface); };
    api.GetCurrentGameLanguage = [](void*) { return "français"; };
    galaxy.Attach(api);
    SetLuaGalaxyClient(&galaxy);
    EXPECT_EQ(Eval("galaxy.getCurrentGameLanguage()"), "français");
    EXPECT_EQ(Eval("galaxy[1]"), "nil");
    EXPECT_EQ(Eval("galaxy.other"), "nil");
    // Unlike the steam table, which drops assignments, this one stores a script's own fields and
    // gives them back.
    EXPECT_EQ(Run("galaxy.mine = 5"), "ok");
    EXPECT_EQ(Eval("galaxy.mine"), "5");
    EXPECT_EQ(Eval("getmetatable(galaxy).__name"), "Quelvarine.TGalaxy");
}

} // namespace
