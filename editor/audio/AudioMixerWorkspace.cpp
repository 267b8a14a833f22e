// The audio mixer workspace: its windows, layout and the wiring of the page's handlers.
#include "editor/audio/AudioMixerWorkspace.h"

#include <algorithm>

#include "audio/bus/AudioEffect.h"
#include "data/game/GameTableIds.h"
#include "data/game/TQuelvarineGame.h"
#include "devtools/OverrideableComponent.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/AudioEventEditor.h"
#include "editor/audio/BusPageHandlers.h"
#include "editor/audio/ReverbPresetTable.h"
#include "editor/audio/BusRecordRows.h"
#include "editor/audio/BusTreeDrop.h"
#include "editor/audio/BusWriteBack.h"
#include "editor/audio/EditorAudioValue.h"
#include "editor/commands/AudioBusCommands.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelObjectTree.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/SelectionContext.h"
#include "editor/workspaces/OverlayHandler.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Bitmap.h"

// Joins the bus tree, the value and event lists and the bus page into one dockable view. A choice
// in the tree ends in BusSelected, which loads the page through the shared state; edits on the
// page go back through that state's writeBack. The constructor creates the windows before wiring
// them, and connects the layout last, once the names used in this string are registered.
const char* const kAudioMixerDefaultLayout = "280:busses,<center},200:[values,events]}";

AudioMixerWorkspace::AudioMixerWorkspace(const WorkspaceHooks& workspaceHooks)
    : hooks(workspaceHooks), state(std::make_shared<AudioBusPageState>()) {
    busses = new QelObjectTree;
    busses->SetModel(u"AudioBusses");
    busses->SetExpandAll(false);
    if (TQuelvarineGame* game = GetEditorGame()) busses->GetTree()->SetObject(game->GetGameObject());
    // "+" offers the kinds of bus that fit the row, each made typed and named.
    QelObjTreeCtrl* tree = busses->GetTree();
    // The clicked row's node supplies the field the new bus goes into. The root is asked for when
    // the handler runs, so it is the tree's current one.
    tree->createHandler = [tree](const TQelObjRef& target, int32_t table, QelObjTreeLink* node) {
        AddAudioBus(target, table, node->fieldId, tree->GetRoot());
    };
    InstallBusTreeDrop(*tree);
    values = CreateWorkspaceObjectList("\\eAudioBusses\\VAudioBusValues\\eValues", false);
    events = CreateWorkspaceObjectList("\\eAudioBusses\\VAudioBusEvents\\eEvents", false);
    page = new AudioBusPage(*state);
    SetCenter(page);
    WireHandlers();
    BuildOverlays();
    RegisterWindow("busses", GetLanguageText("#Busses"), busses);
    RegisterWindow("values", GetLanguageText("#Values"), values);
    RegisterWindow("events", GetLanguageText("#Events"), events);
    ConnectWorkspaceLayout(*this, hooks, kAudioMixerDefaultLayout, false);
}

// The teardown hook holds a share of the state, so the state can outlive this object. The watch's
// callback captures this, so it is dropped here and not left to the state's own destruction.
AudioMixerWorkspace::~AudioMixerWorkspace() {
    state->busWatch.reset();
}

