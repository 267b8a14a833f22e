// Selecting, loading, auditioning and closing the bus page.
#include "editor/audio/BusPageHandlers.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/bus/AudioEffect.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/BusFactory.h"
#include "audio/bus/GeneratorBus.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "audio/engine/AudioDataSource.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "audio/sound/SoundDevice.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/audio/AudioBusPage.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/BusPageGroups.h"
#include "editor/audio/BusPreview.h"
#include "editor/audio/BusRecordRows.h"
#include "editor/audio/BusRowParts.h"
#include "editor/audio/EffectPanel.h"
#include "editor/properties/PageRows.h"
#include "editor/audio/LiveValueControls.h"
#include "editor/audio/MixTracksEditor.h"
#include "editor/audio/ReverbPresetTable.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ShownObjectName.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/Spinner.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TMutex.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

using namespace soundengine;

namespace {

// Takes the bus page through selecting, loading, auditioning and closing. SelectBusForPage builds
// a mixer or a container runtime for the bus and hands over to LoadBusPage, which clears what the
// last bus left and fills the groups that the kind shows. PlayBusPreview starts a voice and ties
// four spinners to it; StopBusPreview takes the voice off the page again. All of them share
// AudioBusPageState, where a selection leaves at most one of the two runtimes set, and edits are
// stored through its writeBack.
constexpr const char* kKindTextKeys[] = {"MixContainer",    "Bus",    "RandomContainer", "Sound",
                                         "SyncContainer",   "SwitchContainer", "Effect", "Generator"};
constexpr int32_t kEqualizerEffect = 9;

std::string KindText(int32_t kind) {
    // Found by position, so the keys must stay in the order of the bus kinds; an unknown kind
    // gives an empty text.
    return kind >= 0 && kind < int32_t(std::size(kKindTextKeys)) ? GetLanguageText(kKindTextKeys[kind]) : "";
}

// Effect buses count as mixers: BuildMixer makes them and they live in mixerRuntime, where
// LoadMixer finds the effect by a cast.
bool IsMixerKind(int32_t kind) {
    return kind == kMixerBus || kind == kEffectBus;
}

// The classes of the game's block containers that derive directly from "AudioSource", by name.
std::vector<std::string> GeneratorClassNames() {
    std::vector<std::string> names;
    BlockClassTable().ForEach([&names](int16_t name, ClassDef* cls) {
        // The base class is tested for null before its symbol is read, so classes without a base
        // are skipped.
        if (cls && cls->baseClass && std::strcmp(GetSymbolName(cls->baseClass->symbol), "AudioSource") == 0)
            names.emplace_back(GetSymbolName(name));
    });
    std::sort(names.begin(), names.end());
    return names;
}

// "(none)", then every equaliser effect bus by name with its object id, the linked one chosen.
void FillEqualizers(ComboBox& combo, const TQelObjRef& bus, const TQelObjRef& linked) {
    combo.Clear();
    combo.Append(GetLanguageText("EmptyLink"), reinterpret_cast<void*>(intptr_t(-1)));
    TQuelvarine* project = bus.GetProject();
    // Without a project the combo offers "(none)" alone.
    if (!project) return;
    std::vector<TQelObjRef> buses;
    project->GetObjects(TableId::AudioBusses, buses, false);
    for (const TQelObjRef& effect : buses) {
        // The stored type rules out other buses before a runtime is built for them. The effect's
        // kind is known only from the runtime, so each effect bus gets a temporary one, freed at
        // the end of its pass.
        if (effect.GetInt(XmlId::AudioBusType) != kEffectBus) continue;
        const std::unique_ptr<AudioMixer> runtime = BuildMixer(effect);
        const auto* kind = dynamic_cast<const AudioEffect*>(runtime.get());
        if (!kind || kind->effectKind != kEqualizerEffect) continue;
        combo.Append(effect.GetName().ToStdString(), reinterpret_cast<void*>(intptr_t(effect.GetId().id)));
        if (effect == linked) combo.SetSelection(combo.GetCount() - 1);
    }
}

// What an author hears in the file, in the language file's words: its channels, rate and length.
std::string SourceText(AudioDataSource& source) {
    const wxString channels = source.channels == 1   ? GetLanguageText(wxString(u"SoundMono"))
                              : source.channels == 2 ? GetLanguageText(wxString(u"SoundStereo"))
                                                     : wxString::Format(GetLanguageText(wxString(u"SoundChannels")),
                                                                        source.channels);
    // Dividing by 1000.0 as a double keeps the fraction: a duration of 1500 is passed on as 1.5.
    return wxString::Format(GetLanguageText(wxString(u"SoundDescription")), channels, source.sampleRate,
                            double(source.GetDuration()) / 1000.0)
        .ToUtf8();
}

// The sound's description, or why a named file gives no sound; empty for a sound without a file.
std::string SoundText(const AudioSourceBus& sound) {
    if (sound.dataSource) return SourceText(*sound.dataSource);
    if (sound.path.empty()) return {};
    // A cached file without a data source is reported as unreadable; with neither, the file is
    // reported as missing.
    const char* key = sound.cachedFile ? "MsgSoundFileUnreadable" : "MsgSoundFileMissing";
    // The path as the system writes it: a person reads it.
    return wxString::Format(GetLanguageText(Utf8ToWxString(key)),
                            ToShownPath(ToNativePath(Utf8ToWxString(sound.path))))
        .ToUtf8();
}

bool IsReverb(int32_t effectKind) {
    return effectKind == 0 || effectKind == 1;
}

// False when the page has been loaded again meanwhile: a reverb without parameters takes the
// first preset, which stores the bus and reloads the page.
bool LoadMixer(AudioBusPage& page, AudioBusPageState& state, uint32_t groups) {
    AudioMixer& mixer = *state.mixerRuntime;
    page.ShowGroups(groups);
    if (groups & kGroupEq) {
        page.ShowValues(ReadMixer(mixer));
        FillEqualizers(*page.eq, state.selectedBus, mixer.eqEffect);
    }
    // A plain mixer is finished here; the effect type, the presets and the parameter panel apply
    // to effects only.
    auto* effect = dynamic_cast<AudioEffect*>(&mixer);
    if (!effect) return true;
    page.effectType->SetSelection(effect->effectKind);
    const bool reverb = IsReverb(effect->effectKind);
    ShowComponents({page.presetsLabel, page.presets}, reverb);
    if (reverb) page.presets->SetSelection(FindReverbPreset(*effect));
    // SetSelection above only shows a preset, while Select here is meant to run its handler. The
    // page is loaded again inside that call, so mixer and effect must not be touched after it.
    if (reverb && effect->parameters.empty()) {
        page.presets->Select(0);
        return false;
    }
    BuildEffectPanel(*page.effectArea, effect, state.writeBack);
    return true;
}

// Every bus's values are offered; a container without a value takes the first at once.
void LoadSwitchValue(AudioBusPage& page, AudioBusPageState& state, SwitchBus& choice) {
    QelObjComboBox& combo = *page.switchLink;
    // The combo outlives each load, so the handler of the load before is dropped; otherwise one
    // choice would be stored several times.
    combo.OnSelectionChanged.clear();
    combo.OnSelectionChanged.push_back([&combo, &state](int32_t) {
        // The runtime is looked up when the choice is made, not captured, because the one loaded
        // here may have been replaced by then. The cast gives null if the page no longer holds a
        // switch container.
        auto* runtime = dynamic_cast<SwitchBus*>(state.containerRuntime.get());
        if (!runtime) return;
        runtime->switchValue = combo.GetSelectedObject();
        if (state.writeBack) state.writeBack(0);
    });
    ListBusValues(combo, state.selectedBus.GetProject());
    // After listing, the combo may already show a value while the container has none. That value
    // is stored, so what is shown and what is saved agree.
    if (choice.switchValue.IsEmpty() && !combo.GetSelectedObject().IsEmpty()) {
        choice.switchValue = combo.GetSelectedObject();
        if (state.writeBack) state.writeBack(0);
    }
    combo.SelectObject(choice.switchValue);
}

void LoadContainer(AudioBusPage& page, AudioBusPageState& state, uint32_t groups) {
    const AudioBus& bus = *state.containerRuntime;
    page.ShowGroups(groups);
    page.ShowValues(ReadBus(bus));
    page.outputBus->SetObject(state.selectedBus, XmlId::AudioBusOutputBus);
    if (const auto* generator = dynamic_cast<const GeneratorBus*>(&bus)) {
        page.generator->Clear();
        page.generator->Append("");
        // The list is built anew from the current block classes, so the stored class is matched by
        // name rather than by index. A name that is no longer listed selects nothing here.
        for (const std::string& name : GeneratorClassNames()) {
            page.generator->Append(name);
            if (name == generator->className) page.generator->SetSelection(page.generator->GetCount() - 1);
        }
    }
    if (bus.kind == kMixBus) page.ShowChildren(bus);
    // bus is a const reference, so the kinds that the page edits in place are cast from the
    // runtime pointer instead.
    if (auto* choice = dynamic_cast<SwitchBus*>(state.containerRuntime.get())) LoadSwitchValue(page, state, *choice);
    if (auto* sync = dynamic_cast<SyncBus*>(state.containerRuntime.get())) {
        page.syncEditor->SetBus(sync);
        page.syncEditor->Fit();
    }
    if (const auto* sound = dynamic_cast<const AudioSourceBus*>(&bus)) {
        // A path control takes input only while it is bound to an object.
        page.path->SetObject(state.selectedBus, -1);
        page.path->SetEnabled(true);
        page.path->SetPath(ToNativePath(Utf8ToWxString(sound->path)));
        page.waveform->SetFile(sound->path);
    }
}

} // namespace

