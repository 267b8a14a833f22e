// The shown scene's light map and snoop effect: colours read at the nearest pixel and darkened
// by the brightness, a cross-fade stepped at most 50 ms a frame, the script function that may
// rewrite a colour, and snoop animations fading together, turning back from where they stand.
#include "runtime/scenes/THScene.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/LightmapFunction.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TObject.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"
#include "tests/runtime/objects/EntityFixture.h"

namespace {

// A clock the tests move by hand. It is not set back between tests, so they rely on differences
// only, never on its absolute value.
uint32_t lightmapNow = 1000;
uint32_t LightmapNow() {
    return lightmapNow;
}

class SceneLightmapTest : public ::testing::Test {
protected:
    // Passed when a field changes while a THScene is running, so that the scene hears of it.
    // Values set before the start are stored with 0.
    static constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;
    void SetUp() override {
        RegisterComponentHooks(GetEntityRegistry());
        THScene::SetLightmapTicks(LightmapNow);
        scene = game.CreateObject(TableId::Scenes, TQelObjRef(), -1, false);
        TSprite background;
        background.SetPath(TUtf8String(QEL_TEST_DATA "/runtime/background-200x100.png"));
        scene.SetSprite(XmlId::SceneSprite, background, 0);
        scene.SetInt(XmlId::SceneBrightness, 100, 0);
        // 4 x 2 pixels over the 200 x 100 scene: each pixel covers 50 x 50.
        WriteLightmap("day.png",
                      {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x112233, 0x445566, 0x778899, 0xAABBCC});
        WriteLightmap("night.png", std::vector<uint32_t>(8, 0x000000));
    }
    // The clock and the light map function are set process-wide, not per scene, and would
    // otherwise carry over into the next test.
    void TearDown() override {
        THScene::SetLightmapTicks(nullptr);
        SetLightmapFunction(wxString());
        StopAllActions();
        DeleteAllAnimations();
    }
    // Colours 0xRRGGBB, row by row.
    void WriteLightmap(const std::string& name, const std::vector<uint32_t>& colours) {
        TPictureIO picture;
        picture.SetSize(4, 2);
        // A failing assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(picture.AllocatePixels(false));
        for (int32_t y = 0; y < 2; ++y) {
            uint8_t* pixel = picture.GetRow(y);
            for (int32_t x = 0; x < 4; ++x) {
                const uint32_t c = colours[size_t(y * 4 + x)];
                // WritePixel returns where the next pixel goes, so the pointer is carried along
                // the row and fetched anew for each one.
                pixel = picture.WritePixel(pixel, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255);
            }
        }
        ASSERT_TRUE(picture.SaveAs(folder.Engine(name), false));
    }
    // The scene needs its data object before it starts. The caller owns the result, which is a
    // local variable in the tests and so goes before the fixture's game and folder.
    std::unique_ptr<THScene> Start() {
        auto running = std::make_unique<THScene>();
        running->Attach(scene);
        running->Start();
        return running;
    }

    RecordingPictureRenderer renderer;
    TempFolder folder;
    TQuelvarineGame game;
    TQelObjRef scene;
};

} // namespace

TEST_F(SceneLightmapTest, ColoursComeFromTheNearestPixelAndTheBrightness) {
    scene.SetInt(XmlId::SceneBrightness, 50, 0);
    auto running = Start();
    // Without a light map the top byte is 0xFF, while colours read from a map have 0 there. Both
    // grey checks of this test run at brightness 50.
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(10, 10)), 0xFF7F7F7Fu) << "no light map: grey";

    scene.SetInt(XmlId::SceneBrightness, 100, kNotify);
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("day.png"), kNotify);
    struct Case {
        wxPoint at;
        uint32_t colour;
    };
    // A point takes the pixel that covers it: 49 / 50 is still pixel 0, and 60 is in pixel 1.
    // Points outside use the nearest edge, so (-40, 500) reads the first pixel of the second row.
    // The INT_MAX and INT_MIN case shows that the scaling must not overflow on its way to the
    // edge.
    const Case cases[] = {
        {{0, 0}, 0x102030},
        {{49, 49}, 0x102030},
        {{60, 0}, 0x405060},
        {{199, 99}, 0xAABBCC},
        {{160, 60}, 0xAABBCC},
        {{-40, 500}, 0x112233},
        {{INT_MAX, INT_MIN}, 0xA0B0C0},
        {{1000, 30}, 0xA0B0C0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(running->GetLightmapColor(nullptr, c.at), c.colour) << c.at.x << "," << c.at.y;

    // Below full brightness every channel is scaled and truncated; the light map's own colour
    // is kept at full brightness.
    scene.SetInt(XmlId::SceneBrightness, 50, kNotify);
    // 0xAA is 170 and becomes 85 (0x55), 0xBB is 187 and becomes 93.5, cut to 93 (0x5D), and 0xCC
    // is 204 and becomes 102 (0x66).
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(199, 99)), 0x555D66u);

    // A light map that cannot be read leaves none: grey again.
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("missing.png"), kNotify);
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(0, 0)), 0xFF7F7F7Fu);
}

