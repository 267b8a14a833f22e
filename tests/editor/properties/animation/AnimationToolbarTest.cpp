// The toolbar's enabled rules over every kind of animation, its icons, the strip commands and
// drops under the same rules, and the page parameters.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "editor/objects/LanguageTexts.h"
#include "editor/properties/animation/AnimationEditorModes.h"
#include "editor/properties/animation/AnimationEditorParameters.h"
#include "editor/properties/animation/AnimationToolbar.h"
#include "tests/platform/LogRecorder.h"

namespace {
// The common starting point: three picture frames with the middle one current, all page parameters
// on and all dialogs available. The tests copy it and change as little as possible, so a
// difference in the result points at the changed field.
AnimationToolbarState AnimationToolbarPictures() {
    AnimationToolbarState s;
    s.hasAnimation = true;
    s.frameCount = 3;
    s.currentFrame = 1;
    s.showCenter = s.showStudio = s.showWalkCycle = true;
    s.pictureDialog = s.sequenceDialog = s.studioDialog = true;
    return s;
}

// One letter per button in toolbar order: '1' enabled, '.' disabled.
std::string AnimationToolbarEnabled(const AnimationToolbarState& state) {
    // Goes through the button table itself, so the string is as long as the table and in its
    // order.
    std::string row;
    for (const AnimationButtonSpec& spec : AnimationToolbarButtons())
        row += spec.enabled(state) ? '1' : '.';
    return row;
}
} // namespace

// The walk-cycle button is off for plain pictures even with its parameter on; it also needs the
// walk animation of an outfit. The navigation buttons stay on at frame 0 of 40 and at frame 30 of
// 31, so standing at either end does not disable them. While playing, all of them but Play go off.
TEST(AnimationToolbar, ButtonsEnableByTheKindOfAnimation) {
    std::map<std::string, AnimationToolbarState> states;
    states["no animation"] = AnimationToolbarState();
    states["pictures"] = AnimationToolbarPictures();
    AnimationToolbarState empty = AnimationToolbarPictures();
    // Having no frames leaves what can start a list, such as adding and loading a sequence, and
    // switches off stepping, deleting and editing.
    empty.frameCount = 0;
    empty.currentFrame = -1;
    states["pictures without frames"] = empty;
    AnimationToolbarState mirror = AnimationToolbarPictures();
    mirror.mirror = true;
    states["mirror"] = mirror;
    AnimationToolbarState model = AnimationToolbarPictures();
    model.kind = AnimationKind::Model;
    model.frameCount = 40;
    model.currentFrame = 0;
    states["3D model"] = model;
    // The map already holds its own copy of the state, so this change affects the next entry
    // alone. A property frame at the current position is what enables Delete for a model.
    model.propertyFrameAtCurrent = true;
    states["3D model with a property frame here"] = model;
    AnimationToolbarState bones = AnimationToolbarPictures();
    bones.kind = AnimationKind::Bones;
    bones.frameCount = 31;
    bones.currentFrame = 30;
    states["skeleton"] = bones;
    AnimationToolbarState properties = AnimationToolbarPictures();
    // With the canvas hidden, just the two mode buttons and the zoom buttons remain.
    properties.canvasVisible = false;
    states["properties mode"] = properties;
    AnimationToolbarState walk = AnimationToolbarPictures();
    walk.walkAnimation = true;
    states["walk animation of an outfit"] = walk;
    AnimationToolbarState playing = AnimationToolbarPictures();
    playing.playing = true;
    states["playing"] = playing;
    AnimationToolbarState bare = AnimationToolbarPictures();
    // Without the dialogs, adding, editing, loading a sequence and the studio go off, while
    // deleting stays because it needs none of them.
    bare.pictureDialog = bare.sequenceDialog = bare.studioDialog = false;
    states["no dialogs installed"] = bare;

    // Editor Properties First Previous Play Next Last | Add Delete Edit Sequence | Onion Positions
    // Centre Studio WalkCycle Times | ZoomIn Zoom100 ZoomOut
    const std::map<std::string, std::string> expected = {
        {"no animation", "1................111"},
        {"pictures", "111111111111111.1111"},
        {"pictures without frames", "11..1..1..11111.1111"},
        {"mirror", "1111111..........111"},
        {"3D model", "1111111..1.......111"},
        {"3D model with a property frame here", "1111111.11.......111"},
        {"skeleton", "1111111..1...1...111"},
        {"properties mode", "11...............111"},
        {"walk animation of an outfit", "11111111111111111111"},
        {"playing", "11..1............111"},
        {"no dialogs installed", "1111111.1..111..1111"},
    };
    // Equal sizes make sure that a state added above without an expected row is noticed; a row
    // without a state fails in the lookup below.
    ASSERT_EQ(expected.size(), states.size());
    for (const auto& [name, row] : expected) {
        // Catches a mistyped row before it is compared letter by letter.
        ASSERT_EQ(row.size(), kAnimationButtonCount) << name;
        EXPECT_EQ(AnimationToolbarEnabled(states.at(name)), row) << name;
    }
}

