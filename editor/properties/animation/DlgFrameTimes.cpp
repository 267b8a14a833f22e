// The frame-times table as a dialog over a grid.
#include "editor/properties/animation/DlgFrameTimes.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/editorwidgets/Grid.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ScrollPane.h"

namespace {
// kColumnCount must stay last: it sizes the two arrays below and ends the column loop. A new
// column goes before it and needs a width and a header at the same position.
enum Column { kFrame, kPause, kPath, kX, kY, kColumnCount };
constexpr int32_t kWidths[kColumnCount] = {40, 40, 250, 20, 20};
const char* const kHeaders[kColumnCount] = {"Frame", "Pause", "Path", "X", "Y"};
} // namespace

DlgFrameTimes::DlgFrameTimes(const TQelObjRef& animation)
    : Dialog(GetLanguageText("AnimationTimeTip")), table(animation), grid(new Grid) {
    // The table's rows are read once to fill the grid. From then on the edits live in the grid's
    // cells alone until Apply collects them.
    const std::vector<FrameTimeRow>& rows = table.GetRows();
    grid->SetSize(int32_t(rows.size()), kColumnCount);
    for (int32_t column = 0; column < kColumnCount; ++column) {
        grid->SetColumnHeader(column, kHeaders[column]);
        // Widths are given for scale 1 and cut to whole units: the path column's 250 becomes 375
        // at scale 1.5.
        grid->SetColumnWidth(column, int32_t(float(kWidths[column]) * GetUiScale()));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t row = int32_t(i);
        // The frame number is the one cell set without editing, since a row belongs to its picture
        // by position and this text is not read back.
        grid->SetCellText(row, kFrame, std::to_string(i));
        grid->SetCellEditableText(row, kPause, rows[i].pause.ToUtf8());
        grid->SetCellEditableText(row, kPath, rows[i].path.ToUtf8());
        grid->SetCellEditableText(row, kX, rows[i].x.ToUtf8());
        grid->SetCellEditableText(row, kY, rows[i].y.ToUtf8());
    }
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    column->Add(new ScrollPane(grid), -1);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    auto* cancel = new Button(GetLanguageText("Cancel"));
    buttons->Add(ok, 0);
    buttons->Add(cancel, 1);
    ok->clickCallbacks.push_back([this] { Apply(); });
    cancel->clickCallbacks.push_back([this] { Close(0); });
}

// Rows are returned in grid order, so index i is still picture i. This relies on nothing
// reordering the grid.
std::vector<FrameTimeRow> DlgFrameTimes::GetEditedRows() const {
    std::vector<FrameTimeRow> rows;
    for (int32_t row = 0; row < grid->GetRowCount(); ++row)
        rows.push_back({Utf8ToWxString(grid->GetCellText(row, kPause)), Utf8ToWxString(grid->GetCellText(row, kPath)),
                        Utf8ToWxString(grid->GetCellText(row, kX)), Utf8ToWxString(grid->GetCellText(row, kY))});
    return rows;
}

bool DlgFrameTimes::Apply() {
    // The result is kept in a local so that nothing of the dialog is needed after Close. A refused
    // write closes with 0, the same result as Cancel.
    const bool written = table.Apply(GetEditedRows());
    Close(written ? 1 : 0);
    return written;
}
