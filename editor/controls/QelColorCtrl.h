// QelColorCtrl: an integer field holding a packed colour (red in bits 0-7, green 8-15, blue
// 16-23, alpha 24-31), edited through the toolkit's colour swatch. Every colour the popup
// picks is written at once; change notifications do not re-read it.
#pragma once

#include "editor/controls/QelPanelCtrlBase.h"

class ColorPicker;

class QelColorCtrl : public QelPanelCtrlBase {
public:
    QelColorCtrl();

    // The alpha byte is written too (else 0).
    void EnableAlpha();
    ColorPicker* GetPicker() const { return picker; }
    bool ReadValue() override;
    bool WriteValue() override;

private:
    ColorPicker* picker;
};
