/*
 * Shows the object count of a chosen table in a small label grid. The constructor creates the
 * labels and the link, and SetTable moves the link to the table and reads the count once from the
 * editor's game.
 */
#include "editor/properties/panels/PanelTable.h"

#include <string>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"

namespace {
constexpr int32_t kTableCellFlags = 2;
} // namespace

PanelTable::PanelTable() : Container("") {
    auto* grid = new GridSizer;
    SetSizer(grid);
    grid->AddCell(new Label("Objekte"), 0, 0, kTableCellFlags);
    grid->AddCell(count = new Label("0"), 0, 1, kTableCellFlags);
    grid->AddCell(new Label("Speicherbedarf (ca.)"), 1, 0, kTableCellFlags);
    grid->AddCell(memory = new Label("0 KB"), 1, 1, kTableCellFlags);
    link = new TQelLink;
}

// The link is held by a plain pointer outside the grid, so it is released here.
PanelTable::~PanelTable() {
    TQelLink::Delete(link);
}

void PanelTable::SetTable(int32_t tableId) {
    link->SetTable(tableId, nullptr);
    table = tableId;
    const TQuelvarineGame* game = GetEditorGame();
    // Without an editor game the label shows -1 too.
    count->SetText(std::to_string(game ? game->GetObjectCount(tableId) : -1));
}
