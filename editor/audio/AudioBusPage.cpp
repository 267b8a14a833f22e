// The bus page: its controls, reading and showing their values, and which groups show.
#include "editor/audio/AudioBusPage.h"

#include "audio/sound/ContainerVoices.h"
#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarine.h"
#include "audio/bus/AudioBus.h"
#include "devtools/OverrideableComponent.h"
#include "editor/audio/AudioPreview.h"
#include "editor/audio/AudioBusPageState.h"
#include "editor/audio/BusPageGroups.h"
#include "editor/audio/Fader.h"
#include "editor/audio/LiveValueControls.h"
#include "editor/audio/ReverbPresetTable.h"
#include "editor/audio/sync/SyncBusEditor.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/RadioButtonCollector.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Spinner.h"
#include "platform/TMutex.h"

namespace {

// These widths and the padding are for a scale of 1 and are multiplied by GetUiScale() where they
// are used: at 1.5 a combo is 225 wide.
constexpr int32_t kComboWidth = 150;
// Wide enough for the longest preset name.
constexpr int32_t kPresetComboWidth = 220;
constexpr int32_t kRightColumnWidth = 220;
constexpr int32_t kSwitchLinkWidth = 250;
constexpr float kTopBarPadding = 10;

// In the order of the stored effect type numbers.
const char* const kEffectTypeKeys[] = {"EffectReverb",   "EffectExtendedReverb", "EffectChorus",  "EffectDistortion",
                                       "EffectEcho",     "EffectFlanger",        "EffectRingMod", "EffectAutoWah",
                                       "EffectCompressor", "EffectEqualizer"};

// Gives the owner a new sizer and returns it for filling. Despite the name, vertical 0 lays the
// children out in a row.
AlignSizer* Column(Container& owner, int32_t vertical) {
    auto* sizer = new AlignSizer;
    sizer->vertical = vertical;
    owner.SetSizer(sizer);
    return sizer;
}

// The order of the keys fixes the selection numbers that ReadControls and ShowValues exchange, so
// options must not be reordered freely.
RadioButtonCollector* Radios(const char* titleKey, std::initializer_list<const char*> keys) {
    auto* radios = new RadioButtonCollector(1);
    std::vector<std::string> options;
    for (const char* key : keys)
        options.push_back(GetLanguageText(key));
    radios->SetOptions(GetLanguageText(titleKey), options);
    return radios;
}

CheckBox* Check(const char* key) {
    return new CheckBox(GetLanguageText(key));
}

ComboBox* Combo() {
    auto* combo = new ComboBox;
    combo->SetFixedWidth(int32_t(kComboWidth * GetUiScale()));
    return combo;
}

// A vertical area of the content whose rows every load replaces.
Container* Area() {
    auto* area = new Container("");
    Column(*area, 1);
    return area;
}

// The list of voices is shared with the sound engine and is read under its lock. The lock ends
// with the return, so the answer may be out of date right afterwards.
bool AnyPreviewPlays() {
    TMutexLock lock(soundengine::ContainerVoicesLock());
    return !soundengine::ContainerVoices().empty();
}

} // namespace

// Removes all children of an area and clears its sizer, so that it can be filled again. The area
// must have a GridSizer or an AlignSizer, as anything that is not a grid is cast without a check.
void EmptyPageArea(Container& area) {
    // A copy, because DetachChildren empties the list that the loop below still needs.
    const std::vector<Component*> old = area.GetChildren();
    area.DetachChildren();
    if (auto* grid = dynamic_cast<GridSizer*>(area.GetSizer())) grid->Clear();
    else static_cast<AlignSizer*>(area.GetSizer())->Clear();
    // Within a window the deletion is left to the root, so a child whose own event led here
    // outlives that event. An area not yet in a window has no root, and its children are deleted
    // directly.
    BaseContainer* root = area.GetRoot();
    for (Component* child : old)
        if (root) root->DeleteLater(child);
        else delete child;
}

