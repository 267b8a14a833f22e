// The text, sound, music, volume and bus parts.
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/texts/TGText.h"
#include "tests/platform/LogRecorder.h"
#include "tests/runtime/actionparts/ActionPartsFixture.h"

namespace {

// Runs text, sound, music, volume, bus and animation parts and checks both what they start and how
// long they hold up the action. A mark placed behind a part tells whether the action has got past
// it; marks add up over a test. Texts are found in the control's list of running texts, while
// sound and scene calls are recorded as strings by the fixture. Time moves on only when a test
// asks for it. Several tests repeat their parts while skipping, where nothing may wait.
class TextSoundPartsTest : public ActionPartsTest {
protected:
    void SetUp() override {
        ActionPartsTest::SetUp();
        hero = New(TableId::Characters, "Hero");
        hall = New(TableId::Scenes, "Hall");
        // Parts without a link fall back on this character and this scene, for their text owner,
        // music or audio bus.
        control.SetCurrentCharacter(hero, hall);
        text = Text("hello");
    }
    // Three frames of 100 milliseconds.
    TQelObjRef Animation() {
        TQelObjRef animation = New(TableId::Animations, "sparkle");
        animation.SetInt(XmlId::AnimationPause, 100, 2);
        TSpriteList sprites(3);
        for (int32_t i = 0; i < 3; ++i) sprites[i].SetPath(wxString::Format(u"f%d.png", i));
        animation.SetSpriteList(XmlId::AnimationSprites, sprites, 2);
        return animation;
    }

    // Frames of 100 milliseconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame(100);
    }

    TQelObjRef hero, hall, text;
};

TEST_F(TextSoundPartsTest, ShowTextWaitsUntilTheTextIsGoneAndGoesOnInThatFrame) {
    TQelObjRef door = New(TableId::Objects, "Door");
    game.GetGameObject().SetInt(XmlId::GameTextAlignment, 2, 2);
    // The second link names who speaks. A door can't, so the hero becomes the owner.
    Run({{ShowText, 0, text, 0, door}, Mark(1)});
    ASSERT_EQ(control.GetRunningTexts().size(), 1u);
    // Refers to an object in the running list. It may be read only up to the frames below, in
    // which the text ends and leaves the list.
    const TGText& shown = *control.GetRunningTexts()[0];
    EXPECT_EQ(shown.GetLink(XmlId::TextOwner), hero); // not a character: the current one
    EXPECT_EQ(shown.GetTextRef(), text);
    EXPECT_EQ(shown.GetInt(XmlId::TextAlignment), 2);
    Step();
    EXPECT_EQ(Marked(), 0);
    // "hello" lasts 650 ms: the run goes on in the frame that finds the text gone.
    Frames(6);
    // 600 ms have gone by, less than the 650 the text lasts. The seventh frame makes it 700.
    EXPECT_EQ(Marked(), 0);
    Frames(1);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(control.GetRunningTexts().size(), 0u); // shown once
}

TEST_F(TextSoundPartsTest, SkippingEndsTheWaitedTextAndShowsNoneItself) {
    Run({{ShowText, 0, text}, Mark(1)});
    EXPECT_TRUE(control.IsTextShown());
    // The text is already up when this skipping update comes: it has to end the text and get past
    // the part in one go.
    UpdateActions(16, true);
    EXPECT_FALSE(control.IsTextShown());
    EXPECT_TRUE(control.GetRunningTexts().empty());
    EXPECT_EQ(Marked(), 1);

    UpdateActions(0, false);
    // Here skipping is on from the start, so neither the waiting text nor the background one may
    // appear at all, and the mark is still reached.
    Run({{ShowText, 0, text}, {ShowText, 1, text}, Mark(1)}, true);
    EXPECT_TRUE(control.GetRunningTexts().empty());
    EXPECT_EQ(Marked(), 2);
}

