/*
 * Edits the properties of the marker bar's edited marker in popups that are built on first need
 * and reused for later markers. OpenFor picks the popup by marker type, has it built if necessary,
 * fills its controls from the marker and shows it. From then on the controls' callbacks write
 * straight into whichever marker is edited at that moment and report the change through the bar.
 * The overlay slot of a kind decides whether its control pointers may be used: once it is null,
 * they are replaced by the next build.
 */
#include "editor/audio/sync/SyncMarkerPopups.h"

#include <cstdint>
#include <functional>
#include <string>

#include "audio/bus/SyncBus.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/audio/sync/SyncMarkerBar.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/workspaces/OverlayHandler.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Spinner.h"
#include "gui/widgets/TextBox.h"

using soundengine::SyncMarker;

namespace {

// A marker stores the position in this list, not the key: "OperatorLE" is 2. Reordering would
// change the meaning of stored markers.
constexpr const char* kOperators[] = {"OperatorEQ", "OperatorNEQ", "OperatorLE", "OperatorL", "OperatorGE", "OperatorG"};
// Stored by position as well, so the order is fixed.
constexpr const char* kTransitionTypes[] = {"Instantly", "NextBeat", "NextMeasure", "NextBeatToMatchingBeat"};
constexpr float kPopupHeight = 45;

void* IdData(int32_t id) {
    // The number itself is kept in the pointer, so nothing is allocated or freed. Going through
    // intptr_t keeps the sign, and -1 comes back as -1.
    return reinterpret_cast<void*>(intptr_t(id));
}

int32_t DataId(void* data) {
    return int32_t(reinterpret_cast<intptr_t>(data));
}

void ListObjects(QelObjComboBox& combo, const char* path) {
    if (!GetEditorGame()) return;
    const TQelObjFilter filter(GetEditorGame(), std::string(path));
    combo.SetFilter(&filter, 1, TQelObjRef(), true, false, false, "");
}

} // namespace

SyncMarkerPopups::SyncMarkerPopups(SyncMarkerBar& owner) : bar(owner) {}

SyncMarkerPopups::~SyncMarkerPopups() {
    for (OverlayHandler*& overlay : overlays) {
        if (!overlay) continue;
        // Both callbacks capture this object, and the overlay may outlive it until the root
        // deletes it, so they are removed first.
        overlay->onDestroy = nullptr;
        overlay->closeCallbacks.clear();
        auto* root = dynamic_cast<BaseContainer*>(overlay->GetParent());
        // A closing root deletes its layers itself.
        if (root && !root->IsShuttingDown()) {
            root->DeleteLater(overlay);
            root->ClosePopup(overlay);
        }
        overlay = nullptr;
    }
}

void SyncMarkerPopups::Hide(Kind kind) {
    // The overlay is only hidden and stays in its slot for the next marker; Forget is what gives
    // it up.
    if (overlays[kind]) overlays[kind]->Hide();
}

void SyncMarkerPopups::HideAll() {
    for (int32_t kind = 0; kind < kCount; ++kind)
        Hide(Kind(kind));
}

// Needs the bar to be in a root, which OpenFor checks before anything is built.
void SyncMarkerPopups::Adopt(Kind kind, Container* row, float x, float y, float width) {
    BaseContainer* root = bar.GetRoot();
    TRectF place{x, y, width, kPopupHeight};
    auto* overlay = new OverlayHandler(row, place, nullptr);
    overlays[kind] = overlay;
    // Closed by the user: taken from the root and made again when next needed.
    overlay->closeCallbacks.push_back([this, kind] { Forget(kind); });
    // Covers an overlay destroyed from elsewhere: the empty slot makes the next Make build it
    // again.
    overlay->onDestroy = [this, kind] { overlays[kind] = nullptr; };
    root->ShowPopup(overlay);
    overlay->ReleaseReference();
}

