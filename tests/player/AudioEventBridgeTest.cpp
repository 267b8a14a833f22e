// Event markers of the sound system reach the game's scripts as "AudioEvent" engine events, from
// the audio thread, and stop once the bridge is gone.
#include <gtest/gtest.h>

#include <thread>

#include "audio/bus/AudioEventListeners.h"
#include "player/game/TAudioEventBridge.h"
#include "tests/runtime/control/ControlTestFixture.h"

namespace {

class AudioEventBridgeTest : public ControlTest {};

TEST_F(AudioEventBridgeTest, AMarkerOnTheAudioThreadBecomesAnEngineEventOfTheNextFrame) {
    control.AddEngineEventHandler(u"onEvent");
    const TQelObjRef condition = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
    const std::string expected = "Event onEvent AudioEvent (" + std::to_string(TableId::Conditions) + "," +
                                 std::to_string(condition.GetId().id) + ")";
    {
        TAudioEventBridge bridge(control);
        std::thread audio([&] { soundengine::AudioEventListeners::Notify(condition); });
        audio.join();
        EXPECT_EQ(Count(Frame(), expected), 1);
    }
    soundengine::AudioEventListeners::Notify(condition);
    EXPECT_EQ(Count(Frame(), expected), 0);
}

} // namespace
