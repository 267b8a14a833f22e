// AutomationEditor: the row of one automation of the bus shown: the value that drives it, the
// bus or child or lane it drives, the driven parameter, the law from value to parameter, and
// for the curve law the curve itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/bus/BusRecords.h"
#include "editor/audio/BusRowParts.h"
#include "graphics/particles/ParticleCurve.h"
#include "gui/widgets/CssContainer.h"

namespace soundengine {
class AudioMixer;
class MixBus;
class SyncBus;
}

class Bitmap;
class ComboBox;
class FloatCurveEditor;
class Label;
class QelObjComboBox;

class AutomationEditor : public CssContainer {
public:
    AutomationEditor();

    // Binds the row to the automation at the index of the owner's list; the values come from
    // the project. A record without a source takes the first value listed, and says so.
    void FillForMixer(soundengine::AudioMixer& mixer, size_t index, TQuelvarine* project);
    void FillForMix(soundengine::MixBus& mix, size_t index, TQuelvarine* project);
    void FillForSync(soundengine::SyncBus& sync, size_t index, TQuelvarine* project);
    // Shows the record: its choices, the row's height, and the curve with the range of its field.
    void Refresh();
    soundengine::Automation* Record() const { return record.Get(); }

    RowListeners changeListeners;
    // Lays the page out again when the row changes its height.
    std::function<void()> relayout;
    QelObjComboBox* source;
    Label* targetLabel;
    ComboBox* target;
    ComboBox* field;
    ComboBox* type;
    Bitmap* remove;
    FloatCurveEditor* curve;

private:
    void Bind(std::vector<soundengine::Automation>& owner, size_t index, TQuelvarine* project);
    void TakeFirstSource();
    void ShowLaw(int32_t mode);
    void StoreCurve();

    RecordAt<soundengine::Automation> record;
    // The curve editor's copy of the record's curve; every edit is copied back.
    ParticleCurve points;
};

// The fields an automation of the owner can drive (text, field number), and the targets of a
// sync container's automation: the bus itself ("(this bus)") and one per lane used.
struct AutomationChoice {
    std::string text;
    int32_t value;
};
std::vector<AutomationChoice> AutomationFields(int32_t ownerKind);
std::vector<AutomationChoice> SyncAutomationTargets(const soundengine::SyncBus& sync);
