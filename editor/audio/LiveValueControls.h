// The live value grid of the bus page: while a preview plays, one label and one spinner per
// value object that its bus graph or its mixer path follows. Moving a spinner writes the value
// into the running preview under the container voice lock; the project is not touched.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class Container;
class Spinner;

namespace soundengine {
class AudioBus;
class AudioMixer;
class AudioVoice;
} // namespace soundengine

// One fill of the grid. A value object gets one spinner; the first place that meets it decides
// its scale and range.
struct LiveValueFill {
    LiveValueFill(Container& grid, Container* blendTrackArea, soundengine::AudioVoice* voice);

    std::unordered_map<int32_t, Spinner*> spinners;
    // Holds a two-column grid sizer: the value's name, then its spinner.
    Container& grid;
    int32_t row = 0;
    // Its blend-track rows show the previewed position of the value they follow.
    Container* blendTrackArea;
    // The preview; a spinner does nothing once the voice has left the voice list.
    soundengine::AudioVoice* voice;
};

// Spinners for the blend controls, automations, marker conditions and switch of the bus and
// its descendants; the play handler passes the preview's root bus at depth 0. Run under the
// container voice lock, as it reads the running tree.
void BuildLiveValueControls(LiveValueFill& fill, soundengine::AudioBus& bus, int32_t depth);
// Spinners for the automations of the previewed mixer bus or effect and its parents.
void BuildMixerValueControls(LiveValueFill& fill, const std::vector<soundengine::AudioMixer*>& path);
// Empties the grid and fills it for the preview: its bus graph, and the mixer path of the
// mixer alone when no container is selected (null otherwise).
void ShowLiveValues(Container& grid, Container* blendTrackArea, soundengine::AudioVoice* voice,
                    soundengine::AudioMixer* mixerAlone);
// Sends every spinner's value through its change callbacks again, under the lock: the running
// preview keeps the values shown while its buses start new children.
void PushLiveValues(Container& grid);
