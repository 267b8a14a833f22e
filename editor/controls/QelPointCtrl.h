// QelPointCtrl: a point field as two number boxes and a clear icon. It writes the point as
// one setValue, only when the boxes differ from the point last read or entered; Ctrl+C and
// Ctrl+V on the X box copy and paste the point as "x,y" text.
#pragma once

#include <optional>
#include <string>

#include "editor/controls/QelPanelCtrlBase.h"
#include "gui/widgets/TooltipHolder.h"
#include "platform/wxPoint.h"

class Spinner;

class QelPointCtrl : public QelPanelCtrlBase, public TooltipHolder {
public:
    QelPointCtrl();

    bool HandleEvent(Event* event) override;
    void Draw() override;
    bool ReadValue() override;
    bool WriteValue() override;
    // The point becomes (-1,-1).
    void Clear();

    Spinner* GetXSpinner() const { return xSpinner; }
    Spinner* GetYSpinner() const { return ySpinner; }
    const wxPoint& GetPoint() const { return point; }

private:
    void ShowPoint();
    void OnSpinnerChanged();
    bool OnXKey(Event* event);

    wxPoint point{0, 0};
    Spinner* xSpinner;
    Spinner* ySpinner;
};

// "x,y" as scanf's "%d,%d" reads it (blanks before each number, anything after the second
// number ignored); none when a number is missing or outside 32 bits.
std::optional<wxPoint> ParsePointText(const std::string& text);
