// DlgFrameTimes: the frame-times table of the frame editor - one row per picture of the
// animation with its number, pause, path and offset, edited in place. It does not block the
// editor: OK writes the edited rows into the animation it was opened for (one undo step), and
// refuses when that animation's frames were added or removed in the meantime.
#pragma once

#include <functional>
#include <vector>

#include "editor/properties/animation/FrameTimesTable.h"
#include "gui/widgets/Dialog.h"

class Grid;

class DlgFrameTimes : public Dialog {
public:
    explicit DlgFrameTimes(const TQelObjRef& animation);

    Grid* GetGrid() const { return grid; }
    // The grid's rows as the table reads them.
    std::vector<FrameTimeRow> GetEditedRows() const;
    // OK: true when written (the dialog closes either way).
    bool Apply();

private:
    FrameTimesTable table;
    Grid* grid;
};
