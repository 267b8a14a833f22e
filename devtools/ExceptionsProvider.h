// ExceptionsProvider: the rows of the process-wide Lua error records, by message.
#pragma once

#include "devtools/ToolkitCallbacks.h"
#include "gui/widgets/DataProvider.h"

class ExceptionsProvider final : public DataProvider {
public:
    uint64_t GetCount(bool) override;
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;

    IntCallbackList selectionCallbacks;
};
