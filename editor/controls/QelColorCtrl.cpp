/*
 * Links a colour swatch to an integer field: each colour change calls WriteValue, which packs the
 * channels, and ReadValue hands the stored integer to the picker as it is.
 */
#include "editor/controls/QelColorCtrl.h"

#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/ColorPicker.h"
#include "platform/TColor.h"

QelColorCtrl::QelColorCtrl() : QelPanelCtrlBase("qelcolorctrl"), picker(new ColorPicker) {
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(picker);
    picker->colorChangedCallbacks.push_back([this] { WriteValue(); });
}

void QelColorCtrl::EnableAlpha() {
    picker->alphaEditing = true;
}

bool QelColorCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    picker->SetColor(static_cast<uint32_t>(object.GetInt(fieldId)));
    return true;
}

bool QelColorCtrl::WriteValue() {
    return RunWrite([&](bool groupStart) {
        TColor color;
        picker->GetColor(color);
        // With alpha editing off, red 255, green 128 and blue 0 pack to 0x000080FF, whatever alpha
        // the picker reports. With it on, an alpha of 128 or more makes the stored integer
        // negative.
        const uint32_t alpha = picker->alphaEditing ? color.alpha : 0;
        const uint32_t packed =
            color.red | uint32_t(color.green) << 8 | uint32_t(color.blue) << 16 | alpha << 24;
        link->SetValueInt(static_cast<int32_t>(packed), groupStart, wxString());
    });
}