// Builds every control once; later loads only fill, show and hide them. The page keeps a reference
// to the state and its callbacks use it, so the state must outlive the page.
AudioBusPage::AudioBusPage(AudioBusPageState& pageState) : state(pageState) {
    SetStyleClass("audiobg");
    AlignSizer* rows = Column(*this, 1);
    // Needs the page's own sizer from the line above, since it adds the bar to GetSizer().
    BuildTopBar();
    auto* main = new AlignSizer;
    rows->AddSizer(main);
    auto* left = new AlignSizer;
    left->vertical = 1;
    main->AddSizer(left);
    waveform = new AudioWaveformComponent;
    // The address is passed, not the callable, so a play function put into the state later is
    // found as well.
    waveform->playFromPosition = &state.play;
    left->Add(waveform);
    left->Add(BuildSettingsBox());
    auto* content = new Container("");
    AlignSizer* areas = Column(*content, 1);
    left->Add(contentPane = new ScrollPane(content));
    areas->Add(effectArea = Area());
    syncEditor = new SyncBusEditor;
    // ShowGroups shows and hides this pane rather than the editor inside it.
    syncPane = new ScrollPane(syncEditor);
    syncPane->SetPreferredSize(kUnsetSize, 300 * GetUiScale());
    areas->Add(syncPane);
    areas->Add(blendTrackArea = Area());
    areas->Add(automationArea = Area());
    areas->Add(sendArea = Area());
    childPreviews = new CssContainer("blendcontainer");
    Column(*childPreviews, 1);
    areas->Add(childPreviews);
    teardownHook = new OverrideableComponent("overrideable");
    // Takes part in the layout without taking any space.
    teardownHook->SetPreferredSize(0, 0);
    areas->Add(teardownHook);
    main->Add(BuildRightColumn());
    // Must come after all the building, because it goes through the control pointers that the
    // build methods set.
    BindToWriteBack();
    // Until a bus is loaded, only the title shows.
    ShowGroups(kGroupTitle);
}

// The title, the file controls and the three buttons that add something to a bus, in one row.
void AudioBusPage::BuildTopBar() {
    auto* bar = new Container("");
    auto* row = Column(*bar, 0);
    // The padding keeps the bar's buttons off the preview bar below them.
    row->paddingLeft = row->paddingTop = row->paddingRight = row->paddingBottom = kTopBarPadding * GetUiScale();
    static_cast<AlignSizer*>(GetSizer())->Add(bar);
    // The title takes the free width, so that the file and the buttons stand at the right: a
    // spacer beside it would share that width with it and cut a sound's description short.
    row->Add(title = new Label(""));
    title->SetPreferredSize(kUnsetSize, 30 * GetUiScale());
    row->Add(fileLabel = MakePageLabel("Filename"));
    row->Add(path = new QelPathCtrl);
    path->GetPathBox()->SetWidth(250);
    path->SetFileType(QelPathCtrl::kSound);
    // The sound's path lives in the bus settings, which the write-back stores: the control
    // neither reads nor writes a field of the bus it is bound to.
    path->SetFlags(0);
    // Each pair holds the address of a button member and its language key. The buttons start
    // hidden, and ShowGroups reveals the ones that suit the bus.
    for (auto [button, key] : {std::pair{&newBlendTrack, "NewBlendTrack"}, {&newAutomation, "NewAutomation"},
                               {&newSend, "#NewSend"}}) {
        row->Add(*button = new Button(GetLanguageText(key)), -1, 1);
        (*button)->Hide();
    }
}

