// The automation row: its choices, its law and its curve.
#include "editor/audio/AutomationEditor.h"

#include <algorithm>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/SyncBus.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/particles/FloatCurveEditor.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"

using namespace soundengine;

namespace {

// Edits one automation record in place. The Fill methods bind the row to a list and an index, fill
// the combos, show the record through Refresh and then settle a missing source. From then on each
// combo's callback asks Record() for the record, writes the member it stands for and calls
// changeListeners. The curve editor works on the member points instead, which Refresh loads from
// the record and StoreCurve copies back. Binding has to come first: without a record the callbacks
// store nothing and Refresh returns at once.
constexpr int32_t kCurveLaw = 0;
constexpr float kCurveHeight = 200, kPlainHeight = 60, kCurveEditorHeight = 170;

// The curve editor's scale for the parameter; null leaves the one shown (the sends' fields).
const CurveEditorScale* FieldScale(int32_t field) {
    static const CurveEditorScale kVolume{100, 100, 0, 100, 0, 20}, kPan{1, 1, -1, 2, -1, 0.2f},
        kPitch{1, 24, -24, 48, -24, 12}, kFilter{1, 100, 0, 100, 0, 20}, kTime{1000, 10000, 0, 10000, 0, 2000};
    // Indexed by field number, so the order must match the values AutomationFields gives out: 3
    // and 4 share kFilter, 5 and 6 share kTime. The send fields start at 8, past the end of this
    // table.
    static const CurveEditorScale* const kByField[] = {&kVolume, &kPan, &kPitch, &kFilter, &kFilter, &kTime, &kTime};
    return field >= 0 && field < int32_t(std::size(kByField)) ? kByField[field] : nullptr;
}

// The number itself travels in the pointer, which is never dereferenced; the field callback casts
// it back through intptr_t.
void* Value(int32_t value) {
    return reinterpret_cast<void*>(intptr_t(value));
}

void AutomationEditorFill(ComboBox& combo, const std::vector<AutomationChoice>& choices) {
    combo.Clear();
    for (const AutomationChoice& choice : choices)
        combo.Append(choice.text, Value(choice.value));
}

std::string SelfText() {
    return GetLanguageText("#ThisBus");
}

} // namespace

std::vector<AutomationChoice> AutomationFields(int32_t ownerKind) {
    std::vector<AutomationChoice> fields;
    const auto add = [&fields](const char* key, int32_t value) { fields.push_back({GetLanguageText(key), value}); };
    if (ownerKind == kSyncBus) {
        // Pitch (2) is left out, so list position and field number part here: LPF is item 2 but
        // field 3. Readers must therefore go by client data, not by the item index.
        for (auto [key, value] : {std::pair{"Volume", 0}, {"Pan", 1}, {"LPF", 3}, {"HPF", 4}})
            add(key, value);
        return fields;
    }
    // The size before each push is the field number, which gives the five names 0 to 4 in this
    // order.
    for (const char* key : {"Volume", "Pan", "Pitch", "LPF", "HPF"})
        add(key, int32_t(fields.size()));
    if (ownerKind == kMixerBus) {
        // Sends 1 to 4 become fields 8 to 11, and their scale sources fields 12 to 15.
        for (int32_t send = 1; send <= 4; ++send)
            fields.push_back({GetLanguageText("Send") + " " + std::to_string(send), 7 + send});
        for (int32_t send = 1; send <= 4; ++send)
            fields.push_back({GetLanguageText("ScaleSource") + " " + std::to_string(send), 11 + send});
        return fields;
    }
    add("TriggerRate", 5);
    add("Delay", 6);
    return fields;
}

std::vector<AutomationChoice> SyncAutomationTargets(const SyncBus& sync) {
    std::vector<AutomationChoice> targets{{SelfText(), -1}};
    if (sync.tracks.empty()) return targets;
    // The list runs to the highest lane in use, without gaps. Tracks on lanes 0 and 2 give Track
    // 1, Track 2 and Track 3 with values 0, 1 and 2; the unused lane 1 stays in because the combo
    // index is taken as target + 1.
    int32_t highest = 0;
    for (const SyncTrack& track : sync.tracks)
        highest = std::max(highest, track.lane);
    for (int32_t lane = 0; lane <= highest; ++lane)
        targets.push_back({GetLanguageText("Track") + " " + std::to_string(lane + 1), lane});
    return targets;
}