TEST_F(TextSoundPartsTest, BackgroundTextsDoNotWaitAndTheXyTextHasItsPlaceAndFont) {
    TQelObjRef font = New(TableId::Fonts, "Big");
    game.GetGameObject().SetInt(XmlId::GameSpeakerTextAlignment, 1, 2);
    Run({{ShowText, 1, text}, {ShowTextXy, 10, text, 20, font, 1}, Mark(1)});
    // Both texts run side by side: the second does not replace the first, as one belongs to the
    // hero and the other to nobody.
    ASSERT_EQ(control.GetRunningTexts().size(), 2u);
    const TGText& background = *control.GetRunningTexts()[0];
    const TGText& narration = *control.GetRunningTexts()[1];
    EXPECT_TRUE(background.GetBool(XmlId::TextBackground));
    EXPECT_EQ(background.GetLink(XmlId::TextOwner), hero);
    // An empty owner is what sets narration apart from a character's line.
    EXPECT_TRUE(narration.GetLink(XmlId::TextOwner).IsEmpty());
    EXPECT_EQ(narration.GetPoint(XmlId::TextPosition), wxPoint(10, 20));
    EXPECT_EQ(narration.GetLink(XmlId::TextFont), font);
    EXPECT_EQ(narration.GetInt(XmlId::TextAlignment), 1);
    EXPECT_EQ(Marked(), 1);
}

TEST_F(TextSoundPartsTest, WaitsOnACharactersTextAndOnNarration) {
    // The background text itself lets the action go on, so it is the second part that holds back
    // the mark.
    Run({{ShowText, 1, text}, {WaitonCharacterText, 0, hero}, Mark(1)});
    EXPECT_EQ(Marked(), 0);
    Frames(7); // the background line ends
    EXPECT_EQ(Marked(), 1);
    Run({{ShowTextXy, 0, text}});
    // The wait sits in an action of its own: it depends on the narration still running, not on the
    // action that showed it.
    Run({{WaitonNarrationText}, Mark(1)});
    EXPECT_EQ(Marked(), 1);
    Frames(7);
    EXPECT_EQ(Marked(), 2);
}

TEST_F(TextSoundPartsTest, ObjectTextsWarnOfABadAlignmentAndAMissingFont) {
    TQelObjRef sign = New(TableId::Objects, "Sign");
    LogRecorder log(LOG_WARNING);
    // Neither fault stops the part. An alignment of 7 is reported and replaced by 0, the missing
    // font is reported, and the text is shown at (4, -8) with the sign as its owner.
    Run({{ShowObjectText, 4, text, -8, sign, 7}});
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Invalid alignment for text in 'Display object text' action part of action", 0), 0u);
    EXPECT_EQ(lines[1].rfind("No object font set.", 0), 0u);
    ASSERT_EQ(control.GetRunningTexts().size(), 1u);
    const TGText& shown = *control.GetRunningTexts()[0];
    EXPECT_EQ(shown.GetLink(XmlId::TextOwner), sign);
    EXPECT_EQ(shown.GetInt(XmlId::TextAlignment), 0);
    EXPECT_EQ(shown.GetPoint(XmlId::TextPosition), wxPoint(4, -8));
    // The stored alignments 1 and 2 are centred and right.
    for (const auto& [stored, shownAs] : {std::pair{1, 2}, std::pair{2, 1}}) {
        Run({{ShowObjectText, 0, text, 0, sign, stored}});
        // One text after each run: a new text for the sign takes the place of its last one.
        ASSERT_EQ(control.GetRunningTexts().size(), 1u); // replaced
        EXPECT_EQ(control.GetRunningTexts()[0]->GetInt(XmlId::TextAlignment), shownAs);
    }
    Run({{HideObjectText, 0, sign}});
    EXPECT_TRUE(control.GetRunningTexts().empty());
}