// The settings stand in a grid with fixed row numbers, the random container's section beside it.
// Rows of groups that do not apply are hidden, not removed.
Component* AudioBusPage::BuildSettingsBox() {
    auto* box = new CssContainer("audiocontainer");
    AlignSizer* column = Column(*box, 1);
    auto* row = new AlignSizer;
    column->AddSizer(row);
    auto* grid = new GridSizer;
    row->AddSizer(grid);
    // Labels are kept in members next to their controls, so that ShowGroups can hide both.
    // stripLabels 0 to 3 belong to pitch, pan, LPF and HPF in this order.
    AddPageRow(*grid, 1, stripLabels[0] = MakePageLabel("Pitch"), pitch = new Spinner(-2400, 2400, 0));
    AddPageRow(*grid, 2, stripLabels[1] = MakePageLabel("Pan"), pan = new Spinner(-100, 100, 0));
    AddPageRow(*grid, 3, stripLabels[2] = MakePageLabel("LPF"), lpf = new Spinner(0, 100, 0));
    AddPageRow(*grid, 4, stripLabels[3] = MakePageLabel("HPF"), hpf = new Spinner(0, 100, 0));
    grid->AddCell(looping = Check("Looping"), 5, 0, kPageCellFlags);
    // The loop count and its "Infinite" box share the cell beside "Looping"; UpdateEnabling
    // decides whether the count can be edited.
    AlignSizer* loops = AddPageRowGroup(*grid, 5, 1, nullptr, 0);
    loops->Add(loopCount = new Spinner(1, 2000, 1));
    loops->Add(new EmptySpace(10, 0));
    loops->Add(infinite = Check("Infinite"));
    AddPageRow(*grid, 6, outputLabel = MakePageLabel("OutputBus"), outputBus = new QelLinkCtrl);
    // The generator and the equaliser share the row, each with its own label.
    AlignSizer* eqLabels = AddPageRowGroup(*grid, 7, 0, nullptr, 0);
    eqLabels->Add(generatorLabel = MakePageLabel("GeneratorScript"));
    eqLabels->Add(eqLabel = MakePageLabel("Eq"));
    AlignSizer* eqRow = AddPageRowGroup(*grid, 7, 1, nullptr, 0);
    eqRow->Add(generator = Combo());
    eqRow->Add(eq = Combo());
    AddPageRow(*grid, 8, effectTypeLabel = MakePageLabel("EffectType"), effectType = Combo());
    // The item's index is therefore the stored type number: item 2 is the chorus.
    for (size_t i = 0; i < std::size(kEffectTypeKeys); ++i)
        effectType->Append(GetLanguageText(kEffectTypeKeys[i]));
    AddPageRow(*grid, 9, presetsLabel = MakePageLabel("Presets"), presets = Combo());
    // Item i is entry i of the preset table, so a selection can be used as an index into it.
    for (size_t i = 0; i < GetReverbPresetTable().names.size(); ++i)
        presets->Append(ReverbPresetText(int32_t(i)));
    // Replaces the narrower width that Combo() has set.
    presets->SetFixedWidth(int32_t(kPresetComboWidth * GetUiScale()));
    grid->AddCell(crossfade = Check("Crossfade"), 10, 0, kPageCellFlags);
    grid->AddCell(crossfadeLength = new Spinner(0, 10000, 0), 10, 1, kPageCellFlags);
    grid->AddCell(continuous = Check("Continuous"), 11, 0, kPageCellFlags);
    AlignSizer* once = AddPageRowGroup(*grid, 11, 1, nullptr, 0);
    once->Add(playOnce = Check("PlayOnce"));
    once->Add(noCrossfadeFromSilence = Check("DontCrossfadeFromSilence"));
    AddPageRow(*grid, 12, switchLinkLabel = MakePageLabel("SwitchLink"), switchLink = new QelObjComboBox);
    switchLink->SetFixedWidth(int32_t(kSwitchLinkWidth * GetUiScale()));
    row->Add(randomSection = BuildRandomSection());
    return box;
}

// The settings of a random container. They sit in one container of their own, so that ShowGroups
// needs only a single component to show or hide them all.
Container* AudioBusPage::BuildRandomSection() {
    auto* section = new Container("");
    AlignSizer* row = Column(*section, 0);
    auto* types = new AlignSizer;
    types->vertical = 1;
    row->AddSizer(types);
    types->Add(randomOrSequence = Radios("Type", {"Random", "Sequence"}));
    types->Add(stepOrContinuous = Radios("Type", {"Step", "Continuous"}));
    row->Add(continuousType = Radios("ContinuousType", {"Crossfade", "Delay", "SampleAccurate", "TriggerRate"}));
    auto* grid = new GridSizer;
    row->AddSizer(grid);
    AddPageRow(*grid, 0, MakePageLabel("ContinuousDelay"), continuousDelay = new Spinner(10, 100000, 10));
    AddPageRow(*grid, 1, MakePageLabel("InitialDelay"), initialDelay = new Spinner(10, 100000, 10));
    AddPageRow(*grid, 2, MakePageLabel("DelayJitter"), delayJitter = new Spinner(0, 100000, 0));
    AddPageRow(*grid, 3, MakePageLabel("PitchRandomization"), pitchRandomization = new Spinner(0, 2400, 0));
    AddPageRow(*grid, 4, MakePageLabel("VolumeRandomization"), volumeRandomization = new Spinner(0, 40, 0));
    AddPageRow(*grid, 5, MakePageLabel("DontRepeat"), dontRepeat = new Spinner(0, 4, 0));
    return section;
}

