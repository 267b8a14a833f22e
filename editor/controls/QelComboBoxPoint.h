// QelComboBoxPoint: a combo box whose entries stand for points (a screen size, for example);
// a fallback entry stands for any other value: it is shown when no entry has the field's
// point, and choosing it writes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/controls/QelFieldWidget.h"
#include "gui/editorwidgets/ComboBox.h"
#include "platform/wxPoint.h"

struct PointEntry {
    int32_t index = -1;
    wxPoint point;
    bool fallback = false;
};

class QelComboBoxPoint : public QelFieldWidget<ComboBox> {
public:
    QelComboBoxPoint();

    void AddPoint(const PointEntry& entry) { points.push_back(entry); }
    bool ReadValue() override;
    bool WriteValue() override;

private:
    std::vector<PointEntry> points;
};
