// AudioMixerWorkspace: the game's audio buses in a tree beside the bus page, with the values
// and events of the selected bus in two lists. Choosing a bus builds its runtime object and
// loads the page; a change of the bus made elsewhere (undo, another view) reloads it, the
// page's own writes do not.
#pragma once

#include <memory>
#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class AudioBusPage;
class OverlayHandler;
class QelObjectList;
class QelObjectTree;
struct AudioBusPageState;

extern const char* const kAudioMixerDefaultLayout;

class AudioMixerWorkspace : public DockManager {
public:
    explicit AudioMixerWorkspace(const WorkspaceHooks& hooks);
    // The bus watch goes first: it calls into the tree, which goes with the windows.
    ~AudioMixerWorkspace() override;

    // Selects the bus of the path and, when the path starts at one, its value or event.
    void Navigate(const std::vector<TQelObjRef>& path);
    const AudioBusPageState& GetPageState() const { return *state; }

    QelObjectTree* busses = nullptr;
    QelObjectList* values = nullptr;
    QelObjectList* events = nullptr;
    AudioBusPage* page = nullptr;
    // Edit the value or event chosen in its list; none without a window.
    OverlayHandler* valueOverlay = nullptr;
    OverlayHandler* eventOverlay = nullptr;

private:
    void BusSelected();
    void WireHandlers();
    void BuildOverlays();

    WorkspaceHooks hooks;
    // Shared with the page's teardown hook, which frees what it holds.
    std::shared_ptr<AudioBusPageState> state;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateAudioMixerWorkspace(const WorkspaceHooks& hooks);