void SelectBusForPage(AudioBusPage& page, AudioBusPageState& state, const TQelObjRef& bus) {
    if (bus.IsEmpty() || bus.GetId().table != TableId::AudioBusses) return;
    StopAllPreviews();
    // Both are cleared, so only the one built below can be set. LoadBusPage and PlayBusPreview
    // tell mixers from containers by which pointer is not null.
    state.containerRuntime.reset();
    state.mixerRuntime.reset();
    // Must be set before LoadBusPage, which reads the kind and the name from it.
    state.selectedBus = bus;
    if (IsMixerKind(bus.GetInt(XmlId::AudioBusType))) {
        state.mixerRuntime = BuildMixer(bus);
        LoadBusPage(page, state);
    } else {
        state.containerRuntime = BuildBusTree(bus);
        LoadBusPage(page, state);
        // Holds the last container chosen: selecting a mixer or an effect leaves it as it was.
        state.currentContainer = bus;
    }
}

void LoadBusPage(AudioBusPage& page, AudioBusPageState& state) {
    const int32_t kind = state.selectedBus.GetInt(XmlId::AudioBusType);
    const std::string name = state.selectedBus.GetName().ToStdString();
    // What the previous bus may have left is cleared first, because LoadContainer sets the path
    // and the waveform for sounds only, and the sync editor for sync containers only.
    page.waveform->Hide();
    page.waveform->SetFile("");
    page.path->SetPath(wxString());
    page.path->SetObject(TQelObjRef(), -1);
    page.path->SetEnabled(false);
    page.syncEditor->SetBus(nullptr);
    for (Container* area : {page.effectArea, page.blendTrackArea, page.automationArea, page.sendArea})
        EmptyPageArea(*area);
    std::string title = KindText(kind) + ": " + ShownObjectName(state.selectedBus);
    // With a mixer selected containerRuntime is null and the cast yields null as well, so the
    // title stays at kind and name. A sound with a file reads "kind: name / description".
    const auto* sound = dynamic_cast<const AudioSourceBus*>(state.containerRuntime.get());
    if (const std::string said = sound ? SoundText(*sound) : std::string(); !said.empty()) title += " / " + said;
    page.title->SetText(title);
    const uint32_t groups = VisibleBusPageGroups(kind, name);
    if (state.mixerRuntime) {
        // False means the nested load has already completed the page; going on would fill the
        // record rows a second time.
        if (!LoadMixer(page, state, groups)) return;
    } else if (state.containerRuntime) LoadContainer(page, state, groups);
    else page.ShowGroups(kGroupTitle);
    LoadRecordRows(page, state, groups);
    if (state.busWatch) state.busWatch->SetObject(state.selectedBus);
    page.Layout();
}

