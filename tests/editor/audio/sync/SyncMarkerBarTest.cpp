// The marker rows: adding each kind from the menu with its ids and names, a transition's first
// target, dragging onto the beat grid and between rows, resizing a transition area, removal,
// and the popups: which kind opens which, their writes, and a popup closed by the user made
// again on the next click.
#include <string>
#include <vector>

#include "editor/audio/sync/SyncMarkerPopups.h"
#include "editor/workspaces/OverlayHandler.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Spinner.h"
#include "tests/editor/audio/sync/SyncTestSupport.h"
#include "tests/gui/widgets/EditTestSupport.h"

namespace {

using soundengine::SyncMarker;

// Adds, moves, resizes, removes and edits markers through mouse events on the marker bar, and
// checks the bus, the row layout and the popups. The zoom is fixed at 100 pixels a second, so a
// pixel is 0.01 s, and rows are 30 pixels high; the coordinates in the tests follow from these two
// numbers. A click on a marker makes it the edited one and opens the popup of its kind, whose
// widgets write to that marker until the editing ends.
class MarkerBar : public SyncEditorTest {
protected:
    MarkerBar() {
        editor->pixelsPerSecond = 100;
        LayOut();
    }
    std::vector<std::string> OpenMenu(int32_t x, int32_t y) {
        // Closes a menu left from an earlier call, so the labels returned belong to the one opened
        // here.
        root.CloseAllMenus();
        Send(Bar(), kEventMouseMove, x, y);
        Send(Bar(), kEventRightUp, x, y);
        return OpenMenuLabels(root);
    }
    void Choose(size_t item) { ChooseMenuItem(root, item); }
    // A press on the marker's box, a little right of its start, and the release.
    void Click(const SyncMarker& marker) {
        // Two pixels past the start and ten below the top of the row: a marker at 2 s in row 1 is
        // pressed at (202, 40).
        const int32_t x = int32_t(marker.position * 100) + 2, y = marker.bi * 30 + 10;
        Send(Bar(), kEventMouseMove, x, y);
        Send(Bar(), kEventLeftDown, x, y);
        Send(Bar(), kEventLeftUp, x, y);
    }
    SyncMarkerPopups& Popups() { return Bar().GetPopups(); }
    // Get returns null for a popup that is not there, for instance after the user closed it, and
    // that counts as not shown.
    bool Shown(SyncMarkerPopups::Kind kind) { return Popups().Get(kind) && Popups().Get(kind)->IsVisible(); }
};

TEST_F(MarkerBar, TheMenuAddsEachKindWithItsDefaults) {
    EXPECT_EQ(OpenMenu(50, 10), (std::vector<std::string>{"Add marker", "Add tempo marker", "Add loop", "Add transition",
                                                         "Add transition area", "Add event"}));
    Choose(0);
    OpenMenu(300, 10);
    Choose(0);
    // y 40 falls into the second row, so the tempo marker gets row 1, and x 150 puts it at 1.5 s.
    OpenMenu(150, 40);
    Choose(1);
    OpenMenu(500, 10);
    Choose(2);
    ASSERT_EQ(bus.markers.size(), 4u);
    EXPECT_EQ(bus.markers[0].name, "Marker0");
    EXPECT_EQ(bus.markers[0].id, 0);
    EXPECT_EQ(bus.markers[1].name, "Marker1");
    EXPECT_EQ(bus.markers[1].id, 1);
    EXPECT_DOUBLE_EQ(bus.markers[1].position, 3.0);
    const SyncMarker& tempo = bus.markers[2];
    EXPECT_EQ(tempo.bi, 1);
    EXPECT_EQ(std::vector<int32_t>({tempo.tempo, tempo.beatsPerMeasure, tempo.noteValue}),
              std::vector<int32_t>({120, 4, 4}));
    // The loop at 5 s comes after the tempo marker of 120, whose beat is 60 / 120 = 0.5 s.
    EXPECT_DOUBLE_EQ(bus.markers[3].length, 0.5) << "a loop is one beat long";
    EXPECT_EQ(bus.markers[3].target, -1);
    EXPECT_EQ(changes, 4);
    auto& log = InstallBlockFonts();
    log.clear();
    DrawAt(Bar());
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) { return line.find(" 120 4/4") != std::string::npos; }),
              log.end());
}