TEST_F(SceneLightmapTest, ACrossFadeBlendsTheOldAndTheNewLightMap) {
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("day.png"), 0);
    auto running = Start();
    // Has to come before the change of path: it only prepares the fade, which the next new light
    // map then starts. It serves one change, as the switch back to day.png further down shows.
    running->StartLightmapTransition(1000);
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("night.png"), kNotify);
    ASSERT_TRUE(running->IsLightmapFading());
    running->UpdateLightmapTransition(); // the first step counts nothing
    EXPECT_EQ(running->GetLightmapClock(), 0);
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(199, 99)), 0xAABBCCu);
    // A frame of 200 ms advances the fade by 50 only.
    lightmapNow += 200;
    running->UpdateLightmapTransition();
    EXPECT_EQ(running->GetLightmapClock(), 50);
    // Nine frames of 50 ms on top of the first 50 bring the clock to 500, half of the fade.
    for (int frame = 0; frame < 9; ++frame) {
        lightmapNow += 50;
        running->UpdateLightmapTransition();
    }
    ASSERT_EQ(running->GetLightmapClock(), 500);
    // The new map is black, so an even blend is simply half of the old colour, and the brightness
    // of 100 changes nothing more.
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(199, 99)), 0x555D66u) << "half of each channel";
    // Ten frames reach the full 1000 ms; the eleventh goes past the end.
    for (int frame = 0; frame < 11; ++frame) {
        lightmapNow += 50;
        running->UpdateLightmapTransition();
    }
    EXPECT_FALSE(running->IsLightmapFading());
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(199, 99)), 0x000000u);

    // Without a transition the new light map takes over at once.
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("day.png"), kNotify);
    EXPECT_FALSE(running->IsLightmapFading());
    EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(0, 0)), 0x102030u);
    // A transition of 0 ms is none.
    running->StartLightmapTransition(0);
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("night.png"), kNotify);
    EXPECT_FALSE(running->IsLightmapFading());
}

TEST_F(SceneLightmapTest, TheScriptFunctionRewritesColoursAndAFailureIsReportedOnce) {
    ASSERT_NE(OpenLuaState(), nullptr);
    // The function receives blue, green and red and must return them in the same order. swap
    // returns red first, which then counts as blue, so 0x102030 becomes 0x302010. broken raises an
    // error, and wrong returns a string in place of a number.
    ASSERT_TRUE(RunLuaString("function swap(object, b, g, r) return r, g, b end\n"
                             "function broken(object, b, g, r) error('no light') end\n"
                             "function wrong(object, b, g, r) return 'dark', g, b end\n"));
    scene.SetPath(XmlId::SceneLightMap, folder.Engine("day.png"), 0);
    {
        auto running = Start();
        SetLightmapFunction(u"swap");
        EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(0, 0)), 0x302010u);
    }
    for (const char16_t* failing : {u"broken", u"wrong"}) {
        // One recorder for each function, so each count of lines starts at zero.
        LogRecorder log(LOG_ERROR);
        auto running = Start();
        SetLightmapFunction(failing);
        // The function fails for every colour asked for, yet the colour from the light map is
        // still returned and the log gets a single line, not three.
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(running->GetLightmapColor(nullptr, wxPoint(0, 0)), 0x102030u)
                << wxString(failing).ToUtf8();
        EXPECT_EQ(log.Lines().size(), 1u) << wxString(failing).ToUtf8();
    }
    CloseLuaState();
}

namespace {

// Adds objects with or without a snoop animation to the same scene. UpdateSnoop is given the
// elapsed milliseconds directly, so these tests do not need the light map clock.
class SceneSnoopTest : public SceneLightmapTest {
protected:
    // Objects have to be created before Start for the running scene to have entities for them in
    // these tests.
    TQelObjRef Object(const char* name, bool snoop) {
        TQelObjRef o = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
        o.SetName(TUtf8String(name));
        o.SetInt(XmlId::ObjectCenter, -1, 0);
        o.SetInt(XmlId::ObjectVisibility, 100, 0);
        o.SetInt(XmlId::ObjectDestVisibility, 100, 0);
        // Without the link set below, the object has nothing to show while snooping.
        if (!snoop) return o;
        TQelObjRef animation = game.CreateObject(TableId::Animations, o, XmlId::ObjectAnimations, false);
        TSpriteList sprites(2);
        for (TSprite& s : sprites) {
            s.SetPath(u"a.png");
            s.SetSize(2, 2);
        }
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        animation.SetInt(XmlId::AnimationPause, 100, 0);
        // The snoop animation is one of the object's own animations, picked out by a link.
        o.StoreLink(XmlId::ObjectSnoopAnimation, animation, false, false);
        // RSnoop must carry this position over to the entity.
        o.SetPoint(XmlId::ObjectSnoopAnimationPos, wxPoint(30, 40), 0);
        return o;
    }
    bool Snoops(const THScene& running, const TQelObjRef& o) {
        return GetEntityRegistry().Has<RSnoop>(uint32_t(running.GetObjectEntity(o)));
    }
    // Reads the component without asking whether it is there, so it is for objects that Snoops
    // reports true for.
    float Alpha(const THScene& running, const TQelObjRef& o) {
        return GetEntityRegistry().Get<RSnoop>(uint32_t(running.GetObjectEntity(o))).alpha;
    }
};

} // namespace