void PlayBusPreview(AudioBusPage& page, AudioBusPageState& state, int32_t positionMs) {
    AudioVoice* voice = StartBusPreview(state, positionMs);
    if (!voice) return;
    // Without a device nothing plays the preview on: it stops after its first buffers, and the
    // page says why, once.
    EnsureAudioDevice();
    if (!AudioContextExists() && !state.toldNoSoundDevice) {
        // Set before the dialog opens and even if no root is found, so later previews with this
        // state do not ask again.
        state.toldNoSoundDevice = true;
        if (BaseContainer* root = page.GetRoot())
            (new MessageDialog(GetLanguageText("#MsgNoSoundDevice"), GetLanguageText("#TitleNoSoundDevice"), false))
                ->ShowModalDefaultSize(root, nullptr);
    }
    page.waveform->currentVoice = voice;
    // The mixer runtime is passed only when no container is loaded; a container's preview passes
    // null.
    ShowLiveValues(*page.liveValues, page.blendTrackArea, voice, state.containerRuntime ? nullptr : state.mixerRuntime.get());
    page.Layout();
    using Setter = void (*)(AudioBus&, int32_t);
    // The setters convert as ApplyStrip does when storing: pan 50 becomes 0.5, and a pitch of 1200
    // cents becomes 12 semitones. Without captures, the lambdas convert to plain function
    // pointers.
    const std::pair<Spinner*, Setter> live[] = {
        {page.pan, [](AudioBus& bus, int32_t value) { bus.pan = float(value) / 100; }},
        {page.lpf, [](AudioBus& bus, int32_t value) { bus.lpf = float(value); }},
        {page.hpf, [](AudioBus& bus, int32_t value) { bus.hpf = float(value); }},
        {page.pitch, [](AudioBus& bus, int32_t value) { bus.pitch = float(value) / 100; }},
    };
    for (const auto& [spinner, set] : live) {
        // The callbacks of an earlier preview hold its voice, so the list is emptied at each
        // start. That also removes the callback that stores the value, which is therefore added
        // again first.
        spinner->valueCallbacks.clear();
        spinner->valueCallbacks.push_back([&state](int32_t value) {
            if (state.writeBack) state.writeBack(value);
        });
        // The voice is a bare pointer and this callback can outlive the preview. IsPreviewPlaying
        // must be asked before voice->root is read, and the lock is held from that test to the
        // last use.
        spinner->valueCallbacks.push_back([voice, set = set](int32_t value) {
            TMutexLock lock(ContainerVoicesLock());
            if (!IsPreviewPlaying(voice) || !voice->root) return;
            set(*voice->root, value);
            voice->root->UpdateEffective();
        });
    }
}

// The spinners keep their preview callbacks; once the voice no longer plays, those fail the
// IsPreviewPlaying test and only the storing one has an effect.
void StopBusPreview(AudioBusPage& page) {
    StopAllPreviews();
    page.waveform->currentVoice = nullptr;
    // Only children that are mix track rows have a play marker, so the cast passes over the
    // others.
    for (Component* child : page.blendTrackArea->GetChildren())
        if (auto* row = dynamic_cast<MixTracksEditor*>(child)) row->mover->playMarker = MixTracksMover::kNoPlayMarker;
    EmptyPageArea(*page.liveValues);
    page.Layout();
}

void TearDownBusPage(AudioBusPageState& state) {
    StopAllPreviews();
    state.containerRuntime.reset();
    state.mixerRuntime.reset();
    state.selectedBus = TQelObjRef();
    state.currentContainer = TQelObjRef();
    state.busWatch.reset();
    state.refresh = nullptr;
    // Widgets may still hold callbacks that captured the state. With writeBack null and the
    // runtimes gone they do nothing, but the state object itself must still exist when they run.
    state.writeBack = nullptr;
    state.play = nullptr;
}
