/*
 * Builds the profiler workspace and fills its tree, timeline and frame list from the profile
 * store. A frame picked in the list goes through SelectProfileFrame to ShowProfileFrame, which
 * parses its payload into tree items and timeline sections; ShowLuaProfile fills the same tree
 * from the Lua text and empties the timeline. The view state and the widget pointers are
 * function-local statics: the state outlives a closed view, the pointers are nulled when it goes.
 * Sections point at tree items, so they must be cleared whenever the tree is reset or destroyed.
 */
#include "editor/debugger/view/ProfilerView.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "devtools/OverrideableComponent.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/CentreColumn.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/WorkspaceLayoutSpec.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/editorwidgets/TreeItem.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Viewport.h"
#include "platform/DebugPayloadFields.h"

namespace {

constexpr char kProfilerLayout[] = "center,{frames}}";

Button* StartButton(const std::string& text, const ProfilerRunPlayer& runPlayer, const char* mode) {
    auto* button = new Button(text);
    button->SetPreferredSize(150, 30);
    const std::string options =
        "-deb 127.0.0.1:" + std::to_string(EditorDebuggerPort()) + " -prof " + mode + " ";
    // Both values are captured by copy, as the button outlives this call. The port is the one read
    // when the button was built.
    button->clickCallbacks.push_back([runPlayer, options] {
        if (runPlayer) runPlayer(options);
    });
    return button;
}

// A Lua profile row's call: its text after the total and the own time.
std::string_view CallOf(const std::string& text) {
    // "12.5 3.1 main" gives "main"; a text with fewer than two spaces is returned whole. The times
    // are left out because they differ from one profile to the next and would spoil the match. The
    // result points into the text and must not outlive it.
    const size_t first = text.find(' ');
    const size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    return second == std::string::npos ? std::string_view(text) : std::string_view(text).substr(second + 1);
}

// The open rows below the item, each named by its calls from the top, one per line.
void CollectOpenRows(const TreeItem& item, const std::string& path, std::set<std::string>& open) {
    for (const TreeItem* child : item.children) {
        // A closed row is skipped with all below it, so open rows under it are not remembered.
        if (!child->expanded) continue;
        // The line end closes each name, so that "a" above "bc" and "ab" above "c" give different
        // paths.
        const std::string named = path + std::string(CallOf(child->text)) + "\n";
        open.insert(named);
        CollectOpenRows(*child, named, open);
    }
}

// Walks the new tree by the same paths. A path that is gone is ignored, and siblings with the same
// call share one path, so they open together.
void ReopenRows(TreeItem& item, const std::string& path, const std::set<std::string>& open) {
    for (TreeItem* child : item.children) {
        const std::string named = path + std::string(CallOf(child->text)) + "\n";
        if (!open.count(named)) continue;
        child->expanded = true;
        ReopenRows(*child, named, open);
    }
}

template <class Part> Part* Sized(Part* part, float width, float height) {
    part->SetPreferredSize(width, height);
    return part;
}

} // namespace

ProfilerViewState& ProfilerState() {
    static ProfilerViewState state;
    return state;
}

ProfilerViewParts& ProfilerView() {
    static ProfilerViewParts parts;
    return parts;
}

uint64_t ProfileDataProvider::GetCount(bool) {
    // One row more than the frames once some were dropped: the note in row 0.
    return Profiles().sortedIndex.size() + (Profiles().dropped ? 1 : 0);
}

const char* ProfileDataProvider::GetText(uint64_t row) {
    const ProfileStore& store = Profiles();
    // A changed count means the list's cached rows are stale. The new count is stored first, so a
    // GetText call made during the invalidation finds nothing changed.
    if (GetCount(false) != countSeen) {
        countSeen = GetCount(false);
        if (ownerList) ownerList->InvalidateItem(-1);
    }
    if (store.dropped) {
        if (row == 0) {
            // Kept in a member because the caller gets a bare pointer, which must stay valid after
            // the return.
            note = GetLanguageTextWith("ProfileFramesDropped%s", std::to_string(store.dropped));
            return note.c_str();
        }
        --row;
    }
    if (row >= store.sortedIndex.size()) return "";
    return store.labels[store.sortedIndex[size_t(row)]].c_str();
}

void ProfileDataProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    const ProfileStore& store = Profiles();
    if (selection.size() != 1) return;
    // The note on the frames let go of is no frame.
    const uint64_t offset = store.dropped ? 1 : 0;
    // With the note shown, row 3 is sortedIndex[2]. The first test keeps the unsigned subtraction
    // from wrapping when the note itself is selected.
    if (selection[0] < offset || selection[0] - offset >= store.sortedIndex.size()) return;
    SelectProfileFrame(int32_t(store.sortedIndex[size_t(selection[0] - offset)]));
}

void SelectProfileFrame(int32_t frame) {
    ProfilerViewState& state = ProfilerState();
    state.selectedFrame = frame;
    state.firstVisibleBar = std::max(0, frame - 10);
    ShowProfileFrame();
}

void ShowProfileFrame() {
    ProfilerViewState& state = ProfilerState();
    // Cleared before the tree is reset, as both hold pointers to its items.
    state.hoveredSection = nullptr;
    state.sections = ProfileTimelineSections();
    TreeView* tree = ProfilerView().tree;
    const ProfileStore& store = Profiles();
    if (!tree) return;
    TreeItem* root = tree->ResetRoot();
    // The frames may have been emptied since the frame was chosen.
    if (state.selectedFrame < 0 || size_t(state.selectedFrame) >= store.frames.size()) return;
    const std::string& payload = store.frames[size_t(state.selectedFrame)].payload;
    size_t position = 0;
    double frameTime = 0;
    // The payload opens with the frame's time; reading it moves position to the first section.
    ReadRealField(payload, position, frameTime);
    // The worker sections follow the main thread's in the same payload, so they can be read only
    // if the first reader got to its end.
    if (ParseFrameSections(*tree, root, payload, position, 0, state.sections))
        ParseThreadSections(*tree, root, payload, position, state.sections);
    tree->Refresh();
}