TEST_F(SceneSnoopTest, SnoopAnimationsFadeInAndOutTogether) {
    const TQelObjRef lamp = Object("lamp", true), chest = Object("chest", true), wall = Object("wall", false);
    auto running = Start();
    running->SetSnoop(true, 1000);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopFadingIn);
    ASSERT_TRUE(Snoops(*running, lamp));
    EXPECT_TRUE(Snoops(*running, chest));
    EXPECT_FALSE(Snoops(*running, wall)) << "only objects with a snoop animation";
    const RSnoop& snoop = GetEntityRegistry().Get<RSnoop>(uint32_t(running->GetObjectEntity(lamp)));
    EXPECT_EQ(wxPoint(snoop.x, snoop.y), wxPoint(30, 40));
    // The object's own drawing is left alone.
    EXPECT_FALSE(GetEntityRegistry().Has<RAnimations>(uint32_t(running->GetObjectEntity(lamp))));
    // Kept apart from the component, which is gone by the time the last check asks whether this
    // animation still runs.
    TGAnimation* shown = snoop.animation;

    running->UpdateSnoop(250);
    EXPECT_FLOAT_EQ(Alpha(*running, lamp), 0.25f);
    EXPECT_FLOAT_EQ(Alpha(*running, chest), 0.25f);
    running->SetSnoop(true, 1000); // fading in already: nothing changes
    // 250 ms more on the first fade give 500 / 1000 = 0.5. Had the repeated call started the fade
    // again, the value would not be the sum of both updates.
    running->UpdateSnoop(250);
    EXPECT_FLOAT_EQ(Alpha(*running, lamp), 0.5f);

    // Off half-way in: back down from 0.5 over half the time.
    running->SetSnoop(false, 1000);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopFadingOut);
    // The fade-in had run half its time, so the way back takes 500 ms, and 250 of them bring 0.5
    // down to 0.25.
    running->UpdateSnoop(250);
    EXPECT_FLOAT_EQ(Alpha(*running, lamp), 0.25f);
    // On again: up from where it stands, the same animations kept.
    running->SetSnoop(true, 1000);
    EXPECT_EQ(GetEntityRegistry().Get<RSnoop>(uint32_t(running->GetObjectEntity(lamp))).animation, shown);
    // The fade-out had run 250 of its 500 ms. The new fade takes the same share of the time asked
    // for, 500 of 1000 ms, and covers the whole way from 0.25 to 1 in it. At the speed of a full
    // fade it would need 750 ms.
    running->UpdateSnoop(500);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopOn);
    EXPECT_FLOAT_EQ(running->GetSnoopAlpha(), 1.0f);

    running->SetSnoop(false, 400);
    // Fully on before, so the fade takes the whole 400 ms. Reaching the end takes the component
    // off the entity and stops the animation; the fade-out itself keeps both.
    running->UpdateSnoop(400);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopOff);
    EXPECT_FALSE(Snoops(*running, lamp));
    EXPECT_FALSE(IsAnimationRunning(shown));
}

TEST_F(SceneSnoopTest, AFadeOfNoTimeEndsAtOnce) {
    const TQelObjRef lamp = Object("lamp", true);
    auto running = Start();
    running->SetSnoop(true, 0);
    // An update is made even for a fade of no time. With 0 of 0 ms passed, the share done cannot
    // come from a plain division, which would give NaN.
    running->UpdateSnoop(0);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopOn);
    EXPECT_FLOAT_EQ(Alpha(*running, lamp), 1.0f);
    running->SetSnoop(false, 0);
    running->UpdateSnoop(0);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopOff);
    EXPECT_FALSE(Snoops(*running, lamp));
}

TEST_F(SceneSnoopTest, TurningOnDuringAFadeOutStartsWhereItStands) {
    Object("lamp", true);
    auto running = Start();
    running->SetSnoop(true, 0);
    running->UpdateSnoop(0);
    running->SetSnoop(false, 1000);
    running->UpdateSnoop(600);
    // 600 of 1000 ms are done, which leaves 1 - 0.6 = 0.4.
    EXPECT_FLOAT_EQ(running->GetSnoopAlpha(), 0.4f);
    running->SetSnoop(true, 1000); // lasts 600 ms from 0.4
    running->UpdateSnoop(300);
    // Half of the 600 ms covers half of the remaining 0.6, so 0.4 + 0.3 = 0.7.
    EXPECT_FLOAT_EQ(running->GetSnoopAlpha(), 0.7f);
    running->UpdateSnoop(300);
    EXPECT_EQ(running->GetSnoopState(), THScene::kSnoopOn);
}