// Strip commands are numbered 0 to 5; the neighbours -1 and 6 are refused even when everything
// else is allowed.
TEST(AnimationToolbar, StripCommandsAndDropsFollowTheButtonRules) {
    AnimationToolbarState s = AnimationToolbarPictures();
    for (int32_t command = 0; command < 6; ++command)
        EXPECT_TRUE(IsStripCommandAllowed(command, s)) << command;
    EXPECT_FALSE(IsStripCommandAllowed(6, s));
    EXPECT_FALSE(IsStripCommandAllowed(-1, s));
    EXPECT_TRUE(IsPictureDropAllowed(s));
    s.kind = AnimationKind::Model;
    s.frameCount = 40;
    // A model takes no added, sequenced or pasted frames and no drop; copy and edit stay.
    EXPECT_EQ((std::vector<bool>{IsStripCommandAllowed(0, s), IsStripCommandAllowed(1, s), IsStripCommandAllowed(2, s),
                                 IsStripCommandAllowed(3, s), IsStripCommandAllowed(4, s), IsStripCommandAllowed(5, s)}),
              (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_FALSE(IsPictureDropAllowed(s));
    // Starts again from pictures so that the model kind does not carry over into the mirror
    // checks.
    s = AnimationToolbarPictures();
    s.mirror = true;
    for (int32_t command : {0, 1, 2, 3, 5})
        EXPECT_FALSE(IsStripCommandAllowed(command, s)) << command;
    // A mirror keeps command 4 alone; it loses command 2, which a model still allows.
    EXPECT_TRUE(IsStripCommandAllowed(4, s));
    EXPECT_FALSE(IsPictureDropAllowed(s));
    // Without an animation even the command that works for a mirror is refused.
    EXPECT_FALSE(IsStripCommandAllowed(4, AnimationToolbarState()));
}

// The larger scale changes the extension for some icons and not for others: the editor icon
// becomes an SVG at 1.5, while the add and delete icons stay PNG at 2.0.
TEST(AnimationToolbar, IconsFollowTheScaleAndKeepTheirPngNames) {
    const AnimationButtonSpec& editor = AnimationButtonSpecOf(AnimationButton::Editor);
    EXPECT_EQ(AnimationButtonIcon(editor, false, 1.0f), "toolbar_anim/anim_editor.png");
    EXPECT_EQ(AnimationButtonIcon(editor, true, 1.0f), "toolbar_anim/anim_editor_disabled.png");
    EXPECT_EQ(AnimationButtonIcon(editor, true, 1.5f), "toolbar_anim/anim_editor_disabled.svg");
    const AnimationButtonSpec& add = AnimationButtonSpecOf(AnimationButton::AddFrame);
    EXPECT_EQ(AnimationButtonIcon(add, true, 2.0f), "toolbar_anim/anim_addframe_disabled.png");
    EXPECT_EQ(AnimationButtonIcon(AnimationButtonSpecOf(AnimationButton::DeleteFrame), false, 2.0f),
              "toolbar_anim/anim_deleteframe.png");
    // The zoom icon has no disabled variant, so the ordinary name comes back even when a disabled
    // one is asked for.
    EXPECT_EQ(AnimationButtonIcon(AnimationButtonSpecOf(AnimationButton::ZoomIn), true, 1.0f), "toolbar/zoomin.png");
    // The table position must equal the enum value, so reordering one without the other fails
    // here.
    for (size_t i = 0; i < kAnimationButtonCount; ++i)
        EXPECT_EQ(size_t(AnimationToolbarButtons()[i].button), i);
}

// The result of Set tells whether the name was known, not whether the value made sense: "yes" is
// accepted and simply switches the parameter off.
TEST(AnimationEditorParameters, NamesCompareExactlyAndValuesByTrueInAnyCase) {
    AnimationEditorParameters parameters;
    EXPECT_TRUE(parameters.Set(u"ShowAnimationCenter", u"TRUE"));
    EXPECT_TRUE(parameters.showCenter);
    EXPECT_TRUE(parameters.Set(u"ShowAnimationCenter", u"yes"));
    EXPECT_FALSE(parameters.showCenter);
    EXPECT_TRUE(parameters.Set(u"ShowAnimationStudio", u"true"));
    EXPECT_TRUE(parameters.Set(u"ShowAnimationWalkCycle", u"True"));
    EXPECT_TRUE(parameters.showStudio && parameters.showWalkCycle);

    // Recording starts here, so the two lines counted below come from the two refused names.
    LogRecorder log(LOG_INFO);
    // Switched on first, so that a "false" getting through under a wrong name would show.
    parameters.showCenter = true;
    EXPECT_FALSE(parameters.Set(u"showanimationcenter", u"false"));
    // The trailing blank is not trimmed, which makes this an unknown name.
    EXPECT_FALSE(parameters.Set(u"ShowAnimationCenter ", u"false"));
    EXPECT_TRUE(parameters.showCenter);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "Invalid parameter 'showanimationcenter' for animation editor.");
}

// The setters return whether the other mode was switched off by the call. The first call finds
// nothing to switch off and returns false; turning a mode off returns false as well, since it does
// not touch the other one.
TEST(AnimationEditorModes, CentreAndWalkCycleModesExcludeEachOther) {
    AnimationEditorModes modes;
    EXPECT_FALSE(modes.SetWalkCycleMode(true));
    EXPECT_TRUE(modes.SetCenterMode(true)); // walk-cycle mode went off
    EXPECT_TRUE(modes.IsCenterMode());
    EXPECT_FALSE(modes.IsWalkCycleMode());
    EXPECT_TRUE(modes.SetWalkCycleMode(true)); // centre mode went off
    EXPECT_FALSE(modes.IsCenterMode());
    EXPECT_FALSE(modes.SetWalkCycleMode(false));
    EXPECT_FALSE(modes.SetCenterMode(false));
    modes.SetCenterMode(true);
    // Centre mode is on before this, so the check shows that Reset really clears it.
    modes.Reset();
    EXPECT_FALSE(modes.IsCenterMode() || modes.IsWalkCycleMode());
}

// Every text the frame editor looks up is in the English language file.
TEST(AnimationToolbar, EveryKeyHasAnEnglishText) {
    // Fatal, because without the file every key below would fail and hide the real cause.
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    std::vector<std::string> keys = {"CmdAddAnimationFrame%s", "CmdEditAnimationFrame%s", "CmdLoadSequence%s",
                                     "CmdMoveAnimationSprite%s", "AnimationSpriteEdited", "EditAnimationFrameTitle",
                                     "ImageFileWildcard"};
    // The tooltips come from the button table, so a new button is covered without touching this
    // list.
    for (const AnimationButtonSpec& spec : AnimationToolbarButtons())
        keys.push_back(spec.tooltip);
    // A key without a text comes back as the key itself, so a different result means that a text
    // was found.
    for (const std::string& key : keys)
        EXPECT_NE(GetLanguageText(key.c_str()), key) << key;
    // The loaded texts are global and would otherwise remain for the tests that follow.
    ClearLanguageTexts();
}

// The skin has every icon the toolbar names, at both scales, and the disabled ones it asks for.
TEST(AnimationToolbar, TheSkinHasEveryIcon) {
    // Each button is tried enabled and disabled at scales 1.0 and 2.0, because both choices can
    // change the file name; the path is built from the same function the toolbar test above
    // checks.
    const std::string folder = std::string(QEL_SOURCE_DIR) + "/skins/0/png/";
    for (const AnimationButtonSpec& spec : AnimationToolbarButtons())
        for (const bool disabled : {false, true})
            for (const float scale : {1.0f, 2.0f})
                EXPECT_TRUE(std::filesystem::is_regular_file(folder + AnimationButtonIcon(spec, disabled, scale)))
                    << AnimationButtonIcon(spec, disabled, scale);
}
