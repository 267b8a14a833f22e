// SendsEditor: the row of one send of the mixer bus shown: the effect bus it feeds, how much
// it sends and how much of the source's level it scales by.
#pragma once

#include <cstddef>

#include "audio/bus/BusRecords.h"
#include "editor/audio/BusRowParts.h"
#include "gui/widgets/CssContainer.h"

namespace soundengine {
class AudioMixer;
}

class Bitmap;
class Knob;
class QelObjComboBox;

class SendsEditor : public CssContainer {
public:
    SendsEditor();

    // Binds the row to the mixer's send at the index, the effect buses of the project offered.
    // A send without a target takes the first effect bus listed, and says so.
    void Fill(soundengine::AudioMixer& mixer, size_t index, TQuelvarine* project);
    soundengine::AudioSend* Record() const { return record.Get(); }

    RowListeners changeListeners;
    QelObjComboBox* target;
    Knob* gain;
    Knob* scaleSource;
    Bitmap* remove;

private:
    RecordAt<soundengine::AudioSend> record;
};