AutomationEditor::AutomationEditor() : CssContainer("blendcontainer") {
    SetPreferredSize(kUnsetSize, kCurveHeight * GetUiScale());
    source = new QelObjComboBox;
    FixedWidth(source, 150);
    target = FixedWidth(new ComboBox, 140);
    type = FixedWidth(new ComboBox, 75);
    field = FixedWidth(new ComboBox, 100);
    // The item index is stored as the record's mapping, so "Curve" must stay first to agree with
    // kCurveLaw, and moving another item would change the law of existing records.
    type->Append(GetLanguageText("Curve"));
    for (const char* law : {"dB", "1:1", "1:1 Power", "100:1 ", "1:100"})
        type->Append(law);
    // FillForMix does not fill this combo and relies on the list set here; the mixer and sync
    // variants replace it.
    AutomationEditorFill(*field, AutomationFields(kMixBus));
    curve = new FloatCurveEditor(100, 100, 0, 100, 0, 20);
    curve->SetPreferredSize(kUnsetSize, kCurveEditorHeight * GetUiScale());

    AlignSizer* rows = RowSizer(*this, 1);
    auto* row = new AlignSizer;
    rows->AddSizer(row);
    row->Add(MakePageLabel("Source"));
    row->Add(source);
    row->Add(targetLabel = MakePageLabel("Target"));
    row->Add(target);
    row->Add(MakePageLabel("Field"));
    row->Add(field);
    row->Add(MakePageLabel("Type"));
    row->Add(type);
    row->Add(remove = MakeDeleteBitmap());
    rows->Add(curve);

    source->OnSelectionChanged.push_back([this](int32_t) {
        if (Automation* record = Record()) record->source = source->GetSelectedObject();
        NotifyRow(changeListeners);
    });
    target->OnSelectionChanged.push_back([this](int32_t i) {
        // Item 0 is the bus itself, stored as -1, so item 3 is child or lane 2.
        if (Automation* record = Record()) record->target = i - 1;
        NotifyRow(changeListeners);
    });
    type->OnSelectionChanged.push_back([this](int32_t i) {
        if (Automation* record = Record()) record->mapping = i;
        ShowLaw(i);
        // ShowLaw has just switched the row between its tall and its flat height, so the page
        // around it needs a new layout.
        if (relayout) relayout();
        NotifyRow(changeListeners);
    });
    field->OnSelectionChanged.push_back([this](int32_t i) {
        Automation* record = Record();
        if (record && i >= 0) record->parameter = int32_t(reinterpret_cast<intptr_t>(field->GetClientData(i)));
        if (record)
            if (const CurveEditorScale* scale = FieldScale(record->parameter)) curve->SetScale(*scale);
        NotifyRow(changeListeners);
    });
    curve->changeCallbacks.push_back([this](int32_t) {
        // The edit is already in points, whose address Refresh gave to the editor. It has to reach
        // the record before the listeners run, or they would see the old curve.
        StoreCurve();
        NotifyRow(changeListeners);
    });
}

void AutomationEditor::Bind(std::vector<Automation>& owner, size_t at, TQuelvarine* project) {
    ListBusValues(*source, project);
    // The list's address and the index are kept, not the element's address, so the list must
    // outlive the binding.
    record = {&owner, at};
}

void AutomationEditor::FillForMixer(AudioMixer& mixer, size_t at, TQuelvarine* project) {
    Bind(mixer.automations, at, project);
    AutomationEditorFill(*field, AutomationFields(kMixerBus));
    // A mixer's automation has no child or lane to choose, so the target is fixed and its combo
    // and label are hidden.
    if (Automation* record = Record()) record->target = 0;
    target->Hide();
    targetLabel->Hide();
    Refresh();
    TakeFirstSource();
}

void AutomationEditor::FillForMix(MixBus& mix, size_t at, TQuelvarine* project) {
    Bind(mix.automations, at, project);
    std::vector<AutomationChoice> targets{{SelfText(), -1}};
    for (size_t child = 0; child < mix.children.size(); ++child)
        targets.push_back({mix.children[child] ? mix.children[child]->name : std::string(), int32_t(child)});
    AutomationEditorFill(*target, targets);
    Refresh();
    TakeFirstSource();
}

void AutomationEditor::FillForSync(SyncBus& sync, size_t at, TQuelvarine* project) {
    Bind(sync.automations, at, project);
    AutomationEditorFill(*field, AutomationFields(kSyncBus));
    AutomationEditorFill(*target, SyncAutomationTargets(sync));
    Refresh();
    TakeFirstSource();
}

void AutomationEditor::ShowLaw(int32_t mode) {
    SetPreferredSize(kUnsetSize, (mode == kCurveLaw ? kCurveHeight : kPlainHeight) * GetUiScale());
    curve->Show(mode == kCurveLaw);
}

void AutomationEditor::Refresh() {
    Automation* record = Record();
    if (!record) return;
    type->SetSelection(record->mapping);
    target->SetSelection(record->target + 1);
    field->SetSelection(field->FindClientData(Value(record->parameter)));
    source->SelectObject(record->source);
    ShowLaw(record->mapping);
    Layout();
    // An empty curve gets a single point at position 0 with value 0. This goes into the record
    // itself, without a call to the listeners.
    if (record->curvePositions.empty()) {
        record->curvePositions.push_back(0);
        record->curveValues.push_back(0);
    }
    if (const CurveEditorScale* scale = FieldScale(record->parameter)) curve->SetScale(*scale);
    points.values = record->curveValues;
    points.times = record->curvePositions;
    curve->curve = &points;
}

void AutomationEditor::StoreCurve() {
    if (Automation* record = Record()) {
        record->curveValues = points.values;
        record->curvePositions = points.times;
    }
}

// Has to run after Refresh, which selects the record's own source in the combo. If that source is
// unset, whatever the combo then shows is stored, so the record agrees with the row; an empty
// combo leaves the record alone.
void AutomationEditor::TakeFirstSource() {
    Automation* record = Record();
    if (!record || record->source.IsSet()) return;
    const TQelObjRef first = source->GetSelectedObject();
    if (first.IsEmpty()) return;
    record->source = first;
    NotifyRow(changeListeners);
}
