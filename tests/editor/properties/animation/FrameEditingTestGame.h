// Test fixture for frame operations: the command test game with a character whose outfit
// holds a walk animation, helpers that fill sprites, walk steps and property frames, read
// back what the queue holds from a position on, and check that one undo and one redo step
// restore the project exactly; a scripted picture dialog and sequence dialog.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/animation/FrameCommandGroup.h"
#include "editor/properties/animation/FrameContext.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "script/commands/TCommand.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

// A picture dialog that, when shown, writes the sound and action it was told to into its
// property frame through command strings, then closes with OK or Cancel.
class ScriptedPictureDialog : public IFramePictureDialog {
public:
    void SetShowPicture(bool show) override { showsPicture = show; }
    void SetFrameObject(const TQelObjRef& value) override { frame = value; }
    void SetSprite(const TSprite& value) override { given = value; }
    void SetTitle(const wxString& value) override { title = value; }
    TSprite GetSprite() const override { return chosen; }
    // The values are written before onClose and whatever ok says, so a cancelled dialog leaves
    // real changes for the operation to take back. Without a property frame nothing is written.
    // onClose runs before this returns, which lets tests check the outcome right after the call.
    void ShowModal(std::function<void(bool)> onClose) override {
        ++shown;
        if (frame.IsSet() && sound) ExecSetValuePath(frame, XmlId::AnimationFrameSound, *sound, 0, wxString());
        if (frame.IsSet() && action.IsSet()) ExecSetValueLink(frame, XmlId::AnimationFrameAction, action, 0, wxString());
        onClose(ok);
    }

    // The answer GetSprite gives, kept apart from given so that a test can tell the sprite passed
    // in from the one sent back.
    TSprite chosen;
    // Unset leaves the sound alone, while an empty text is written and clears it.
    std::optional<wxString> sound;
    // Written only if it is set; unlike sound, it has no way to clear an existing link.
    TQelObjRef action;
    bool ok = true;

    bool showsPicture = false;
    TQelObjRef frame;
    TSprite given;
    wxString title;
    int shown = 0;
};

// Keeps the offered files and answers at once with ok. If files is still empty, no sequence was
// handed over.
class ScriptedSequenceDialog : public ISequenceDialog {
public:
    void SetFiles(const std::vector<SequenceFile>& value) override { files = value; }
    void ShowModal(std::function<void(bool)> onClose) override { onClose(ok); }
    std::vector<SequenceFile> files;
    bool ok = true;
};