// The preview's buttons and live values above, the volume fader below. It has a fixed, scaled
// width, while the left column holds the waveform and settings.
Component* AudioBusPage::BuildRightColumn() {
    auto* column = new Container("");
    AlignSizer* rows = Column(*column, 1);
    auto* box = new CssContainer("audiocontainer");
    box->SetWidth(int32_t(kRightColumnWidth * GetUiScale()));
    AlignSizer* boxRows = Column(*box, 1);
    auto* bar = new AlignSizer;
    boxRows->AddSizer(bar);
    bar->Add(playButton = new Bitmap(ControlIconPath("toolbar/play"), ""));
    bar->Add(stopButton = new Bitmap(ControlIconPath("toolbar/stop"), ""));
    playButton->clickCallbacks.push_back([this] {
        // The state may have no play function; a click then does nothing.
        if (state.play) state.play(0);
    });
    liveValues = new CssContainer("audiovalues");
    liveValues->SetSizer(new GridSizer);
    boxRows->Add(liveValues);
    // While a preview runs, every frame hands it the live values again.
    stopButton->enableCondition = {[this] {
                                       if (!AnyPreviewPlays()) return false;
                                       // The condition does more than answer: it is also what
                                       // keeps the live values moving. Once no voice is left it
                                       // returns before this line, and the last values stay.
                                       PushLiveValues(*liveValues);
                                       return true;
                                   },
                                   true};
    rows->Add(box);
    rows->Add(fader = new Fader);
    return column;
}

// Sends the user's edits to the state's write-back. The callbacks look it up when they run, so it
// may be set or replaced after the page is built, and edits made while it is empty are not stored.
void AudioBusPage::BindToWriteBack() {
    const auto write = [this](int32_t value) {
        if (state.writeBack) state.writeBack(value);
    };
    for (Spinner* spinner : {pitch, pan, lpf, hpf, loopCount, crossfadeLength, continuousDelay, initialDelay,
                             delayJitter, pitchRandomization, volumeRandomization, dontRepeat})
        spinner->valueCallbacks.push_back(write);
    for (RadioButtonCollector* radios : {randomOrSequence, stepOrContinuous, continuousType})
        radios->changeCallbacks.push_back(write);
    // Only these two combos are bound here. The effect type, the presets, the output bus and the
    // switch link get no write-back from this method.
    for (ComboBox* combo : {generator, eq})
        combo->OnSelectionChanged.push_back(write);
    // A new file renames the bus and changes its waveform: the page shows it at once.
    path->pathListeners.push_back([this, write](int32_t value) {
        // Stored first, so that the refresh after it already finds the new path.
        write(value);
        if (state.refresh) state.refresh();
    });
    // The boxes also govern which spinners can be edited, so the enabling is brought up to date
    // before the value is written.
    for (CheckBox* check : {looping, infinite, crossfade, continuous, playOnce, noCrossfadeFromSilence})
        check->changeCallbacks.push_back([this, write](bool on) {
            UpdateEnabling();
            write(on);
        });
    // A drag is stored once, when it ends: one undo step takes the whole drag back.
    fader->listeners.push_back([this, write](double decibels) {
        // A change without a drag is stored at once. The argument loses its fraction, -6.7
        // becoming -6, but ReadControls takes the volume from the fader itself.
        if (!fader->IsDragging()) write(int32_t(decibels));
    });
    // Stores the value the drag ended with, which the listener above has held back.
    fader->releaseListeners.push_back([write](double decibels) { write(int32_t(decibels)); });
    // The editor passes no value of its own: the 0 only says that something changed.
    syncEditor->changeListeners.push_back([write](int32_t) { write(0); });
}

