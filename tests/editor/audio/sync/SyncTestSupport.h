// The sync editor tests' setting: the editor's English texts, and a sync container with named
// children, in an editor inside a scroll pane of a root.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/audio/sync/SyncMarkerBar.h"
#include "editor/audio/sync/SyncTimeline.h"
#include "editor/audio/sync/SyncTracks.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/MenuPanel.h"
#include "gui/widgets/ScrollPane.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

// The labels of the menu open on the root; none when no menu is open.
inline std::vector<std::string> OpenMenuLabels(BaseContainer& root) {
    std::vector<std::string> labels;
    // Any other kind of top layer fails the cast, so the list comes back empty for it too.
    if (auto* panel = dynamic_cast<MenuPanel*>(root.GetTopLayer()))
        for (const Menu::Item& item : panel->owner->GetItems())
            labels.push_back(item.entry->GetLabel());
    return labels;
}

// Runs the open menu's item and closes the menu.
inline void ChooseMenuItem(BaseContainer& root, size_t item) {
    // ASSERT_NE returns from this helper only: the calling test is marked failed but goes on.
    auto* panel = dynamic_cast<MenuPanel*>(root.GetTopLayer());
    ASSERT_NE(panel, nullptr);
    panel->owner->InvokeItemCallbacks(panel->owner->GetItems().at(item).entry);
    root.CloseAllMenus();
}

inline void LoadEnglishTexts() {
    // Read once per process; later calls only check the kept result, so a failed load fails every
    // test that builds this fixture.
    static const bool loaded = LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml"));
    EXPECT_TRUE(loaded);
}

// Each test starts with an editor laid out over two named children, drums at index 0 and bass at
// index 1, and with no markers or clips added.
class SyncEditorTest : public WidgetTest {
protected:
    static constexpr int32_t kVisibleWidth = 800;

    SyncEditorTest() {
        LoadEnglishTexts();
        root.SetRect({0, 0, 1200, 700});
        editor = new SyncBusEditor;
        pane = new ScrollPane(editor);
        Adopt(root, pane);
        pane->SetRect({0, 0, float(kVisibleWidth), 400});
        for (const char* name : {"drums", "bass"}) {
            auto child = std::make_unique<soundengine::MixBus>();
            child->name = name;
            bus.children.push_back(std::move(child));
        }
        // Set before the listener joins, so a notification from SetBus itself would not be counted
        // in changes.
        editor->SetBus(&bus);
        editor->changeListeners.push_back([this](int32_t) { ++changes; });
        LayOut();
    }
    // The pane leaves the root's children before it is deleted, so the root's destructor doesn't
    // meet a dangling pointer. The bus is a member and outlives this body, so it is still there
    // while the pane goes.
    ~SyncEditorTest() override {
        root.CloseAllMenus();
        root.GetChildren().clear();
        delete pane;
    }
    // The editor takes its size first, then the pane lays out around it, then the editor places
    // its own parts.
    void LayOut() {
        editor->Fit();
        pane->Layout();
        editor->Layout();
    }
    SyncMarkerBar& Bar() { return *editor->markerBar; }
    SyncTracks& Tracks() { return *editor->tracks; }
    static soundengine::SyncMarker Tempo(double position, int32_t tempo, int32_t beats, int32_t unit) {
        soundengine::SyncMarker marker;
        marker.type = soundengine::kTempoMarker;
        marker.position = position;
        marker.tempo = tempo;
        marker.beatsPerMeasure = beats;
        marker.noteValue = unit;
        return marker;
    }
    // Leaves the marker's name unset; a test that needs one assigns it.
    static soundengine::SyncMarker Named(int32_t kind, double position, int32_t row) {
        soundengine::SyncMarker marker;
        marker.type = kind;
        marker.position = position;
        marker.bi = row;
        marker.target = -1;
        return marker;
    }
    // Goes straight to the target, not through the root, with x and y passed on unconverted.
    static bool Send(Component& target, uint32_t type, int32_t x, int32_t y, bool shift = false) {
        Event event(type);
        event.x = x;
        event.y = y;
        event.shift = shift;
        return target.HandleEvent(&event);
    }
    // Hover, press, move and release, as a pointer does.
    static void Drag(Component& target, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool shift = false) {
        Send(target, kEventMouseMove, fromX, fromY);
        // Shift is held for the move and the release only, never for the press.
        Send(target, kEventLeftDown, fromX, fromY);
        Send(target, kEventMouseMove, toX, toY, shift);
        Send(target, kEventLeftUp, toX, toY, shift);
    }

    BaseContainer root;
    SyncBusEditor* editor;
    ScrollPane* pane;
    soundengine::SyncBus bus;
    int32_t changes = 0;
};
