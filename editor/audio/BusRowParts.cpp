// The parts the bus page's record rows share.
#include "editor/audio/BusRowParts.h"

#include "editor/controls/ControlIcons.h"
#include "editor/controls/QelObjComboBox.h"
#include "editor/objects/TQelObjFilter.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"

const char* const kBusValuesFilter = "\\eAudioBusses\\VAudioBusValues\\eValues";

AlignSizer* RowSizer(Container& owner, int32_t vertical) {
    auto* sizer = new AlignSizer;
    sizer->vertical = vertical;
    owner.SetSizer(sizer);
    return sizer;
}

// The scaled width is cut to a whole pixel, not rounded: 75 at a scale of 1.5 is 112.5 and becomes
// 112. Returning the combo lets the call be nested in another.
ComboBox* FixedWidth(ComboBox* combo, int32_t width) {
    combo->SetFixedWidth(int32_t(float(width) * GetUiScale()));
    return combo;
}

Bitmap* MakeDeleteBitmap() {
    return new Bitmap(ControlIconPath("toolbar/delete"), "");
}

void ListBusValues(QelObjComboBox& combo, TQuelvarine* project) {
    const TQelObjFilter filter(project, kBusValuesFilter);
    combo.SetFilter(&filter, 0, TQelObjRef(), false, false, false, "");
}

// Loops over a copy, because a listener may change the row's listener list or rebuild the rows,
// which would invalidate the iterators of the original.
void NotifyRow(const RowListeners& listeners) {
    for (const auto& listener : std::vector(listeners))
        listener(0);
}
