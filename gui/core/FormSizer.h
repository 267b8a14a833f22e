// FormSizer: label and control rows that flow from column to column, up to a column limit,
// when they do not fit the owner's height.
#pragma once

#include <vector>

#include "gui/core/Sizer.h"

class FormSizer : public Sizer {
public:
    struct Row {
        Component* label = nullptr;
        Component* control = nullptr;
        Sizer* sizer = nullptr;
    };

    ~FormSizer() override;
    void Layout() override;
    // A form has no minimum size: it keeps the unset one.
    void CalcMin() override {}
    bool HasVisibleItems() override { return true; }
    void DrawDebug() override;

    // Both lay the form out.
    void AddRow(Component* control, Component* label);
    void AddSizerRow(Sizer* nested, Component* label);
    void SetMargin(int32_t value) { margin = value; }
    void SetSpacing(int32_t value) { spacing = value; }

    std::vector<Row> rows;
    int32_t margin = 10;
    int32_t columnLimit = 1;
    int32_t spacing = 5;
};
