// The conversions between the page's controls and the runtime's members.
#include "editor/audio/BusPageValues.h"

#include <algorithm>
#include <cmath>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/GeneratorBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/SwitchBus.h"
#include "editor/audio/Fader.h"

using namespace soundengine;

namespace {

// A stored number shown in an integer control, NaN as the low end, clamped. Rounded: a pitch
// of 29 cents is stored as the float 0.29, which times 100 lies just below 29.
int32_t ToControl(double value, int32_t minimum, int32_t maximum) {
    // Only NaN differs from itself. It would pass through std::clamp unchanged, and converting it
    // to an integer is undefined behaviour.
    if (!(value == value)) return minimum;
    // Clamping comes before the cast, so huge or infinite values cannot overflow the integer: a
    // stored pitch of 30 semitones arrives as 3000 and is shown as 2400.
    return int32_t(std::clamp(std::round(value), double(minimum), double(maximum)));
}

// Unlike ToControl, this turns NaN into 0 dB and does not round. It is used both when reading and
// when storing, so the runtime gets no volume outside the fader's range from here.
double ToFader(double value) {
    return value == value ? std::clamp(value, kFaderMinimumDecibels, kFaderMaximumDecibels) : 0;
}

void ApplyStrip(const BusPageValues& values, float& volume, float& pitch, float& pan, float& lpf, float& hpf) {
    volume = float(ToFader(values.volume));
    pitch = float(values.pitch) / 100;
    pan = float(values.pan) / 100;
    lpf = float(values.lpf);
    hpf = float(values.hpf);
}

// Needs only the five members by name, so one template serves both AudioBus and AudioMixer. Its
// scaling mirrors ApplyStrip: 150 cents are stored as 1.5 and read back as 150.
template <class T> void ReadStrip(const T& runtime, BusPageValues& values) {
    values.volume = ToFader(runtime.volume);
    values.pitch = ToControl(double(runtime.pitch) * 100, -2400, 2400);
    values.pan = ToControl(double(runtime.pan) * 100, -100, 100);
    values.lpf = ToControl(runtime.lpf, 0, 100);
    values.hpf = ToControl(runtime.hpf, 0, 100);
}

} // namespace

void ApplyToBus(const BusPageValues& values, AudioBus& bus) {
    ApplyStrip(values, bus.volume, bus.pitch, bus.pan, bus.lpf, bus.hpf);
    // Zero loops means endless in the runtime, so the infinite flag wins over any count.
    bus.loops = values.infinite ? 0 : values.loopCount;
    bus.looping = values.looping;
    if (auto* generator = dynamic_cast<GeneratorBus*>(&bus)) {
        generator->className = values.generatorClass;
    } else if (auto* random = dynamic_cast<RandomBus*>(&bus)) {
        random->random = values.randomOrSequence == 0;
        random->continuous = values.stepOrContinuous == 1;
        random->continuousType = values.continuousType;
        // The divisor 1000.0 forces floating point: 250 ms become 0.25 s, where an integer
        // division would give 0.
        random->continuousDelay = values.continuousDelay / 1000.0;
        random->initialDelay = values.initialDelay / 1000.0;
        random->delayJitter = values.delayJitter / 1000.0;
        random->dontRepeat = values.dontRepeat;
        random->pitchRandomization = values.pitchRandomization / 100.0;
        random->volumeRandomization = values.volumeRandomization;
    } else if (auto* sound = dynamic_cast<AudioSourceBus*>(&bus)) {
        // The source is set only for a different path, so a change to the volume, for example,
        // does not set the same file again.
        if (sound->path != values.soundPath) sound->SetSource(values.soundPath);
    } else if (auto* choice = dynamic_cast<SwitchBus*>(&bus)) {
        choice->crossfade = values.crossfade;
        choice->crossfadeLength = values.crossfadeLength;
        choice->continuous = values.continuous;
        choice->playOnce = values.playOnce;
        choice->dontCrossfadeFromSilence = values.noCrossfadeFromSilence;
    }
}

void ApplyToMixer(const BusPageValues& values, AudioMixer& mixer) {
    ApplyStrip(values, mixer.volume, mixer.pitch, mixer.pan, mixer.lpf, mixer.hpf);
    // When the combo is not shown, values.equalizer says nothing about the mixer and its link is
    // kept. ReadMixer leaves eqShown false, so applying its result unchanged does not touch the
    // link either.
    if (values.eqShown) mixer.eqEffect = values.equalizer;
}

BusPageValues ReadBus(const AudioBus& bus) {
    BusPageValues values;
    ReadStrip(bus, values);
    values.infinite = bus.loops == 0;
    // An endless bus shows a count of 1 beside the infinite flag, and 5000 loops show as 2000.
    // Applying the page stores the number shown.
    values.loopCount = bus.loops < 2 ? 1 : std::min(bus.loops, 2000);
    values.looping = bus.looping;
    if (const auto* generator = dynamic_cast<const GeneratorBus*>(&bus)) {
        values.generatorClass = generator->className;
    } else if (const auto* random = dynamic_cast<const RandomBus*>(&bus)) {
        values.randomOrSequence = random->random ? 0 : 1;
        values.stepOrContinuous = random->continuous ? 1 : 0;
        values.continuousType = std::clamp(random->continuousType, 0, 3);
        // Both delays start at 10 ms in the controls: a stored 0 is shown as 10, and applying the
        // page then stores 0.01 s. The jitter may be 0.
        values.continuousDelay = ToControl(random->continuousDelay * 1000, 10, 100000);
        values.initialDelay = ToControl(random->initialDelay * 1000, 10, 100000);
        values.delayJitter = ToControl(random->delayJitter * 1000, 0, 100000);
        values.pitchRandomization = ToControl(random->pitchRandomization * 100, 0, 2400);
        values.volumeRandomization = ToControl(random->volumeRandomization, 0, 40);
        values.dontRepeat = std::clamp(random->dontRepeat, 0, 4);
    } else if (const auto* sound = dynamic_cast<const AudioSourceBus*>(&bus)) {
        values.soundPath = sound->path;
    } else if (const auto* choice = dynamic_cast<const SwitchBus*>(&bus)) {
        values.crossfade = choice->crossfade;
        values.crossfadeLength = std::clamp(choice->crossfadeLength, 0, 10000);
        values.continuous = choice->continuous;
        values.playOnce = choice->playOnce;
        values.noCrossfadeFromSilence = choice->dontCrossfadeFromSilence;
    }
    return values;
}

BusPageValues ReadMixer(const AudioMixer& mixer) {
    BusPageValues values;
    ReadStrip(mixer, values);
    values.equalizer = mixer.eqEffect;
    return values;
}
