// Test helper: a game with the objects buttons and items are made of, and the global entity
// registry with its component hooks.
#pragma once

#include <gtest/gtest.h>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/ComponentHooks.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TPictureAnimationMedia.h"
#include "tests/runtime/objects/EntityFixture.h"

class InterfaceTest : public ::testing::Test {
protected:
    // Write mode for changes that running objects must react to. Tests pass 0 instead for values
    // set while preparing the data.
    static constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

    void SetUp() override {
        RegisterComponentHooks(registry);
        SetAnimationMedia(&media);
    }
    void TearDown() override {
        // Animations are held in a global list, so those a test leaves running are deleted here,
        // while the media they were started with is still installed.
        DeleteAllAnimations();
        SetAnimationMedia(nullptr);
    }
    // Path and size are set directly, so the size does not depend on a picture being loaded.
    TQelObjRef Sprite(const TUtf8String& path, int32_t w, int32_t h) {
        TQelObjRef s = game.CreateObject(TableId::Sprites, TQelObjRef(), -1, false);
        TSprite sprite;
        sprite.SetPath(path);
        sprite.SetSize(w, h);
        s.SetSprite(XmlId::SpriteSprite, sprite, 0);
        return s;
    }
    // Both frames name the same 9 by 7 picture. The object is created in the given list field of
    // its owner; playing it takes a further link or a StartAnimation call.
    TQelObjRef Animation(const TQelObjRef& owner, int32_t field) {
        TQelObjRef data = game.CreateObject(TableId::Animations, owner, field, false);
        TSpriteList sprites(2);
        for (TSprite& s : sprites) {
            s.SetPath(Fixture("frame-9x7.png"));
            s.SetSize(9, 7);
        }
        data.SetSpriteList(XmlId::AnimationSprites, sprites, 0);
        data.SetInt(XmlId::AnimationPause, 100, 0);
        return data;
    }
    // A picture of tests/data/runtime.
    static TUtf8String Fixture(const char* name) { return TUtf8String((std::string(QEL_TEST_DATA "/runtime/") + name).c_str()); }
    float Alpha(uint32_t e) { return registry.Get<RColor>(e).alpha; }

    RecordingPictureRenderer renderer;
    TPictureAnimationMedia media;
    TQuelvarineGame game;
    // A reference to the one global registry, so entities that are not destroyed stay visible to
    // later tests.
    TEntityRegistry& registry = GetEntityRegistry();
};
