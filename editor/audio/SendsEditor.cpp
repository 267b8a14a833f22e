// The send row.
#include "editor/audio/SendsEditor.h"

#include "audio/bus/AudioMixer.h"
#include "editor/audio/Knob.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"

using namespace soundengine;

namespace {

// The knobs' height and the row's padding.
constexpr float kSendRowHeight = 100;

// A knob's turn is stored once, when it ends, so that one undo takes the whole turn back.
void BindKnob(Knob& knob, SendsEditor& row, float AudioSend::*member) {
    // During a turn the record follows the knob but nothing is reported. A change that arrives
    // while the knob is not being dragged has no release to wait for, so it is reported at once.
    // The lambdas keep references, so knob and row must live as long as these listeners can run.
    knob.listeners.push_back([&knob, &row, member](double value) {
        if (AudioSend* send = row.Record()) send->*member = float(value);
        if (!knob.IsDragging()) NotifyRow(row.changeListeners);
    });
    // Stores the final value before reporting, so the listeners find the record complete.
    knob.releaseListeners.push_back([&row, member](double value) {
        if (AudioSend* send = row.Record()) send->*member = float(value);
        NotifyRow(row.changeListeners);
    });
}

} // namespace

SendsEditor::SendsEditor() : CssContainer("blendcontainer") {
    SetPreferredSize(kUnsetSize, kSendRowHeight * GetUiScale());
    target = new QelObjComboBox;
    FixedWidth(target, 150);
    gain = new Knob;
    scaleSource = new Knob;
    AlignSizer* row = RowSizer(*this, 0);
    row->Add(MakePageLabel("Source"));
    // The combo keeps its own height beside the taller knobs.
    auto* column = new AlignSizer;
    column->vertical = 1;
    row->AddSizer(column);
    column->Add(target);
    auto* below = new EmptySpace(0, 0);
    below->SetPreferredSize(0, kUnsetSize);
    column->Add(below);
    row->Add(MakePageLabel("Gain"));
    row->Add(gain);
    row->Add(MakePageLabel("ScaleSource"));
    row->Add(scaleSource);
    row->Add(remove = MakeDeleteBitmap());
    target->OnSelectionChanged.push_back([this](int32_t) {
        if (AudioSend* send = Record()) send->target = target->GetSelectedObject();
        NotifyRow(changeListeners);
    });
    // The member pointer tells the shared binder which field of the send a knob writes; gain and
    // scale otherwise behave alike.
    BindKnob(*gain, *this, &AudioSend::gain);
    BindKnob(*scaleSource, *this, &AudioSend::scale);
}

void SendsEditor::Fill(AudioMixer& owner, size_t at, TQuelvarine* project) {
    const TQelObjFilter effects(project, "\\eAudioBusses(VAudioBusType=6)");
    // The combo is filled first, because a send without a target takes its bus from the selection
    // this leaves.
    target->SetFilter(&effects, 0, TQelObjRef(), false, false, false, "");
    record = {&owner.sends, at};
    AudioSend* send = Record();
    if (!send) return;
    // The default is written and reported straight away, unlike the blend track's, which waits for
    // the next change. When the project has no effect bus, the target stays empty and nothing is
    // reported.
    if (send->target.IsEmpty() && !target->GetSelectedObject().IsEmpty()) {
        send->target = target->GetSelectedObject();
        NotifyRow(changeListeners);
    }
    target->SelectObject(send->target);
    // The values go straight into the knobs, not through the listeners, so that showing a send
    // doesn't count as editing it.
    gain->value = send->gain;
    scaleSource->value = send->scale;
}
