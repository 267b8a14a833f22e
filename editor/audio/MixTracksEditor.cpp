// The blend-track row.
#include "editor/audio/MixTracksEditor.h"

#include <string>

#include "audio/bus/MixBus.h"
#include "editor/audio/sync/MixTracksMover.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"

using namespace soundengine;

namespace {

constexpr float kBlendRowHeight = 170, kStripHeight = 100;

} // namespace

MixTracksEditor::MixTracksEditor() : CssContainer("blendcontainer") {
    const float scale = GetUiScale();
    SetPreferredSize(kUnsetSize, kBlendRowHeight * scale);
    caption = new Label("", "", "namebig");
    value = new QelObjComboBox;
    FixedWidth(value, 150);
    mover = new MixTracksMover;
    mover->SetPreferredSize(kUnsetSize, kStripHeight * scale);
    AlignSizer* rows = RowSizer(*this, 1);
    auto* row = new AlignSizer;
    rows->AddSizer(row);
    row->Add(caption);
    auto* spacer = new EmptySpace(0, int32_t(20 * scale));
    spacer->SetPreferredSize(kUnsetSize, 20 * scale);
    row->Add(spacer);
    row->Add(MakePageLabel("Value"));
    row->Add(value);
    row->Add(remove = MakeDeleteBitmap());
    rows->Add(mover);
    value->OnSelectionChanged.push_back([this](int32_t) {
        if (BlendTrack* track = Record()) track->source = value->GetSelectedObject();
        NotifyRow(changeListeners);
    });
    mover->changeListeners.push_back([this](int32_t) { NotifyRow(changeListeners); });
}

void MixTracksEditor::Rebind() {
    // The strip holds a plain pointer to a track, which goes stale when the list moves its
    // elements. The record holds the list and the index instead, so asking it again gives the
    // track's present address.
    mover->track = Record();
}

void MixTracksEditor::Fill(MixBus& owner, size_t at, TQuelvarine* project) {
    record = {&owner.blendTracks, at};
    caption->SetText(GetLanguageText("Blendtrack") + std::to_string(at + 1));
    // The values are listed before the track is looked at, because a track without a source takes
    // its value from what the combo then has selected.
    ListBusValues(*value, project);
    mover->mix = &owner;
    Rebind();
    BlendTrack* track = Record();
    // An index with no track behind it leaves the strip with a null track, which it draws as an
    // empty frame, and leaves the combo on its own selection.
    if (!track) return;
    if (track->source.IsEmpty()) track->source = value->GetSelectedObject();
    // Selecting comes last so that the combo shows the track's own value, not the one listing left
    // selected.
    value->SelectObject(track->source);
}
