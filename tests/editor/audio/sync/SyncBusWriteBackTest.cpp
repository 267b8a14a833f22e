// The sync container's write-back over the command-set game: the settings text that the sound
// engine reads back into the same clips and markers, the linked objects it refers to, and one
// undo that takes both back.
#include "audio/bus/BusFactory.h"
#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncBusWriteBack.h"
#include "editor/commands/EditorCommandSystem.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Writes a bus with one clip and one transition into a container object, reads it back through the
// bus factory and compares the two. The settings text and the list of linked objects are stored
// separately and handed to the reader together. A snapshot of the game taken before the write
// shows whether a single undo restores both.
class SyncWriteBack : public EditorCommandTest {};

TEST_F(SyncWriteBack, ClipsAndMarkersAreStoredAsOneUndoStep) {
    const TQelObjRef container =
        game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioContainerLinks, false);
    const TQelObjRef value = game.CreateObject(TableId::Values, container, XmlId::AudioBusValues, false);
    // Taken after both objects are created, so the undo has to take back the write alone and not
    // their creation.
    const std::string before = Snapshot();
    soundengine::SyncBus bus;
    bus.tracks.push_back({1.5, 4.0, 0.25, 1, 0});
    soundengine::SyncMarker transition;
    transition.type = soundengine::kTransition;
    transition.position = 2.0;
    transition.target = 3;
    transition.condition = value;
    transition.op = 4;
    transition.constant = 12;
    bus.markers.push_back(transition);
    WriteSyncBusSettings(container, bus);

    std::vector<TQelObjRef> linked;
    container.GetLinks(XmlId::AudioBusLinkedObjects, 0, linked);
    EXPECT_EQ(linked, std::vector<TQelObjRef>{value});
    const std::string stored = WxStringToUtf8(container.GetString(XmlId::AudioBusSettings));
    // The text is read with the links just fetched, so the condition must come back as the same
    // value object and not merely as some link.
    const std::unique_ptr<soundengine::AudioBus> read = soundengine::CreateBusFromText(stored, linked, &game);
    const auto* sync = dynamic_cast<const soundengine::SyncBus*>(read.get());
    ASSERT_NE(sync, nullptr) << stored;
    ASSERT_EQ(sync->tracks.size(), 1u);
    EXPECT_DOUBLE_EQ(sync->tracks[0].start, 1.5);
    EXPECT_DOUBLE_EQ(sync->tracks[0].offset, 0.25);
    EXPECT_EQ(sync->tracks[0].lane, 1);
    ASSERT_EQ(sync->markers.size(), 1u);
    EXPECT_EQ(sync->markers[0].condition, value);
    EXPECT_EQ(sync->markers[0].constant, 12);

    ASSERT_TRUE(EditorUndo());
    EXPECT_EQ(Snapshot(), before) << "one undo takes back the settings and the linked objects";
}

} // namespace
