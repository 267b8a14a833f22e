// AudioBusPage: the centre of the audio mixer workspace, one page holding the controls of
// every kind of bus, built once. Which groups show, and what they show, is set by the
// loader; every value control hands its change to the write-back function of the shared
// page state.
#pragma once

#include <cstdint>

#include "editor/audio/BusPageValues.h"
#include "editor/objects/QelEditor.h"

namespace soundengine {
class AudioBus;
}

class AudioWaveformComponent;
class Bitmap;
class Button;
class CheckBox;
class ComboBox;
class Component;
class Container;
class CssContainer;
class Fader;
class Label;
class OverrideableComponent;
class QelLinkCtrl;
class QelObjComboBox;
class QelPathCtrl;
class RadioButtonCollector;
class ScrollPane;
class Spinner;
class SyncBusEditor;
struct AudioBusPageState;

// Deletes the children of an area of the page and empties its sizer, which stays.
void EmptyPageArea(Container& area);

class AudioBusPage : public QelEditor {
public:
    explicit AudioBusPage(AudioBusPageState& state);

    BusPageValues ReadControls() const;
    // Sets the controls without telling their listeners.
    void ShowValues(const BusPageValues& values);
    // Shows exactly the groups of the mask (BusPageGroup bits).
    void ShowGroups(uint32_t groups);
    // The loop-count and crossfade spinners follow their check boxes.
    void UpdateEnabling();
    // Fills the child rows: name, volume, pitch and low-pass of each child.
    void ShowChildren(const soundengine::AudioBus& container);

    Label* title;
    Label* fileLabel;
    QelPathCtrl* path;
    AudioWaveformComponent* waveform;
    Fader* fader;
    Spinner* pitch;
    Spinner* pan;
    Spinner* lpf;
    Spinner* hpf;
    Label* stripLabels[4];
    CheckBox* looping;
    Spinner* loopCount;
    CheckBox* infinite;
    Label* outputLabel;
    QelLinkCtrl* outputBus;
    Label* eqLabel;
    Label* generatorLabel;
    ComboBox* generator;
    ComboBox* eq;
    Label* effectTypeLabel;
    ComboBox* effectType;
    // The reverb presets, shown for the two reverb types.
    Label* presetsLabel;
    ComboBox* presets;
    // An effect's knobs, rebuilt by every load.
    Container* effectArea;
    CheckBox* crossfade;
    Spinner* crossfadeLength;
    CheckBox* continuous;
    CheckBox* playOnce;
    CheckBox* noCrossfadeFromSilence;
    Label* switchLinkLabel;
    // The value whose number picks a switch container's child.
    QelObjComboBox* switchLink;
    Container* randomSection;
    // The bus's blend tracks, automations and sends, one row each, and the buttons that add one.
    Container* blendTrackArea;
    Container* automationArea;
    Container* sendArea;
    Button* newBlendTrack;
    Button* newAutomation;
    Button* newSend;
    // Scrolls the areas below the settings: the effect's knobs, the sync editor, the rows and
    // the children.
    ScrollPane* contentPane;
    // A mix container's children, one AudioPreview row each below a header.
    CssContainer* childPreviews;
    // A sync container's clips and markers, in a scroll pane of their own.
    SyncBusEditor* syncEditor;
    ScrollPane* syncPane;
    RadioButtonCollector* randomOrSequence;
    RadioButtonCollector* stepOrContinuous;
    RadioButtonCollector* continuousType;
    Spinner* continuousDelay;
    Spinner* initialDelay;
    Spinner* delayJitter;
    Spinner* pitchRandomization;
    Spinner* volumeRandomization;
    Spinner* dontRepeat;
    Bitmap* playButton;
    Bitmap* stopButton;
    // While a preview plays: a label and a spinner per game value that drives it.
    CssContainer* liveValues;
    // Runs the page's teardown when the page goes.
    OverrideableComponent* teardownHook;

private:
    void BuildTopBar();
    Component* BuildSettingsBox();
    Container* BuildRandomSection();
    Component* BuildRightColumn();
    void BindToWriteBack();

    AudioBusPageState& state;
};
