// ProfilerView: the editor's profiler workspace: buttons that start the player with the frame
// or the Lua profiler, a bar graph of the received frames' times, a timeline of the selected
// frame's sections (the main thread by nesting depth, worker threads by slot), a tree of the
// same sections or of the Lua call tree, and the frames listed longest first. The view's own
// state (the selected frame, the graph's scroll, the timeline's zoom and offset) outlives it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/debugger/view/DebuggerLists.h"
#include "editor/debugger/view/ProfileSections.h"

class DockManager;
class ListBox;
class ScrollBar;
class TreeView;
class Viewport;

constexpr int32_t kProfilerWorkspace = -3;

struct PointerPosition {
    int32_t x = 0;
    int32_t y = 0;
};

struct ProfilerViewState {
    int32_t selectedFrame = 0;
    int32_t hoveredFrame = -1; // the bar under the pointer at the last drawing
    int32_t firstVisibleBar = 0;
    int32_t graphEnd = 0; // the graph's last scroll position at its last drawing
    uint64_t droppedSeen = 0; // the store's dropped frames when the frames were last refreshed
    ProfileTimelineSections sections;
    double zoom = 1;   // 1 to 100
    double offset = 0; // the timeline's scroll in pixels
    TreeItem* hoveredSection = nullptr;
    // In the graph's and the timeline's own frames; 0,0 once the pointer left.
    PointerPosition graphPointer, timelinePointer;
};
ProfilerViewState& ProfilerState();

// The parts of the view that exists; all null while there is none.
struct ProfilerViewParts {
    TreeView* tree = nullptr;
    Viewport* graph = nullptr;
    ScrollBar* graphScroll = nullptr;
    Viewport* timeline = nullptr;
    ListBox* frames = nullptr;
};
ProfilerViewParts& ProfilerView();

// Starts the player with these options on its command line ("-deb ... -prof frame ").
using ProfilerRunPlayer = std::function<void(const std::string& options)>;
DockManager* CreateProfilerView(const ProfilerRunPlayer& runPlayer);
// The tree and the timeline from the selected frame.
void ShowProfileFrame();
void ZoomTimeline(bool out);
// The frame becomes the selected one; the graph scrolls to show it with ten bars before it.
void SelectProfileFrame(int32_t frame);
// New frames: the list's cached rows are dropped.
void RefreshProfileFrames();
// The Lua profile's tree, when the view exists and a profile came.
void ShowLuaProfile();

// The frames longest first, "Frame %d %.1fms".
class ProfileDataProvider : public ReadOnlyDebugProvider {
public:
    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;

private:
    uint64_t countSeen = 0;
    std::string note; // its first row once the store let go of frames
};

// Drawing and pointer handling of the two graphs.
void PaintFrameGraph(Viewport* graph);
// Every how many bars the graph numbers its frames, so that a number of that width in pixels
// ends before the next one starts: 1, 2, 5, 10, 20, ... bars.
int32_t FrameNumberStep(int32_t numberWidth);
void BindFrameGraphInput(Viewport& graph);
void PaintProfileTimeline(Viewport* timeline);
void BindProfileTimelineInput(Viewport& timeline);
