// The audio mixer workspace over the editor's command set, for tests: a game with a mixer bus,
// a built-in volume bus and a sound bus, the workspace made on it, and what a person does to
// the tree and the spinners.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/bus/AudioBus.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/sound/ContainerVoices.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/audio/AudioMixerWorkspace.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjectTree.h"
#include "gui/widgets/Spinner.h"
#include "platform/TMutex.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

using namespace soundengine;

constexpr const char* kWav = "/usr/share/sounds/alsa/Front_Center.wav";

inline size_t VoiceCount() {
    TMutexLock lock(ContainerVoicesLock());
    return ContainerVoices().size();
}

class MixerWorkspace : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        music = MakeBus(kMixerBus, "Music", XmlId::GameAudioMixLinks);
        volume = MakeBus(kMixerBus, "eMusicVolume", XmlId::GameAudioMixLinks);
        sound = MakeBus(kSoundBus, "Bell", XmlId::GameAudioContainerLinks);
        sound.SetString(XmlId::AudioBusSettings, TUtf8String((std::string("[{'type':'sound','src':'qelpath:") + kWav + "'}]").c_str()),
                        TQuelvarineObject::kStoreAndNotify);
        view = std::make_unique<AudioMixerWorkspace>(WorkspaceHooks());
    }
    void TearDown() override {
        view.reset();
        DeleteContainerVoices();
        ClearMixerRegistry();
        EditorCommandTest::TearDown();
    }
    TQelObjRef MakeBus(int32_t kind, const char* name, int32_t field) {
        TQelObjRef bus = game.CreateObject(TableId::AudioBusses, game.GetGameObject(), field, false);
        bus.SetInt(XmlId::AudioBusType, kind, TQuelvarineObject::kStoreAndNotify);
        bus.SetName(TUtf8String(name));
        return bus;
    }
    void Select(const TQelObjRef& bus) {
        ASSERT_TRUE(view->busses->GetTree()->SelectObject(bus));
        FlushLinkNotifications();
    }
    // A spinner moved by the user: its value and its change listeners.
    static void Move(Spinner& spinner, int32_t value) {
        spinner.SetValue(value);
        for (const auto& callback : std::vector(spinner.valueCallbacks))
            callback(value);
        FlushLinkNotifications();
    }

    TQelObjRef music, volume, sound;
    std::unique_ptr<AudioMixerWorkspace> view;
};