TEST_F(MarkerBar, ATransitionTakesTheFirstMarkerAsTargetWhenItsPopupOpens) {
    bus.markers.push_back(Named(soundengine::kTransition, 1.0, 0));
    bus.markers.push_back(Named(soundengine::kMarker, 3.0, 0));
    bus.markers.back().id = 7;
    bus.markers.back().name = "Chorus";
    bus.markers.push_back(Named(soundengine::kMarker, 5.0, 0));
    bus.markers.back().id = 8;
    Click(bus.markers[0]);
    // A target is a marker's id and not its index; the ids 7 and 8 here differ from the indices 1
    // and 2 so that a mix-up shows.
    EXPECT_EQ(bus.markers[0].target, 7);
    ASSERT_TRUE(Shown(SyncMarkerPopups::kTransition));
    ComboBox& targets = *Popups().target;
    // The list holds the two plain markers and leaves out the transition itself.
    ASSERT_EQ(targets.GetCount(), 2);
    EXPECT_EQ(targets.GetItem(0).text, "Chorus");
    EXPECT_FALSE(Popups().transitionType->IsVisible()) << "only a transition area has a type";
    targets.Select(1);
    EXPECT_EQ(bus.markers[0].target, 8);
    Popups().operatorChoice->Select(4);
    EXPECT_EQ(bus.markers[0].op, 4);
}

TEST_F(MarkerBar, AMarkerDroppedOnTheGridLandsOnTheBeatOrWithShiftWhereItIs) {
    bus.markers.push_back(Tempo(0, 120, 4, 4));
    // In the second row, so the tempo marker is not in the way of the drags along the first.
    bus.markers.back().bi = 1;
    bus.markers.push_back(Named(soundengine::kMarker, 0.5, 0));
    LayOut();
    struct Case {
        int32_t dropX;
        bool shift;
        double position;
    };
    // Grabbed 0.02 s right of its start.
    for (const Case c : {Case{125, false, 1.5}, Case{107, false, 1.0}, Case{125, true, 1.23}}) {
        bus.markers[1].position = 0.5;
        Drag(Bar(), 52, 10, c.dropX, 10, c.shift);
        EXPECT_NEAR(bus.markers[1].position, c.position, 1e-9) << c.dropX << (c.shift ? " with Shift" : "");
    }
}

TEST_F(MarkerBar, ATransitionAreaKeepsAtLeastOneBeat) {
    bus.markers.push_back(Tempo(0, 120, 4, 4));
    bus.markers.back().bi = 1;
    bus.markers.push_back(Named(soundengine::kTransitionArea, 1.0, 0));
    bus.markers.back().length = 2.0;
    LayOut();
    // Grabs the left edge of an area from 1 to 3 s and pulls it 1.85 s to the right. The right end
    // stays at 3 s, so the start stops one beat of 0.5 s before it.
    Drag(Bar(), 105, 10, 290, 10);
    EXPECT_DOUBLE_EQ(bus.markers[1].position, 2.5);
    EXPECT_DOUBLE_EQ(bus.markers[1].length, 0.5);
    // The right edge: the length snaps, and stays at least a beat.
    Drag(Bar(), 296, 10, 260, 10);
    EXPECT_DOUBLE_EQ(bus.markers[1].length, 0.5);
    // The area now runs from 2.5 to 3 s. Pulling its right edge by 124 px asks for a length of
    // 1.74 s, which snaps to 2.0.
    Drag(Bar(), 296, 10, 420, 10);
    EXPECT_DOUBLE_EQ(bus.markers[1].length, 2.0);
}

TEST_F(MarkerBar, AMarkerMovedToAnEmptyRowComesBackToTheLastRow) {
    bus.markers.push_back(Named(soundengine::kMarker, 0.5, 0));
    bus.markers.push_back(Named(soundengine::kMarker, 2.0, 1));
    LayOut();
    EXPECT_FLOAT_EQ(Bar().GetPreferredSize().second, 2 * 30 + 5);
    // y 75 is the third row. The move leaves row 1 empty, and closing that gap brings the marker
    // back to it.
    Drag(Bar(), 202, 40, 202, 75);
    EXPECT_EQ(bus.markers[1].bi, 1);
    // Now row 0 becomes empty, so the row with both markers moves up and the bar shrinks to one
    // row.
    Drag(Bar(), 52, 10, 52, 40);
    EXPECT_EQ(bus.markers[0].bi, 0) << "both in one row, which is now the first";
    EXPECT_EQ(bus.markers[1].bi, 0);
    EXPECT_FLOAT_EQ(Bar().GetPreferredSize().second, 30 + 5);
}