void SyncMarkerPopups::Forget(Kind kind) {
    OverlayHandler* overlay = overlays[kind];
    if (!overlay) return;
    // The slot is emptied first, so a second call for the same overlay returns at once.
    overlays[kind] = nullptr;
    // Deletion comes later, when a new overlay may already fill the slot; the old one's callback
    // would then clear the wrong entry.
    overlay->onDestroy = nullptr;
    switch (kind) {
    case kTempo:
        tempo = beats = beatUnit = nullptr;
        break;
    case kName:
        name = nullptr;
        break;
    case kEvent:
        event = nullptr;
        break;
    default:
        target = nullptr;
        value = nullptr;
        operatorChoice = nullptr;
        comparison = nullptr;
        transitionType = nullptr;
        break;
    }
    // The overlay is still dispatching the click that closed it.
    if (auto* root = dynamic_cast<BaseContainer*>(overlay->GetParent())) {
        root->DeleteLater(overlay);
        root->ClosePopup(overlay);
    }
}

namespace {

Container* MakeRow(std::initializer_list<Component*> controls) {
    auto* row = new Container("");
    auto* sizer = new AlignSizer;
    row->SetSizer(sizer);
    for (Component* control : controls)
        sizer->Add(control);
    return row;
}

// Runs the write on the edited marker, when there is one, and reports the change.
template <class Write>
std::function<void(int32_t)> Writer(SyncMarkerBar& bar, Write write) {
    return [&bar, write](int32_t chosen) {
        // Looked up when the control fires, not when it is built: the popup serves many markers,
        // and the list may have moved in memory meanwhile.
        SyncMarker* marker = bar.EditedMarker();
        if (!marker) return;
        write(*marker, chosen);
        bar.Changed();
    };
}

} // namespace

void SyncMarkerPopups::MakeTempo() {
    tempo = new Spinner(40, 400, 120);
    beats = new Spinner(1, 16, 4);
    beatUnit = new Spinner(1, 16, 4);
    tempo->valueCallbacks.push_back(Writer(bar, [](SyncMarker& m, int32_t v) { m.tempo = v; }));
    beats->valueCallbacks.push_back(Writer(bar, [](SyncMarker& m, int32_t v) { m.beatsPerMeasure = v; }));
    beatUnit->valueCallbacks.push_back(Writer(bar, [](SyncMarker& m, int32_t v) { m.noteValue = v; }));
    // The position only serves until OpenFor moves the overlay to the marker before showing it.
    Adopt(kTempo, MakeRow({tempo, beats, beatUnit}), 300, 400, 300);
}

void SyncMarkerPopups::MakeName() {
    name = new TextBox;
    name->SetSingleLine();
    TextBox* box = name;
    name->textChangedCallbacks.push_back([this, box] {
        // The text callback brings no number, so the writer is built and called on the spot with
        // 0, which the lambda ignores.
        Writer(bar, [box](SyncMarker& m, int32_t) { m.name = box->GetText(); })(0);
    });
    Adopt(kName, MakeRow({name}), 600, 400, 120);
}

void SyncMarkerPopups::MakeEvent() {
    event = new QelObjComboBox;
    QelObjComboBox* combo = event;
    event->OnSelectionChanged.push_back(
        Writer(bar, [combo](SyncMarker& m, int32_t) { m.condition = combo->GetSelectedObject(); }));
    Adopt(kEvent, MakeRow({event}), 600, 400, 120);
}

void SyncMarkerPopups::MakeTransition() {
    target = new ComboBox;
    value = new QelObjComboBox;
    operatorChoice = new ComboBox;
    operatorChoice->SetFixedWidth(50);
    for (const char* key : kOperators)
        operatorChoice->Append(GetLanguageText(key));
    comparison = new Spinner(-9999999, 99999999, 0);
    comparison->SetPreferredSize(70, kUnsetSize);
    transitionType = new ComboBox;
    for (const char* key : kTransitionTypes)
        transitionType->Append(GetLanguageText(key));
    ComboBox* targets = target;
    QelObjComboBox* values = value;
    target->OnSelectionChanged.push_back(Writer(bar, [targets](SyncMarker& m, int32_t chosen) {
        // The id stored with the entry is written, not its place in the list: entry 0 may stand
        // for id 7.
        if (chosen >= 0 && chosen < targets->GetCount()) m.target = DataId(targets->GetClientData(chosen));
    }));
    value->OnSelectionChanged.push_back(
        Writer(bar, [values](SyncMarker& m, int32_t) { m.condition = values->GetSelectedObject(); }));
    operatorChoice->OnSelectionChanged.push_back(Writer(bar, [](SyncMarker& m, int32_t v) { m.op = v; }));
    comparison->valueCallbacks.push_back(Writer(bar, [](SyncMarker& m, int32_t v) { m.constant = v; }));
    // Transitions keep their type in the field that holds the beats of a measure in tempo markers;
    // "NextMeasure" is stored as 2.
    transitionType->OnSelectionChanged.push_back(Writer(bar, [](SyncMarker& m, int32_t v) { m.beatsPerMeasure = v; }));
    Adopt(kTransition, MakeRow({target, value, operatorChoice, comparison, transitionType}), 600, 400, 400);
}