void ShowLuaProfile() {
    TreeView* tree = ProfilerView().tree;
    const std::string& text = Profiles().luaProfileText;
    // Without a Lua profile the tree keeps what it shows.
    if (!tree || text.empty()) return;
    ProfilerState().hoveredSection = nullptr;
    ProfilerState().sections = ProfileTimelineSections();
    // A running player sends its profile again and again: the rows the author opened stay open.
    std::set<std::string> open;
    // The open rows are gathered before ResetRoot takes the old items away, and applied once the
    // new ones are parsed.
    if (const TreeItem* shown = tree->GetRootItem()) CollectOpenRows(*shown, std::string(), open);
    size_t position = 0;
    TreeItem* root = tree->ResetRoot();
    ParseLuaProfileTree(*tree, root, text, position);
    ReopenRows(*root, std::string(), open);
    tree->Refresh();
}

void RefreshProfileFrames() {
    // Frames the store let go of move the later ones forward.
    ProfilerViewState& state = ProfilerState();
    // The smaller value guards the unsigned difference when the store's count has gone back: 3
    // seen and 0 now gives 0. With 3 seen and 5 now, two frames are gone.
    const uint64_t gone = Profiles().dropped - std::min(state.droppedSeen, Profiles().dropped);
    state.droppedSeen = Profiles().dropped;
    if (gone) {
        // With two gone, selected frame 7 becomes 5, while frame 1 was itself dropped and becomes
        // -1, which ShowProfileFrame treats as none.
        state.selectedFrame = state.selectedFrame >= int64_t(gone) ? int32_t(state.selectedFrame - int64_t(gone)) : -1;
        state.firstVisibleBar = int32_t(std::max<int64_t>(0, state.firstVisibleBar - int64_t(gone)));
        state.hoveredFrame = -1;
    }
    ProfilerViewParts& view = ProfilerView();
    if (view.frames) view.frames->InvalidateItem(-1);
    if (view.graph) view.graph->Refresh();
}

DockManager* CreateProfilerView(const ProfilerRunPlayer& runPlayer) {
    auto* docks = new DockManager;
    AlignSizer* rows = AddCentreColumn(*docks);
    auto* toolbar = new Toolbar(0, "toolbar");
    toolbar->AddComponent(StartButton(GetLanguageText("#ProfilerStartFrameProfiler"), runPlayer, "frame"), 0, -1);
    toolbar->AddComponent(StartButton(GetLanguageText("ProfilerStartLuaProfiler"), runPlayer, "lua"), 0, -1);
    rows->Add(toolbar, 0, 0);

    // The tree items of sections shown before belonged to the tree of the view before.
    ProfilerViewState& state = ProfilerState();
    state.sections = ProfileTimelineSections();
    state.hoveredSection = nullptr;
    state.hoveredFrame = -1;

    ProfilerViewParts& view = ProfilerView();
    view.graph = Sized(new Viewport, 10000, 100);
    view.graph->SetPaintFunction(PaintFrameGraph);
    BindFrameGraphInput(*view.graph);
    view.graphScroll = new ScrollBar(1);
    view.graphScroll->scrollCallbacks.push_back([] {
        // The scroll bar is looked up at each call instead of captured, so the callback does
        // nothing once the view's pointers are nulled.
        if (ProfilerView().graphScroll) ProfilerState().firstVisibleBar = ProfilerView().graphScroll->position;
    });
    view.timeline = Sized(new Viewport, 10000, 200);
    view.timeline->SetPaintFunction(PaintProfileTimeline);
    BindProfileTimelineInput(*view.timeline);
    view.tree = Sized(new TreeView, 10000, 10000);
    rows->Add(view.graph);
    rows->Add(view.graphScroll);
    rows->Add(view.timeline);
    rows->Add(new ScrollPane(view.tree));
    // Needs view.tree set; it shows a Lua profile that came before the view was built.
    ShowLuaProfile();

    view.frames = new ListBox(new ProfileDataProvider);
    docks->RegisterWindow("frames", "Frames", new ScrollPane(view.frames));
    docks->LoadLayout(WorkspaceLayoutSpecToJson(kProfilerLayout, false));

    // A hidden component that exists for its destroy callback: it goes down with the view's
    // widgets and nulls the shared pointers, which the other functions test before use.
    auto* guard = new OverrideableComponent;
    guard->Hide();
    guard->onDestroy = [] {
        ProfilerView() = ProfilerViewParts();
        ProfilerState().sections = ProfileTimelineSections();
        ProfilerState().hoveredSection = nullptr;
    };
    rows->Add(guard);
    return docks;
}

void ZoomTimeline(bool out) {
    ProfilerViewState& state = ProfilerState();
    // In and out are inverse steps, so one of each restores the zoom unless a limit was met.
    const double zoom = std::clamp(out ? state.zoom * 0.75 : state.zoom / 0.75, 1.0, 100.0);
    // The point under the pointer stays there.
    const double pointer = state.timelinePointer.x;
    // Uses the old zoom, so it must precede the assignment below. Zooming in from 1 at pointer 100
    // and offset 0 gives an offset of 33.3: the point now lies at 133.3 and is still drawn at 100.
    // At the limit of 0 the timeline's start wins over holding the point.
    state.offset = std::max(0.0, (pointer + state.offset) / state.zoom * zoom - pointer);
    state.zoom = zoom;
    if (ProfilerView().timeline) ProfilerView().timeline->Refresh();
}