// Rebuilds the list of a container's children from nothing: a heading row, then one row for each
// child. The rows get no callbacks here, so they only display.
void AudioBusPage::ShowChildren(const soundengine::AudioBus& container) {
    const float scale = GetUiScale();
    EmptyPageArea(*childPreviews);
    auto* rows = static_cast<AlignSizer*>(childPreviews->GetSizer());
    auto* header = new Container("");
    AlignSizer* headings = Column(*header, 0);
    rows->Add(header);
    // Leaves the space above the children's names without a heading.
    auto* corner = new Label("");
    corner->SetPreferredSize(200 * scale, 30 * scale);
    headings->Add(corner);
    for (const char* key : {"Volume", "Pitch", "LPF"}) {
        auto* label = new Label(GetLanguageText(key));
        label->SetPreferredSize(100 * scale, 30 * scale);
        headings->Add(label);
    }
    for (const auto& child : container.children) {
        // A container may have empty slots; they get no row.
        if (!child) continue;
        auto* row = new AudioPreview;
        row->name->SetText(child->name);
        // The spinners hold whole numbers, so any fraction is cut off for display.
        row->volume->SetValue(int32_t(child->volume));
        row->pitch->SetValue(int32_t(child->pitch));
        row->lowPass->SetValue(int32_t(child->lpf));
        for (Spinner* spinner : {row->volume, row->pitch, row->lowPass})
            spinner->UpdateText(true);
        rows->Add(row);
    }
}

// The loop count matters only while looping is on and not infinite, and the crossfade length only
// while crossfade is on. Called after user changes and after ShowValues, so both ways lead to the
// same state.
void AudioBusPage::UpdateEnabling() {
    loopCount->SetEnabled(looping->IsChecked() && !infinite->IsChecked());
    crossfadeLength->SetEnabled(crossfade->IsChecked());
}

// Collects the page's values without changing anything. Hidden controls are read as well, so the
// values can hold settings that do not apply to the bus; only the equaliser is tied to its
// visibility.
BusPageValues AudioBusPage::ReadControls() const {
    BusPageValues values;
    values.volume = fader->value;
    values.pitch = pitch->GetValue();
    values.pan = pan->GetValue();
    values.lpf = lpf->GetValue();
    values.hpf = hpf->GetValue();
    values.loopCount = loopCount->GetValue();
    values.infinite = infinite->IsChecked();
    values.looping = looping->IsChecked();
    // Item 0 stands for no generator, and no selection counts the same; both give an empty class.
    // From item 1 on, the text itself is the class name, so the items must be filled with class
    // names.
    const int32_t chosen = generator->GetSelection();
    values.generatorClass = chosen > 0 ? generator->GetItem(chosen).text : std::string();
    values.randomOrSequence = randomOrSequence->GetSelection();
    values.stepOrContinuous = stepOrContinuous->GetSelection();
    values.continuousType = continuousType->GetSelection();
    values.continuousDelay = continuousDelay->GetValue();
    values.initialDelay = initialDelay->GetValue();
    values.delayJitter = delayJitter->GetValue();
    values.pitchRandomization = pitchRandomization->GetValue();
    values.volumeRandomization = volumeRandomization->GetValue();
    values.dontRepeat = dontRepeat->GetValue();
    values.soundPath = WxStringToUtf8(path->GetPath());
    values.crossfade = crossfade->IsChecked();
    values.crossfadeLength = crossfadeLength->GetValue();
    values.continuous = continuous->IsChecked();
    values.playOnce = playOnce->IsChecked();
    values.noCrossfadeFromSilence = noCrossfadeFromSilence->IsChecked();
    // Stored with the values so that a hidden equaliser can be told from one where nothing is
    // chosen: the equalizer is unset in both cases.
    values.eqShown = eq->IsVisible();
    const int32_t eqItem = eq->GetSelection();
    if (values.eqShown && eqItem > 0 && state.selectedBus.GetProject()) {
        TQelObjRef effect;
        // The item's client data is not an address: the bus's id is stored in the pointer itself,
        // hence the way through intptr_t.
        const auto id = int32_t(reinterpret_cast<intptr_t>(eq->GetClientData(eqItem)));
        // An id that the project no longer finds leaves the equalizer unset.
        if (state.selectedBus.GetProject()->GetObject(TObjectId(id, TableId::AudioBusses), effect)) values.equalizer = effect;
    }
    return values;
}