TEST_F(TextSoundPartsTest, SetVolumeChangesOneChannelWithinZeroToHundred) {
    // Mode 0 sets, 1 adds, 2 subtracts and 3 does nothing. The result is kept within 0 to 100: 90
    // + 30 gives 100 and 90 - 120 gives 0, and setting -5 gives 0 as well.
    struct Case {
        int32_t channel, mode, amount, before, after;
    } cases[] = {{1, 1, 30, 90, 100}, {1, 2, 120, 90, 0}, {0, 0, 40, 90, 40},
                 {4, 0, -5, 90, 0},   {2, 3, 40, 90, 90}, {3, 1, 5, 50, 55}};
    for (const Case& k : cases) {
        // All channels start at the same level, so a change to the wrong one shows up as something
        // other than 70.
        for (int32_t& level : sound.volumes) level = 70;
        sound.volumes[k.channel] = k.before;
        Run({{SetVolume, k.channel, {}, k.mode, {}, k.amount}});
        for (int32_t channel = 0; channel < 5; ++channel)
            EXPECT_EQ(sound.volumes[channel], channel == k.channel ? k.after : 70) << k.channel << " " << k.mode;
    }
    // Channels run from 0 to 4. One past the end must be ignored and not end up in the last
    // channel.
    Run({{SetVolume, 5, {}, 0, {}, 10}});
    EXPECT_EQ(sound.volumes[4], 70);
}

TEST_F(TextSoundPartsTest, PlaySoundWaitsForItsSoundWhenAskedAndNotWhileSkipping) {
    // The last number, 1, asks the part to wait. 80 and -10 are passed on to the sound call as
    // they are.
    TGAction* run = Run({{PlaySound, 80, {}, -10, {}, 1, "door.ogg"}, Mark(1)});
    EXPECT_EQ(sound.calls, std::vector<std::string>{"start door.ogg 80 -10 0 1 0"});
    // The number of the started sound is kept in the action, as the wait goes on over later steps.
    EXPECT_EQ(run->GetInt(XmlId::ActionSavedValue), 7);
    Step();
    EXPECT_EQ(Marked(), 0);
    // Emptying the list of playing sounds stands for the sound coming to its end.
    sound.playing.clear();
    Step();
    EXPECT_EQ(Marked(), 1);
    // Still one call: the steps in between waited and did not start the sound again.
    EXPECT_EQ(sound.calls.size(), 1u);

    Run({{PlaySound, 80, {}, 0, {}, 1, "missing.ogg"}, Mark(1)}); // nothing started: nothing to wait for
    EXPECT_EQ(Marked(), 2);
    Run({{PlaySound, 80, {}, 0, {}, 0, "a.ogg"}, {PlayLoopedSound, 50, {}, 0, {}, 0, "b.ogg"}}, true);
    // The second call is the attempt at missing.ogg. The skipped action has added none, neither
    // for the single nor for the looped sound.
    EXPECT_EQ(sound.calls.size(), 2u);
    // A looped sound does not end by itself, so the wait holds until another action stops it by
    // name.
    Run({{PlayLoopedSound, 50, {}, 5, {}, 0, "b.ogg"}, {WaitonSound, 0, {}, 0, {}, 0, "b.ogg"}, Mark(1)});
    EXPECT_EQ(sound.calls.back(), "start b.ogg 50 5 1 1 0");
    EXPECT_EQ(Marked(), 2);
    Run({{StopSound, 0, {}, 0, {}, 0, "b.ogg"}});
    Step();
    EXPECT_EQ(Marked(), 3);
}

TEST_F(TextSoundPartsTest, SetMusicStartsTheCurrentScenesMusicOrNotesSkippedScenesOnce) {
    // Without a link the music goes to the current scene. It is stored there and also started, as
    // that scene is being shown.
    Run({{SetMusic, 60, {}, 10, {}, 500, "theme.ogg"}});
    EXPECT_EQ(hall.GetPath(XmlId::SceneBackgroundMusic), u"theme.ogg");
    EXPECT_EQ(sound.calls, std::vector<std::string>{"start theme.ogg 60 10 0 0 500"});

    TQelObjRef cellar = New(TableId::Scenes, "Cellar");
    TActionSkipState skipState;
    TGAction* run = StartAction(Program({{SetMusic, 50, cellar, 0, {}, 0, "drip.ogg"},
                                         {SetMusic, 50, cellar, 0, {}, 0, "drops.ogg"},
                                         {SetMusic, 50, {}, 0, {}, 0, "theme.ogg"}}));
    StepAction(*run, 16, true, skipState);
    // Cellar is set twice but listed once, with the later path kept in the scene. The third part
    // gives the hall the music it already has, so the hall is not listed.
    EXPECT_EQ(skipState.musicScenes, std::vector<TQelObjRef>{cellar}); // once; the hall's did not change
    EXPECT_EQ(cellar.GetPath(XmlId::SceneBackgroundMusic), u"drops.ogg");
    // Nothing is started during the skip; the one call is still that of the first run.
    EXPECT_EQ(sound.calls.size(), 1u);
}

