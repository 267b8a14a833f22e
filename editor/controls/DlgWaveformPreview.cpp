/*
 * Puts a waveform view, the sound's description and a Close button into a modal dialog. The
 * constructor loads the sound, and OpenWaveformPreview shows the dialog only if that worked. A
 * click travels from the waveform through playFromPosition to PlayFrom, which starts a voice.
 */
#include "editor/controls/DlgWaveformPreview.h"

#include "audio/bus/AudioSourceBus.h"
#include "audio/sound/ContainerVoices.h"
#include "editor/controls/AudioWaveformComponent.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"

DlgWaveformPreview::DlgWaveformPreview(const std::string& path)
    : Dialog(""), waveform(new AudioWaveformComponent), source(std::make_unique<soundengine::AudioSourceBus>()) {
    SetTitle(GetLanguageText("Preview"));
    SetAutoHeight();
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(waveform);
    waveform->SetFile(path);
    source->SetSource(path);
    loaded = source->dataSource != nullptr;
    // The dialog stays half built here; IsLoaded tells the opener not to show it.
    if (!loaded) return;
    playFromPosition = [this](int32_t position) { PlayFrom(position); };
    // The waveform keeps this address, so the function has to be a member and not a local.
    waveform->playFromPosition = &playFromPosition;
    description = source->Describe();
    column->Add(new Label(description));
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* close = new Button(GetLanguageText("Close"));
    close->clickCallbacks.push_back([this] { Close(1); });
    buttons->Add(close);
}

DlgWaveformPreview::~DlgWaveformPreview() {
    source.reset();
    soundengine::DeleteContainerVoices();
}

void DlgWaveformPreview::PlayFrom(int32_t position) {
    StartPreviewVoice(*source, position);
}

void OpenWaveformPreview(BaseContainer* root, const std::string& path) {
    if (!root) return;
    auto* dialog = new DlgWaveformPreview(path);
    if (!dialog->IsLoaded()) {
        dialog->ReleaseReference();
        return;
    }
    const TRectF area = root->GetRect();
    // Dividing by the scale cancels the one SetScaledRect applies: a root 1500 wide at scale 1.5
    // passes 800 and shows 1200.
    dialog->SetScaledRect({0, 0, area.width * 0.8f / GetUiScale(), 0});
    dialog->ShowModal(root, [](int32_t) {});
}
