// AlignSizer: a row (vertical 0) or a column (vertical 1). Items are placed by ascending
// group and order; items whose preferred length is below the even share keep it, the others
// share what is left equally and fill the whole cross extent.
#pragma once

#include <vector>

#include "gui/core/Sizer.h"

class AlignSizer : public Sizer {
public:
    struct Item {
        Component* component = nullptr;
        Sizer* sizer = nullptr;
        int32_t order = 0;
        int32_t group = 0;
    };

    ~AlignSizer() override;
    void Layout() override;
    void CalcMin() override;
    bool HasVisibleItems() override;
    void DrawDebug() override;
    Component* NextComponent(Component* component) override;

    // Order -1 stands for the current number of items.
    void Add(Component* component, int32_t order = -1, int32_t group = 0);
    void AddSizer(Sizer* nested, int32_t order = -1, int32_t group = 0);
    // Deletes the nested sizers; the components stay children of the owner.
    void Clear();

    std::vector<Item> items;
    int32_t vertical = 0;
};