// Owns the scripted dialogs and lends them to the code under test through the factories, so one
// object answers every request within a test and keeps what it recorded.
class FrameEditingTest : public EditorCommandTest {
protected:
    void SetUp() override {
        // SDL reads the driver name when video starts, so it has to be set before the next line.
        // The dummy driver lets the tests run without a display.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        EditorCommandTest::SetUp();
        // Each object hangs below the one before: character, outfit, walk animation. The walk
        // tests need this chain because they change a setting of the outfit that owns the walk
        // animation.
        hero = game.CreateObject(TableId::Characters, game.GetGameObject(), XmlId::GameCharacterLinks, false);
        hero.SetName(TUtf8String("Hero"));
        outfit = game.CreateObject(TableId::Outfits, hero, XmlId::CharacterOutfits, false);
        outfit.SetName(TUtf8String("Coat"));
        outfit.SetInt(XmlId::OutfitCharacterSpeed, 120, 0);
        walk = game.CreateObject(TableId::Animations, outfit, XmlId::OutfitWalkAnimations, false);
        walk.SetName(TUtf8String("Walk"));
        // The labels in the undo queue come from these texts, with %s replaced by the name of the
        // animation, as in "Add frame to Swing".
        SetLanguageText("CmdAddAnimationFrame%s", "Add frame to %s");
        SetLanguageText("CmdEditAnimationFrame%s", "Edit frame of %s");
        SetLanguageText("CmdLoadSequence%s", "Load sequence into %s");
        SetLanguageText("CmdMoveAnimationSprite%s", "Move frame of %s");
        SetLanguageText("AnimationSpriteEdited", "Frames edited");
        // The factories return addresses of members, so they are valid only as long as the fixture
        // lives.
        SetFramePictureDialogFactory([this] { return &picture; });
        SetSequenceDialogFactory([this] { return &sequence; });
    }
    // Clears the factories before the dialogs they point to are destroyed, and stops video last
    // because SetUp started it first.
    void TearDown() override {
        SetFramePictureDialogFactory(nullptr);
        SetSequenceDialogFactory(nullptr);
        SetFrameFileChooser(nullptr);
        ClearLanguageTexts();
        EditorCommandTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Replaces the whole list directly on the object, without a command string. Just the path is
    // set; position and pause keep the sprite's initial values, which show up as 0,0 and -1 in the
    // commands.
    static void SetSprites(const TQelObjRef& target, const std::vector<std::string>& paths) {
        TSpriteList sprites(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            sprites[i].SetPath(TUtf8String(paths[i].c_str()));
        target.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    }
    // Joins the paths with spaces, so a list without sprites gives an empty text.
    static std::string Sprites(const TQelObjRef& target) {
        TSpriteList sprites;
        target.GetSpriteList(XmlId::AnimationSprites, sprites);
        std::string paths;
        for (const TSprite& sprite : sprites)
            paths += (paths.empty() ? "" : " ") + sprite.GetPathRef().ToStdString();
        return paths;
    }
    // Takes the index as it is, with no check against the number of sprites or against a property
    // frame that already has it.
    TQelObjRef AddPropertyFrame(const TQelObjRef& target, int32_t index) {
        TQelObjRef frame = game.CreateObject(TableId::AnimationFrames, target, XmlId::AnimationPropertyFrames, false);
        frame.SetInt(XmlId::AnimationFrameIndex, index, 0);
        return frame;
    }
    // Lists the indices in link order rather than sorted, so "0 2 3 1" also tells that the frame
    // at 1 was linked last.
    static std::string FrameIndices(const TQelObjRef& target) {
        std::vector<TQelObjRef> frames;
        target.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
        std::string indices;
        for (const TQelObjRef& frame : frames)
            indices += (indices.empty() ? "" : " ") + std::to_string(frame.GetInt(XmlId::AnimationFrameIndex));
        return indices;
    }
    // The cast cuts off fractions, so a step of 12.7 would read as 12.
    static std::string WalkSteps(const TQelObjRef& target) {
        TFloatList steps;
        target.GetFloatList(XmlId::AnimationWalkSteps, steps);
        std::string text;
        for (float step : steps)
            text += (text.empty() ? "" : " ") + std::to_string(int(step));
        return text;
    }
    // The frame count comes from the sprite list, so a test for an animation without pictures has
    // to set it itself. A current frame of -1 stands for none.
    static FrameContext Context(const TQelObjRef& target, int32_t current, std::vector<int32_t> selected = {},
                                AnimationKind kind = AnimationKind::Pictures) {
        FrameContext context;
        context.animation = target;
        context.kind = kind;
        context.frameCount = target.GetListCount(XmlId::AnimationSprites);
        context.currentFrame = current;
        context.selectedFrames = std::move(selected);
        return context;
    }

    // "<mark> <text>" of every command from the position on, and the group's label.
    std::vector<std::string> CommandsFrom(int32_t position) {
        std::vector<std::string> lines;
        // The current index is the last command that applies, so it is included. A position beyond
        // it gives an empty list.
        for (int32_t i = position; i <= Queue().GetCurrentIndex(); ++i) {
            const TCommand* command = Queue().GetCommand(i);
            lines.push_back(std::to_string(command->GetGroupMark()) + " " + WxStringToUtf8(command->GetCommandText()));
        }
        return lines;
    }
    std::string LabelAt(int32_t position) { return WxStringToUtf8(Queue().GetCommand(position)->GetDescription()); }

    // One undo gives the project before, one redo the project after; the queue is left as it
    // was found.
    void ExpectOneStep(const std::string& before, const std::string& after) {
        // The caller takes after before this flush, so the first comparison also shows that the
        // flush changes nothing. Flushing again before the other two puts them on the same
        // footing.
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), after);
        // Exactly one undo is made: had the commands not been one group, a part would remain and
        // the next comparison would fail. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_TRUE(EditorUndo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), before);
        ASSERT_TRUE(EditorRedo());
        FlushLinkNotifications();
        EXPECT_EQ(Snapshot(), after);
    }

    TQelObjRef hero, outfit, walk;
    ScriptedPictureDialog picture;
    ScriptedSequenceDialog sequence;
};
