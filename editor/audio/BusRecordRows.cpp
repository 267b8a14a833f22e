// Building, adding and deleting the record rows of the bus page.
#include "editor/audio/BusRecordRows.h"

#include <vector>

#include "audio/bus/MixBus.h"
#include "audio/bus/SyncBus.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/AutomationEditor.h"
#include "editor/audio/BusPageGroups.h"
#include "editor/audio/MixTracksEditor.h"
#include "editor/audio/SendsEditor.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"

using namespace soundengine;

namespace {

// An unset writeBack is skipped, because calling an empty std::function would throw.
void WriteBack(AudioBusPageState& state) {
    if (state.writeBack) state.writeBack(0);
}

// The cast is unchecked: the area must already hold an AlignSizer, or the Add below works on the
// wrong type.
template <class Row>
Row* AddRow(Container& area) {
    auto* row = new Row;
    static_cast<AlignSizer*>(area.GetSizer())->Add(row);
    return row;
}

// Every change of the row is written at once; its delete picture removes the record at the
// index (the records after it move up) and the page is loaded again, with new indices.
template <class Row, class Record>
void BusRecordRowsConnect(Row& row, AudioBusPageState& state, std::vector<Record>& list, size_t index) {
    // The callbacks hold the state and the record list by reference. The list is a member of a
    // runtime object, so the rows have to go before that runtime is replaced.
    row.changeListeners.push_back([&state](int32_t) { WriteBack(state); });
    // The index is the one the row was built with. After record 1 of three is erased, the old
    // record 2 sits at 1 while its row still says 2, so only the refresh makes the rows and the
    // list agree again. An index past the end erases nothing, but the write-back and the refresh
    // still run.
    row.remove->clickCallbacks.push_back([&state, &list, index] {
        if (index < list.size()) list.erase(list.begin() + std::ptrdiff_t(index));
        WriteBack(state);
        if (state.refresh) state.refresh();
    });
}

// The automations of the bus shown: a mixer's, else a mix or sync container's.
std::vector<Automation>* Automations(AudioBusPageState& state) {
    // The mixer is asked first. Without one, the casts below simply give null for an absent
    // container or one of another kind, and the result is null.
    if (state.mixerRuntime) return &state.mixerRuntime->automations;
    if (auto* mix = dynamic_cast<MixBus*>(state.containerRuntime.get())) return &mix->automations;
    if (auto* sync = dynamic_cast<SyncBus*>(state.containerRuntime.get())) return &sync->automations;
    return nullptr;
}

void AddAutomation(AudioBusPage& page, AudioBusPageState& state, size_t index) {
    std::vector<Automation>* list = Automations(state);
    if (!list) return;
    auto* row = AddRow<AutomationEditor>(*page.automationArea);
    TQuelvarine* project = state.selectedBus.GetProject();
    // The last branch may dereference mixerRuntime: Automations gave a list, and when neither cast
    // succeeds that list can only be the mixer's.
    if (auto* mix = dynamic_cast<MixBus*>(state.containerRuntime.get()))
        row->FillForMix(*mix, index, project);
    else if (auto* sync = dynamic_cast<SyncBus*>(state.containerRuntime.get()))
        row->FillForSync(*sync, index, project);
    else
        row->FillForMixer(*state.mixerRuntime, index, project);
    row->relayout = [&page] { page.Layout(); };
    BusRecordRowsConnect(*row, state, *list, index);
}

// Dereferences mixerRuntime without a test, so callers check it first, as LoadRecordRows and
// AddSendRow do.
void AddSend(AudioBusPage& page, AudioBusPageState& state, size_t index) {
    AudioMixer& mixer = *state.mixerRuntime;
    auto* row = AddRow<SendsEditor>(*page.sendArea);
    row->Fill(mixer, index, state.selectedBus.GetProject());
    BusRecordRowsConnect(*row, state, mixer.sends, index);
}

void AddBlendTrack(AudioBusPage& page, AudioBusPageState& state, MixBus& mix, size_t index) {
    auto* row = AddRow<MixTracksEditor>(*page.blendTrackArea);
    row->Fill(mix, index, state.selectedBus.GetProject());
    BusRecordRowsConnect(*row, state, mix.blendTracks, index);
}

} // namespace

// Only builds rows: unlike the three Add functions below it neither lays the page out nor writes
// the bus back. A row appears when its group bit is set and the runtime also has such a list. Rows
// are added in list order, so row i shows record i.
void LoadRecordRows(AudioBusPage& page, AudioBusPageState& state, uint32_t groups) {
    auto* mix = dynamic_cast<MixBus*>(state.containerRuntime.get());
    if ((groups & kGroupNewBlendTrack) && mix)
        for (size_t i = 0; i < mix->blendTracks.size(); ++i)
            AddBlendTrack(page, state, *mix, i);
    if (groups & kGroupNewAutomation)
        if (const std::vector<Automation>* list = Automations(state))
            for (size_t i = 0; i < list->size(); ++i)
                AddAutomation(page, state, i);
    if ((groups & kGroupNewSend) && state.mixerRuntime)
        for (size_t i = 0; i < state.mixerRuntime->sends.size(); ++i)
            AddSend(page, state, i);
}

void AddAutomationRow(AudioBusPage& page, AudioBusPageState& state) {
    std::vector<Automation>* list = Automations(state);
    if (!list) return;
    // The record comes before its row, since the row is filled from an existing index: with two
    // records the new one is at size() - 1 = 2. The write-back comes last, when record and row are
    // both in place.
    list->emplace_back();
    AddAutomation(page, state, list->size() - 1);
    page.Layout();
    WriteBack(state);
}

void AddSendRow(AudioBusPage& page, AudioBusPageState& state) {
    if (!state.mixerRuntime) return;
    // The same order as for automations: append, build the row at the last index, lay out, write
    // back.
    state.mixerRuntime->sends.emplace_back();
    AddSend(page, state, state.mixerRuntime->sends.size() - 1);
    page.Layout();
    WriteBack(state);
}

void AddBlendTrackRow(AudioBusPage& page, AudioBusPageState& state) {
    auto* mix = dynamic_cast<MixBus*>(state.containerRuntime.get());
    if (!mix) return;
    mix->blendTracks.emplace_back();
    // The list may have moved: the strips of the rows before follow their tracks.
    for (Component* child : page.blendTrackArea->GetChildren())
        if (auto* row = dynamic_cast<MixTracksEditor*>(child)) row->Rebind();
    // Built after the Rebind loop: the new row is filled straight from the grown list and needs no
    // rebinding.
    AddBlendTrack(page, state, *mix, mix->blendTracks.size() - 1);
    page.Layout();
    WriteBack(state);
}

// Call once for each page: the callbacks are appended, so a second call would make each click add
// two records. They keep references to the page and the state, which must both outlive the
// buttons.
void ConnectRecordButtons(AudioBusPage& page, AudioBusPageState& state) {
    page.newBlendTrack->clickCallbacks.push_back([&page, &state] { AddBlendTrackRow(page, state); });
    page.newAutomation->clickCallbacks.push_back([&page, &state] { AddAutomationRow(page, state); });
    page.newSend->clickCallbacks.push_back([&page, &state] { AddSendRow(page, state); });
}