OverlayHandler* SyncMarkerPopups::Make(Kind kind) {
    if (!overlays[kind]) {
        switch (kind) {
        case kTempo:
            MakeTempo();
            break;
        case kName:
            MakeName();
            break;
        case kEvent:
            MakeEvent();
            break;
        default:
            MakeTransition();
            break;
        }
    }
    return overlays[kind];
}

// Relies on an edited marker, which OpenFor has checked and which implies a bus.
void SyncMarkerPopups::FillTransition() {
    SyncMarker* marker = bar.EditedMarker();
    const soundengine::SyncBus* bus = bar.GetEditor().GetBus();
    target->Clear();
    int32_t chosen = -1;
    for (const SyncMarker& other : bus->markers) {
        if (other.type != soundengine::kMarker) continue;
        // Taken before the append, the count is the index that this entry is about to get: with
        // two entries listed, 2.
        if (other.id == marker->target) chosen = target->GetCount();
        target->Append(other.name, IdData(other.id));
    }
    if (chosen >= 0) target->SetSelection(chosen);
    // A transition without a target takes the first listed marker, and since that alters the
    // marker, the change is reported. A target id that no marker has is left as stored, with
    // nothing chosen here.
    if (marker->target == -1 && target->GetCount() > 0) {
        marker->target = DataId(target->GetClientData(0));
        target->SetSelection(0);
        bar.Changed();
    }
    ListObjects(*value, "\\eAudioBusses\\VAudioBusValues\\eValues");
    value->SelectObject(marker->condition);
    comparison->SetValue(marker->constant);
    operatorChoice->SetSelection(marker->op);
    transitionType->SetSelection(marker->beatsPerMeasure);
    // Plain transitions share this popup, but the type applies to areas only.
    transitionType->Show(marker->type == soundengine::kTransitionArea);
}

void SyncMarkerPopups::OpenFor(int32_t x, int32_t y) {
    SyncMarker* marker = bar.EditedMarker();
    if (!marker || !bar.GetRoot()) return;
    Kind kind;
    switch (marker->type) {
    case soundengine::kTempoMarker:
        kind = kTempo;
        break;
    case soundengine::kMarker:
        kind = kName;
        break;
    case soundengine::kEvent:
        kind = kEvent;
        break;
    case soundengine::kTransition:
    case soundengine::kTransitionArea:
        kind = kTransition;
        break;
    default:
        // Kinds without a popup, such as loops, end here.
        return;
    }
    // The control pointers used below are set only once the popup has been built.
    OverlayHandler* overlay = Make(kind);
    switch (kind) {
    case kTempo:
        tempo->SetValue(marker->tempo);
        beats->SetValue(marker->beatsPerMeasure);
        beatUnit->SetValue(marker->noteValue);
        break;
    case kName:
        name->SetText(marker->name);
        break;
    case kEvent:
        // Listed anew at each opening, and before the selection, which needs the entries to be
        // there.
        ListObjects(*event, "\\eAudioBusses\\VAudioBusEvents\\eEvents");
        event->SelectObject(marker->condition);
        break;
    default:
        FillTransition();
        break;
    }
    overlay->SetPosition(x, y);
    overlay->Show();
    overlay->SetFocus();
}