// The functions stored in the state capture it as a raw pointer: a shared_ptr held there would
// make the state own itself and never be freed.
void AudioMixerWorkspace::WireHandlers() {
    AudioBusPageState* shared = state.get();
    AudioBusPage* view = page;
    shared->busWatch = std::make_unique<TCallbackLink>([this, shared] {
        if (!shared->writing) BusSelected();
    });
    shared->refresh = [view, shared] { LoadBusPage(*view, *shared); };
    shared->writeBack = [view, shared](int32_t) { WriteBusBack(*shared, view->ReadControls()); };
    shared->play = [view, shared](int32_t position) { PlayBusPreview(*view, *shared, position); };
    page->stopButton->clickCallbacks.push_back([view] { StopBusPreview(*view); });
    ConnectRecordButtons(*view, *shared);
    page->effectType->OnSelectionChanged.push_back([shared](int32_t index) {
        // The cast gives null when there is no mixer runtime or it is not an effect, and the
        // change is then ignored.
        auto* effect = dynamic_cast<soundengine::AudioEffect*>(shared->mixerRuntime.get());
        if (!effect) return;
        effect->effectKind = index;
        // The parameters belonged to the previous kind. The write-back comes before the refresh
        // because it reads the page's controls, which the refresh loads anew.
        effect->parameters.clear();
        shared->writeBack(0);
        shared->refresh();
    });
    page->presets->OnSelectionChanged.push_back([shared](int32_t index) {
        auto* effect = dynamic_cast<soundengine::AudioEffect*>(shared->mixerRuntime.get());
        if (!effect) return;
        ApplyReverbPreset(effect, index);
        shared->writeBack(0);
        shared->refresh();
    });
    // The hook owns a share of the state: the page's controls go after the workspace's members.
    page->teardownHook->onDestroy = [keep = state] { TearDownBusPage(*keep); };
    busses->GetTree()->TreeView::OnSelectionChanged.push_back([this] { BusSelected(); });
    for (QelObjectList* list : {values, events}) {
        busses->GetSelectionContext(0)->Connect(list->GetSelectionContext(0), false, true);
        list->GetList()->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) {
            if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
        });
    }
    // The slot belongs to the caller. The function put into it captures this, so it is usable only
    // while the workspace lives.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
}

void AudioMixerWorkspace::BuildOverlays() {
    // Overlays are layers of the window's root; without a window there is none to float over.
    BaseContainer* root = GetCurrentRoot();
    // Both overlay pointers stay null on this path.
    if (!root) return;
    auto* valuePage = new EditorAudioValue;
    TRectF rectangle{0, 0, 205, 180};
    valueOverlay = new OverlayHandler(valuePage, rectangle, *values->GetList(), static_cast<AlignSizer*>(page->GetSizer()));
    root->ShowPopup(valueOverlay);
    // The value page follows its list through the selection context; the event page is filled by
    // the callback below instead.
    values->GetSelectionContext(0)->Connect(valuePage->GetSelectionContext(0), false, true);
    auto* eventPage = new AudioEventEditor;
    TRectF eventRectangle{0, 0, 650, 450};
    eventOverlay = new OverlayHandler(eventPage, eventRectangle, *events->GetList(), static_cast<AlignSizer*>(page->GetSizer()));
    root->ShowPopup(eventOverlay);
    events->GetList()->objectSelectedCallbacks.push_back([eventPage](const TQelObjRef& event) { eventPage->ShowEvent(event); });
}

// Reads the selection from the tree instead of taking it as an argument, so the tree's callback
// and the bus watch can share it. An empty selection or a row of another table leaves the page on
// the bus it shows.
void AudioMixerWorkspace::BusSelected() {
    const TQelObjRef bus = busses->GetTree()->GetSelectedObject();
    if (bus.IsEmpty() || bus.GetId().table != TableId::AudioBusses) return;
    SelectBusForPage(*page, *state, bus);
    if (hooks.objectSelected) hooks.objectSelected(bus);
}

// The path runs from the object sought outwards. For {value, bus} the search stops at index 1, the
// tree selects that bus and the value at the front is then selected in its list. For {bus} the
// work ends with the tree, and a path without a bus changes nothing.
void AudioMixerWorkspace::Navigate(const std::vector<TQelObjRef>& path) {
    const auto bus = std::find_if(path.begin(), path.end(), [](const TQelObjRef& object) {
        return object.GetId().table == TableId::AudioBusses;
    });
    if (bus == path.end()) return;
    // The bus comes first because the two lists show the objects of the selected bus, and the
    // value or event must be in its list to be selected.
    busses->GetTree()->SelectObject(*bus);
    if (bus == path.begin()) return;
    const TQelObjRef& hit = path.front();
    if (hit.GetId().table == TableId::Values) {
        ShowWindow("values");
        values->GetList()->SelectObject(hit);
    } else if (hit.GetId().table == TableId::Events) {
        ShowWindow("events");
        events->GetList()->SelectObject(hit);
    }
}

DockManager* CreateAudioMixerWorkspace(const WorkspaceHooks& hooks) {
    return new AudioMixerWorkspace(hooks);
}
