// MixTracksEditor: the row of one blend track of the mix container shown: the value whose
// number blends the children, and the strip of the children's ranges over that value's span.
#pragma once

#include <cstddef>

#include "audio/bus/BusRecords.h"
#include "editor/audio/BusRowParts.h"
#include "gui/widgets/CssContainer.h"

namespace soundengine {
class MixBus;
}

class Bitmap;
class Label;
class MixTracksMover;
class QelObjComboBox;

class MixTracksEditor : public CssContainer {
public:
    MixTracksEditor();

    // Binds the row to the container's blend track at the index, the project's values offered.
    // A track without a value takes the first value listed, to be stored with the next change.
    void Fill(soundengine::MixBus& mix, size_t index, TQuelvarine* project);
    soundengine::BlendTrack* Record() const { return record.Get(); }
    // Points the strip at the track again, after the container's list has grown.
    void Rebind();

    RowListeners changeListeners;
    Label* caption;
    QelObjComboBox* value;
    MixTracksMover* mover;
    Bitmap* remove;

private:
    RecordAt<soundengine::BlendTrack> record;
};
