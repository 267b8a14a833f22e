// QelRectCtrl: a rectangle field as left, width, right, top, height and bottom boxes (the
// compact form hides right and bottom) and a clear icon. Right and bottom are derived edges
// the user may edit instead of the size; every change by the user writes one setValue.
#pragma once

#include "editor/controls/QelPanelCtrlBase.h"
#include "platform/TRect.h"

class Spinner;

class QelRectCtrl : public QelPanelCtrlBase {
public:
    explicit QelRectCtrl(bool compact);

    bool HandleEvent(Event* event) override;
    void Draw() override;
    bool ReadValue() override;
    bool WriteValue() override;
    // The rectangle becomes x -1, y -1, width 0, height 0.
    void Clear();

    const TRect& GetRect() const { return rect; }
    Spinner* leftSpinner;
    Spinner* widthSpinner;
    Spinner* rightSpinner;
    Spinner* topSpinner;
    Spinner* heightSpinner;
    Spinner* bottomSpinner;

private:
    void OnSizeChanged();
    void OnEdgeChanged();
    void RectFromBoxes();
    void ShowRect();

    TRect rect{0, 0, 0, 0};
};
