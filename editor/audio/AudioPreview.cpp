// The child row of a mix container.
#include "editor/audio/AudioPreview.h"

#include "gui/core/AlignSizer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"

// Builds one row: a name label, then three spinners half its width. Sizes follow the UI scale: at
// 1.5 the label is 300 wide and the row 45 high.
AudioPreview::AudioPreview() : Container("") {
    const float scale = GetUiScale();
    SetPreferredSize(kUnsetSize, 30 * scale);
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(name = new Label("_"));
    name->SetPreferredSize(200 * scale, 30 * scale);
    for (Spinner** spinner : {&volume, &pitch, &lowPass}) {
        row->Add(*spinner = new Spinner(0, 0, 0));
        (*spinner)->SetPreferredSize(100 * scale, 30 * scale);
    }
}
