// The marker popups over the command-set game: the event popup lists the events of the
// project's buses and the transition popup their values; a choice becomes the marker's object,
// and an event marker's box shows its event's name.
#include <algorithm>
#include <string>

#include "editor/audio/sync/SyncMarkerPopups.h"
#include "editor/controls/QelObjComboBox.h"
#include "tests/editor/audio/sync/SyncTestSupport.h"
#include "tests/editor/commands/EditorCommandTestGame.h"

namespace {

// Runs the marker popups against a game that holds real objects: an event and a value, both linked
// to one audio bus. Each test adds a marker straight to the bus, clicks it to open its popup,
// picks an object in the combo box and checks that it became the marker's condition. The event
// test then draws the bar and looks for the object's name.
class SyncMarkerObjects : public EditorCommandTest {
protected:
    void SetUp() override {
        // Comes first, as the base prepares the game in which the objects below are created;
        // TearDown calls the base last for the same reason.
        EditorCommandTest::SetUp();
        InstallBlockFonts();
        const TQelObjRef music =
            game.CreateObject(TableId::AudioBusses, game.GetGameObject(), XmlId::GameAudioContainerLinks, false);
        music.SetName(TUtf8String("Music"));
        boss = game.CreateObject(TableId::Events, music, XmlId::AudioBusEvents, false);
        boss.SetName(TUtf8String("Boss"));
        danger = game.CreateObject(TableId::Values, music, XmlId::AudioBusValues, false);
        danger.SetName(TUtf8String("Danger"));
        root.SetRect({0, 0, 1200, 700});
        editor = new SyncBusEditor;
        pane = new ScrollPane(editor);
        Adopt(root, pane);
        pane->SetRect({0, 0, 800, 400});
        // At 100 pixels a second, the click at x 52 hits a marker placed at 0.5 s.
        editor->pixelsPerSecond = 100;
        editor->SetBus(&bus);
        editor->Fit();
        pane->Layout();
    }
    void TearDown() override {
        root.CloseAllMenus();
        // The root's list of children is emptied before the pane is deleted, so it keeps no
        // pointer to a dead widget.
        root.GetChildren().clear();
        delete pane;
        EditorCommandTest::TearDown();
    }
    void Click(int32_t x) {
        SyncMarkerBar& bar = *editor->markerBar;
        Event move(kEventMouseMove), down(kEventLeftDown), up(kEventLeftUp);
        for (Event* event : {&move, &down, &up}) {
            event->x = x;
            event->y = 10;
            bar.HandleEvent(event);
        }
    }
    // Chooses the entry of the object, as a pick from the list does.
    static bool Choose(QelObjComboBox& combo, const TQelObjRef& object) {
        // Goes by object and not by a fixed index, so the order of the list does not matter.
        // Entries before the match are selected on the way, and false means the object is not
        // listed.
        for (int32_t i = 0; i < combo.GetCount(); ++i) {
            combo.Select(i);
            if (combo.GetSelectedObject() == object) return true;
        }
        return false;
    }

    TQelObjRef boss, danger;
    BaseContainer root;
    SyncBusEditor* editor = nullptr;
    ScrollPane* pane = nullptr;
    soundengine::SyncBus bus;
    RecordingGraphics graphics;
};

TEST_F(SyncMarkerObjects, AnEventMarkerTakesAnEventOfTheBusesAndShowsItsName) {
    soundengine::SyncMarker event;
    event.type = soundengine::kEvent;
    event.position = 0.5;
    event.target = -1;
    bus.markers.push_back(event);
    Click(52);
    SyncMarkerPopups& popups = editor->markerBar->GetPopups();
    ASSERT_NE(popups.event, nullptr);
    ASSERT_TRUE(Choose(*popups.event, boss));
    EXPECT_EQ(bus.markers[0].condition, boss);
    std::vector<std::string>& log = InstallBlockFonts();
    log.clear();
    GuiDrawOrigin& origin = DrawOrigin();
    // The bar is drawn directly and not through its parents, so the origin is set back to zero by
    // hand.
    origin = {};
    editor->markerBar->Draw();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) { return line.find(" Boss") != std::string::npos; }),
              log.end());
}

TEST_F(SyncMarkerObjects, ATransitionComparesAValueOfTheBuses) {
    soundengine::SyncMarker transition;
    transition.type = soundengine::kTransition;
    transition.position = 0.5;
    transition.target = -1;
    bus.markers.push_back(transition);
    Click(52);
    SyncMarkerPopups& popups = editor->markerBar->GetPopups();
    ASSERT_NE(popups.value, nullptr);
    ASSERT_TRUE(Choose(*popups.value, danger));
    EXPECT_EQ(bus.markers[0].condition, danger);
    // The bus holds no plain marker, so opening the popup finds no first target to fill in.
    EXPECT_EQ(bus.markers[0].target, -1) << "no marker to jump to yet";
}

} // namespace