TEST_F(TextSoundPartsTest, FadeSoundFadesOrWhileSkippingSetsTheVolumeAtOnce) {
    Run({{FadeSound, 20, {}, 300, {}, 0, "rain.ogg"}});
    EXPECT_TRUE(sound.calls.empty()); // not playing
    // From here on the sound counts as playing under number 4, which the calls below show as #4.
    sound.playing["rain.ogg"] = 4;
    Run({{FadeSound, 20, {}, 300, {}, 0, "rain.ogg"}});
    // While skipping the 300 ms are dropped: the volume goes to 30 through a settings call and no
    // fade is made.
    Run({{FadeSound, 30, {}, 300, {}, 0, "rain.ogg"}}, true);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"fade #4 300 20", "settings #4 30 -20 1 0"}));

    sound.calls.clear();
    hall.SetPath(XmlId::SceneBackgroundMusic, u"theme.ogg", 2);
    // Three kinds of path: the music of the current scene, a playing sound, and one that is
    // neither. The last two numbers of each call tell them apart as 0 1, 1 1 and 1 0. Unlike a
    // fade, the change is passed on even for a sound that is not playing.
    Run({{ChangeSoundSettings, 40, {}, 5, {}, 0, "theme.ogg"}, {ChangeSoundSettings, 40, {}, 5, {}, 0, "rain.ogg"},
         {ChangeSoundSettings, 40, {}, 5, {}, 0, "none.ogg"}});
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"settings theme.ogg 40 5 0 1", "settings rain.ogg 40 5 1 1",
                                                     "settings none.ogg 40 5 1 0"}));
}

TEST_F(TextSoundPartsTest, ShowHideAnimationWaitsUntilTheAnimationEnds) {
    TQelObjRef sparkle = Animation();

    // The fifth value is the wait flag. While it holds the action, the action keeps its part
    // marked as started, and clears that when the animation has ended.
    TGAction* run = Run({{ShowHideAnimation, 0, sparkle, 0, {}, 1}, Mark(1)});
    ASSERT_TRUE(IsAnimationActive(sparkle));
    EXPECT_TRUE(game.GetActiveObject(TableId::ActiveAnimations, sparkle.GetId()).GetBool(XmlId::AnimationStartedByUser));
    EXPECT_TRUE(run->GetBool(XmlId::ActionActionPartStarted));
    // The mark is checked before time moves on, so it must be missing in every round that begins
    // with the animation active. The limit of 10 rounds keeps the test from hanging.
    for (int frame = 0; frame < 10 && IsAnimationActive(sparkle); ++frame) {
        EXPECT_EQ(Marked(), 0);
        UpdateAnimations(100);
        Step();
    }
    EXPECT_FALSE(IsAnimationActive(sparkle));
    EXPECT_EQ(Marked(), 1);
    EXPECT_FALSE(run->GetBool(XmlId::ActionActionPartStarted));

    // Nothing was shown, so the wait for the animation finds nothing to wait for and the mark is
    // reached in the same run.
    Run({{ShowHideAnimation, 0, sparkle}, {WaitonAnimation, 0, sparkle}, Mark(1)}, true);
    EXPECT_FALSE(IsAnimationActive(sparkle)); // skipping shows nothing
    EXPECT_EQ(Marked(), 2);
    Run({{ShowHideAnimation, 0, sparkle}, Mark(1)});
    EXPECT_TRUE(IsAnimationActive(sparkle));
    EXPECT_EQ(Marked(), 3); // without the wait flag
    Run({{ShowHideAnimation, 1, sparkle}});
    EXPECT_FALSE(IsAnimationActive(sparkle));
}