TEST_F(MarkerBar, RemovingAMarkerClosesUpItsRowAndEndsTheEditing) {
    bus.markers.push_back(Named(soundengine::kMarker, 0.5, 0));
    bus.markers.push_back(Tempo(2.0, 120, 4, 4));
    bus.markers.back().bi = 1;
    bus.markers.push_back(Named(soundengine::kMarker, 3.0, 0));
    LayOut();
    Click(bus.markers[1]);
    ASSERT_TRUE(Shown(SyncMarkerPopups::kTempo));
    EXPECT_EQ(Popups().tempo->GetValue(), 120);
    EXPECT_EQ(OpenMenu(52, 10), (std::vector<std::string>{"Remove"}));
    // The tempo marker being edited moves from index 1 to 0, and the marker at 3 s takes its old
    // index. Going on with index 1 would write to the wrong marker, so the removal has to end the
    // editing.
    Choose(0);
    ASSERT_EQ(bus.markers.size(), 2u);
    EXPECT_EQ(bus.markers[0].bi, 1) << "the tempo marker's row stays: the first row still holds a marker";
    EXPECT_FALSE(Shown(SyncMarkerPopups::kTempo));
    // The tempo spinner, as if the user changed it after the removal.
    for (const auto& callback : Popups().tempo->valueCallbacks)
        callback(90);
    EXPECT_EQ(bus.markers[0].tempo, 120);
    EXPECT_EQ(bus.markers[1].tempo, 0) << "the marker that moved into the edited place is not written";
}

TEST_F(MarkerBar, APopupClosedByTheUserIsMadeAgainOnTheNextClick) {
    bus.markers.push_back(Named(soundengine::kMarker, 0.5, 0));
    bus.markers.back().name = "Intro";
    bus.markers.push_back(Named(soundengine::kLoop, 2.0, 0));
    bus.markers.back().length = 1.0;
    Click(bus.markers[0]);
    OverlayHandler* first = Popups().Get(SyncMarkerPopups::kName);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsVisible());
    EXPECT_EQ(Popups().name->GetText(), "Intro");
    const size_t layers = root.GetLayerCount();
    // Escape closes the popup and takes it out of the bar's popups; the pointer first is not used
    // after this.
    SendKey(*first, kKeyEscape, {}, kEventKeyUp);
    EXPECT_EQ(Popups().Get(SyncMarkerPopups::kName), nullptr);
    EXPECT_EQ(root.GetLayerCount(), layers - 1) << "taken from the root";
    Click(bus.markers[0]);
    ASSERT_TRUE(Shown(SyncMarkerPopups::kName));
    Popups().name->SetFocus();
    // Puts the caret after the five letters of "Intro", so the typed character is appended.
    Popups().name->carets[0] = {5, 0, 0, 0};
    TypeText(*Popups().name, "2");
    EXPECT_EQ(bus.markers[0].name, "Intro2");
    Click(bus.markers[1]);
    EXPECT_FALSE(Shown(SyncMarkerPopups::kName)) << "a loop hides the others and opens none";
    // The loop still becomes the edited marker, although it has no popup.
    EXPECT_EQ(Bar().edited, 1);
}

TEST_F(MarkerBar, AnotherBusEndsTheEditingOfTheFirst) {
    bus.markers.push_back(Named(soundengine::kMarker, 0.5, 0));
    bus.markers.back().name = "Intro";
    Click(bus.markers[0]);
    ASSERT_TRUE(Shown(SyncMarkerPopups::kName));
    soundengine::SyncBus other;
    other.markers.push_back(Named(soundengine::kMarker, 4.0, 0));
    other.markers.back().name = "Outro";
    editor->SetBus(&other);
    EXPECT_FALSE(Shown(SyncMarkerPopups::kName));
    // The hidden field can still take text, and index 0 exists in the other bus too, so a write by
    // a stale index would change "Outro".
    Popups().name->SetFocus();
    TypeText(*Popups().name, "x");
    EXPECT_EQ(other.markers[0].name, "Outro") << "the popup of the first bus's marker writes nothing";
    // The other bus is a local of this test; the editor must be given back the fixture's bus
    // before the local is destroyed.
    editor->SetBus(&bus);
}

} // namespace