// The counterpart of ReadControls, but not a full one: the generator, the sound path and the
// equaliser are not set here and have to be filled separately.
void AudioBusPage::ShowValues(const BusPageValues& values) {
    fader->value = values.volume;
    pitch->SetValue(values.pitch);
    pan->SetValue(values.pan);
    lpf->SetValue(values.lpf);
    hpf->SetValue(values.hpf);
    loopCount->SetValue(values.loopCount);
    infinite->SetChecked(values.infinite);
    looping->SetChecked(values.looping);
    randomOrSequence->SetSelection(values.randomOrSequence);
    stepOrContinuous->SetSelection(values.stepOrContinuous);
    continuousType->SetSelection(values.continuousType);
    continuousDelay->SetValue(values.continuousDelay);
    initialDelay->SetValue(values.initialDelay);
    delayJitter->SetValue(values.delayJitter);
    pitchRandomization->SetValue(values.pitchRandomization);
    volumeRandomization->SetValue(values.volumeRandomization);
    dontRepeat->SetValue(values.dontRepeat);
    crossfade->SetChecked(values.crossfade);
    crossfadeLength->SetValue(values.crossfadeLength);
    continuous->SetChecked(values.continuous);
    playOnce->SetChecked(values.playOnce);
    noCrossfadeFromSilence->SetChecked(values.noCrossfadeFromSilence);
    // The same twelve spinners that BindToWriteBack connects. A new spinner belongs in both lists
    // and in both value methods.
    for (Spinner* spinner : {pitch, pan, lpf, hpf, loopCount, crossfadeLength, continuousDelay, initialDelay,
                             delayJitter, pitchRandomization, volumeRandomization, dontRepeat})
        spinner->UpdateText(true);
    // Called directly, so the enabling does not depend on SetChecked running the change callbacks.
    UpdateEnabling();
}

// Takes a bit mask and sets every group listed here, showing those whose bit is set and hiding the
// rest. A call thus replaces the previous choice instead of adding to it: kGroupTitle alone hides
// the waveform, the strip and everything else.
void AudioBusPage::ShowGroups(uint32_t groups) {
    const auto show = [groups](uint32_t group, std::initializer_list<Component*> components) {
        ShowComponents(components, (groups & group) != 0);
    };
    show(kGroupTitle, {title});
    show(kGroupWaveform, {waveform});
    show(kGroupFile, {fileLabel, path});
    show(kGroupStrip, {fader, pitch, pan, lpf, hpf, stripLabels[0], stripLabels[1], stripLabels[2], stripLabels[3]});
    show(kGroupOutput, {outputLabel, outputBus});
    show(kGroupLoop, {looping, loopCount, infinite});
    show(kGroupEq, {eqLabel, eq});
    show(kGroupGenerator, {generatorLabel, generator});
    // The effect area lies inside contentPane, as do the sync pane and the child previews, so
    // these show only if kGroupContent is set too.
    show(kGroupEffect, {effectTypeLabel, effectType, effectArea});
    // Hidden whatever the mask says, so code that wants the presets must show them after this
    // call.
    ShowComponents({presetsLabel, presets}, false);
    show(kGroupRandom, {randomSection});
    show(kGroupChildPreview, {childPreviews});
    show(kGroupSync, {syncPane});
    // Hiding the pane hides all areas in it at once, whatever their own groups say.
    show(kGroupContent, {contentPane});
    show(kGroupNewBlendTrack, {newBlendTrack});
    show(kGroupNewAutomation, {newAutomation});
    show(kGroupNewSend, {newSend});
    show(kGroupSwitch,
         {crossfade, crossfadeLength, continuous, playOnce, noCrossfadeFromSilence, switchLinkLabel, switchLink});
}