TEST_F(TextSoundPartsTest, AnimationWindowAndPositionGoToTheActiveAnimation) {
    TQelObjRef sparkle = Animation();
    Run({{SetAnimationPosition, 10, sparkle, 20, {}, 0}}); // not running: nothing to change
    Run({{ShowHideAnimation, 0, sparkle}, {SetFirstAnimationFrame, 1, sparkle}, {SetLastAnimationFrame, 2, sparkle}});
    // The parts change the active copy found by the animation's id, so the checks read that one
    // and not sparkle itself.
    const TQelObjRef active = game.GetActiveObject(TableId::ActiveAnimations, sparkle.GetId());
    ASSERT_FALSE(active.IsEmpty());
    EXPECT_EQ(active.GetInt(XmlId::AnimationFirstFrame), 1);
    EXPECT_EQ(active.GetInt(XmlId::AnimationLastFrame), 2);

    // The rows build on each other. Mode 0 sets (10, 20), mode 1 adds (5, 5) for (15, 25), mode 2
    // takes off (1, 2) for (14, 23), and mode 3 leaves it there.
    struct Case {
        int32_t x, y, mode;
        wxPoint expected;
    } cases[] = {{10, 20, 0, {10, 20}}, {5, 5, 1, {15, 25}}, {1, 2, 2, {14, 23}}, {99, 99, 3, {14, 23}}};
    for (const Case& k : cases) {
        Run({{SetAnimationPosition, k.x, sparkle, k.y, {}, k.mode}});
        EXPECT_EQ(active.GetPoint(XmlId::AnimationCurrentPosition), k.expected) << k.mode;
    }

    // A part of a frame's action without a link moves the frame's own animation.
    TQelObjRef frame = game.CreateObject(TableId::AnimationFrames, sparkle, XmlId::AnimationFrames, false);
    TQelObjRef frameAction = game.CreateObject(TableId::Actions, frame, XmlId::AnimationFrameAction, false);
    AddPart(frameAction, {SetAnimationPosition, 0, {}, 7, {}, 1});
    StartAction(frameAction);
    Step();
    EXPECT_EQ(active.GetPoint(XmlId::AnimationCurrentPosition), (wxPoint{14, 30}));
}

TEST_F(TextSoundPartsTest, SnoopAnimationsFadeOutAlwaysAndInOnlyWhenNotSkipping) {
    Run({{ShowHideSnoopAnimations, 1, {}, 300}, {ShowHideSnoopAnimations, 0, {}, 200}});
    Run({{ShowHideSnoopAnimations, 0, {}, 100}}, true);
    // Every part ends with an update of 0. Hiding and showing put their fade before it; the
    // skipped show has just the update.
    EXPECT_EQ(sceneRuntime.calls, (std::vector<std::string>{"snoop out 300", "snoop update 0", "snoop in 200",
                                                            "snoop update 0", "snoop update 0"}));
}

TEST_F(TextSoundPartsTest, TextSettingsBusesAndOutputBus) {
    const TQelObjRef g = game.GetGameObject();
    g.SetInt(XmlId::GameTextOutput, 1, 2);
    // An output of 3 is not accepted, so the 1 from above stays. The speed comes from the linked
    // value, 12, and not from the number 0 in the part.
    Run({{SetTextOutput, 3}, {SetTextSpeed, 0, Value(12)}});
    EXPECT_EQ(g.GetInt(XmlId::GameTextOutput), 1);
    EXPECT_EQ(g.GetInt(XmlId::GameTextSpeed), 12);

    TQelObjRef bus = New(TableId::Values, "bus");
    // 0 fades the bus in and 1 fades it out. The third part has no bus and makes no call, and
    // SetOutputBus makes none either: it stores the link in the current character.
    Run({{FadeBus, 0, bus, 100, {}, 2}, {FadeBus, 1, bus, 200, {}, 3}, {FadeBus, 1}, {SetOutputBus, 0, bus}});
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"bus in 2 100", "bus out 3 200"}));
    EXPECT_EQ(hero.GetLink(XmlId::CharacterAudioBus), bus);
}

} // namespace
