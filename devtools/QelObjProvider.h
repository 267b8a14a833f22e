// QelObjProvider: a list of project objects shown by name, one row marked with the play icon.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/DataProvider.h"

class QelObjProvider final : public DataProvider {
public:
    uint64_t GetCount(bool) override { return objects.size(); }
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void DrawItemDecoration(const TRectF& box, uint64_t row, ItemStyle& style, bool, bool) override;
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    int32_t highlighted = -1;
    std::vector<TQelObjRef> objects;
};

// Icons sit 20 pixels left of the row.
void DrawRowIcon(const TRectF& box, const std::string& name);
