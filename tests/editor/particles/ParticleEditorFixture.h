// Test fixture: the editor's command set on a game with one particle container and a scene to
// preview it on, and helpers that evaluate and serialise settings texts as the editor does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/particles/ParticleSettingsText.h"
#include "editor/particles/ParticleSystemSnippets.h"
#include "graphics/particles/TParticles.h"
#include "player/script/TPlayerParticleServices.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

class ParticleEditorTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        InstallParticleServicesWhenMissing();
        RegisterSetSystem(state);
        fire = game.CreateObject(TableId::ParticleContainers, game.GetGameObject(), XmlId::GameParticleContainerLinks,
                                 false);
        fire.SetName(TUtf8String("Fire"));
    }
    // The system the text evaluates to (owned by the Lua global particle<view>), or null.
    TParticles* Evaluate(const std::string& text, uint32_t view = 900) {
        return EvaluateMainParticleSystem(view, text) ? CurrentParticleSystem() : nullptr;
    }
    std::string Stored() const { return fire.GetString(XmlId::ParticleContainerSettings).ToUtf8(); }

    TQelObjRef fire;
};
