// Building the effect knob panel.
#include "editor/audio/EffectPanel.h"

#include "audio/bus/AudioEffect.h"
#include "editor/audio/EffectKnobTable.h"
#include "editor/audio/EffectParameters.h"
#include "editor/audio/Knob.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/Label.h"

namespace {

// Builds the panel as nested sizers, a skinned box around a column of knob rows, and ties each
// knob to the effect with two lambdas. One pass over the table fills the rows, a new one opening
// when the row code changes, so the entries of a row must be adjacent. The lambdas keep the bare
// effect pointer, so the effect must outlive the knobs.
Knob* MakeKnob(const EffectKnob& entry, soundengine::AudioEffect* effect,
               const std::function<void(int32_t)>& writeBack) {
    auto* knob = new Knob;
    knob->caption = GetLanguageText(entry.caption);
    knob->value = GetEffectParameter(effect, entry.number, entry.defaultValue);
    knob->minimum = entry.minimum;
    knob->maximum = entry.maximum;
    const int32_t number = entry.number;
    // A left press marks the knob as dragging before this runs, so write-back waits for the
    // release. A move with only another button held gets no release call and is stored at once.
    knob->listeners.push_back([knob, effect, number, writeBack](double value) {
        SetEffectParameter(effect, number, float(value));
        if (!knob->IsDragging() && writeBack) writeBack(0);
    });
    // Sets the value again because wheel steps during a drag skip the listener above.
    knob->releaseListeners.push_back([effect, number, writeBack](double value) {
        SetEffectParameter(effect, number, float(value));
        if (writeBack) writeBack(0);
    });
    return knob;
}

} // namespace

void BuildEffectPanel(Container& area, soundengine::AudioEffect* effect,
                      const std::function<void(int32_t)>& writeBack) {
    auto* panel = new CssContainer("blendcontainer");
    panel->SetSizer(new AlignSizer);
    static_cast<AlignSizer*>(area.GetSizer())->Add(panel);
    auto* column = new Container("");
    auto* rows = new AlignSizer;
    rows->vertical = 1;
    column->SetSizer(rows);
    static_cast<AlignSizer*>(panel->GetSizer())->Add(column);
    auto* row = new AlignSizer;
    rows->AddSizer(row);
    EffectKnobRow current = EffectKnobRow::kFirst;
    // A null effect asks for type -1, which has no knobs, so the panel keeps one empty row.
    for (const EffectKnob& entry : EffectKnobsOf(effect ? effect->effectKind : -1)) {
        if (entry.row != current) {
            current = entry.row;
            if (const char* heading = EffectRowHeading(current)) rows->Add(new Label(GetLanguageText(heading)));
            rows->AddSizer(row = new AlignSizer);
        }
        row->Add(MakeKnob(entry, effect, writeBack));
    }
}
