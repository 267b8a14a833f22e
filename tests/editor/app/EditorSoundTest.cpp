// The editor's frame sounds: an animation played in the editor sounds the file of its frame
// property when that frame is reached, through the editor's own sound system on the device
// (SDL's disk driver captures what is played).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/app/EditorSound.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TEditableAnimation.h"
#include "files/TSprite.h"
#include "platform/PathFunctions.h"
#include "tests/platform/TempFolder.h"

namespace {

constexpr char kSound[] = "/usr/share/sounds/alsa/Front_Center.wav";

std::vector<char> Captured(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Whether the output from that byte on holds anything but the device's silence, the value
// of its first byte.
bool Sounds(const std::vector<char>& bytes, size_t from) {
    if (bytes.empty()) return false;
    return std::any_of(bytes.begin() + long(std::min(from, bytes.size())), bytes.end(),
                       [&](char byte) { return byte != bytes.front(); });
}

// Turns of the editor's loop for that long: time for the animations, the frame stepped as a
// view paints it, the sound system's update.
void Play(TEditableAnimation& animation, int32_t milliseconds) {
    for (int32_t elapsed = 0; elapsed < milliseconds; elapsed += 20) {
        AddTimeToEditableAnimations(20);
        animation.StepFrame(false);
        UpdateEditorSound();
        SDL_Delay(20);
    }
}

TEST(EditorSound, AFramesSoundPlaysWhenItsFrameIsReached) {
    ASSERT_TRUE(std::ifstream(kSound).good()) << "needs alsa-utils' sounds";
    TempFolder folder;
    const std::string captured = folder.Os("out.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", captured.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    TQuelvarineGame game;
    SetEditorGame(&game);
    StartEditorSound();

    const TQelObjRef animation = game.CreateObject(TableId::Animations, TQelObjRef(), -1, false);
    TSpriteList sprites(4);
    for (size_t i = 0; i < sprites.size(); ++i)
        sprites[i].SetPath(wxString::Format(u"frame%d.png", int32_t(i)));
    animation.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
    const TQelObjRef property =
        game.CreateObject(TableId::AnimationFrames, animation, XmlId::AnimationPropertyFrames, false);
    property.SetInt(XmlId::AnimationFrameIndex, 2, 0);
    property.SetPath(XmlId::AnimationFrameSound, FromOsPath(kSound), 0);
    const TQelObjRef state = game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false);
    auto editable = std::make_unique<TEditableAnimation>(state, animation);

    // Silence up to the frame, its sound after it.
    editable->Start(false, 0.0f);
    editable->SetCurrentFrame(0);
    for (int32_t turn = 0; turn < 500 && editable->GetCurrentSpriteIndex() != 1; ++turn)
        Play(*editable, 20);
    ASSERT_EQ(editable->GetCurrentSpriteIndex(), 1);
    const std::vector<char> before = Captured(captured);
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(Sounds(before, 0)) << "nothing sounds on the frames before";
    for (int32_t turn = 0; turn < 500 && editable->GetCurrentSpriteIndex() != 2; ++turn)
        Play(*editable, 20);
    ASSERT_EQ(editable->GetCurrentSpriteIndex(), 2);
    Play(*editable, 400);
    EXPECT_TRUE(Sounds(Captured(captured), before.size())) << "the frame's sound reached the device";

    editable.reset();
    StopEditorSound();
    SetEditorGame(nullptr);
    SDL_Quit();
}

} // namespace
