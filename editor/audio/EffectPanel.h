// The knob panel of an effect bus: one knob per parameter of the effect's type, in rows with
// headings for the reverbs. A turn changes the effect at once and is stored through the
// write-back function when the drag ends, so one undo takes the whole turn back.
#pragma once

#include <cstdint>
#include <functional>

class Container;

namespace soundengine {
class AudioEffect;
}

// Adds the panel to the emptied area. Each knob shows the stored value of its
// parameter, or its default, which is then added to the effect's parameters.
void BuildEffectPanel(Container& area, soundengine::AudioEffect* effect,
                      const std::function<void(int32_t)>& writeBack);
