// PanelTable: the data explorer's panel of one table: its number of objects when it was
// chosen (-1 for an unknown table), and a memory label that keeps its first text.
#pragma once

#include <cstdint>

#include "gui/core/Container.h"

class Label;
class TQelLink;

class PanelTable : public Container {
public:
    PanelTable();
    ~PanelTable() override;

    void SetTable(int32_t tableId);

    int32_t GetTable() const { return table; }
    Label* GetCountLabel() const { return count; }
    Label* GetMemoryLabel() const { return memory; }

private:
    int32_t table = -1;
    Label* count;
    Label* memory;
    TQelLink* link;
};
