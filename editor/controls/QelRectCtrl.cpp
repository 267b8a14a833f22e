/*
 * Keeps a rectangle, six number boxes and the bound field in step. An edit in a box reaches
 * OnSizeChanged or OnEdgeChanged, which recomputes the dependent boxes, rebuilds rect from the
 * boxes and writes it if WriteOnChange is set. ReadValue goes the other way, from the field to
 * rect and through ShowRect to the boxes. While code fills the boxes the reading flag is up, and
 * both handlers return at once.
 */
#include "editor/controls/QelRectCtrl.h"

#include "editor/controls/ControlIcons.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"

namespace {

constexpr int32_t kEdgeBound = 32767;
// Two edges within 32767 of zero span at most 32767 + 32767 + 1 = 65535, so sizes need about twice
// the range of edges.
constexpr int32_t kSizeBound = 65535;
constexpr int32_t kRectCellFlags = 2;

} // namespace

QelRectCtrl::QelRectCtrl(bool compact)
    : QelPanelCtrlBase("qelrectctrl"), leftSpinner(new Spinner(-kEdgeBound, kEdgeBound, 0)),
      widthSpinner(new Spinner(-kSizeBound, kSizeBound, 0)),
      rightSpinner(new Spinner(-kEdgeBound, kEdgeBound, 0)),
      topSpinner(new Spinner(-kEdgeBound, kEdgeBound, 0)),
      heightSpinner(new Spinner(-kSizeBound, kSizeBound, 0)),
      bottomSpinner(new Spinner(-kEdgeBound, kEdgeBound, 0)) {
    auto* grid = new GridSizer;
    SetSizer(grid);
    const auto label = [&](const char* key, int32_t row, int32_t column) {
        grid->AddCell(new Label(GetLanguageText(key)), row, column, kRectCellFlags);
    };
    // Cells (row, column) of the full form; the compact form is one row.
    label("Left", 0, 0);
    grid->AddCell(leftSpinner, 0, 1, kRectCellFlags);
    label("Width", 0, 2);
    grid->AddCell(widthSpinner, 0, 3, kRectCellFlags);
    if (!compact) label("Right", 0, 4);
    grid->AddCell(rightSpinner, 0, 5, kRectCellFlags);
    label("Top", compact ? 0 : 1, compact ? 6 : 0);
    grid->AddCell(topSpinner, compact ? 0 : 1, compact ? 7 : 1, kRectCellFlags);
    label("Height", compact ? 0 : 1, compact ? 8 : 2);
    grid->AddCell(heightSpinner, compact ? 0 : 1, compact ? 9 : 3, kRectCellFlags);
    if (!compact) label("Bottom", 1, 4);
    auto* tail = new AlignSizer;
    grid->AddSizer(tail, compact ? 0 : 1, compact ? 11 : 5, kRectCellFlags);
    tail->Add(bottomSpinner);
    auto* clear = new Bitmap(ControlIconPath("toolbar/clear"), "");
    clear->SetTooltip(GetLanguageText("ClearRect"));
    tail->Add(clear);
    // The far edges are only hidden, not left out, because RectFromBoxes reads them in both forms.
    if (compact) {
        rightSpinner->Hide();
        bottomSpinner->Hide();
    }
    clear->clickCallbacks.push_back([this] { Clear(); });
    // Left and top are grouped with the sizes: moving one keeps the width or height and shifts the
    // opposite edge.
    for (Spinner* size : {leftSpinner, topSpinner, widthSpinner, heightSpinner})
        size->valueCallbacks.push_back([this](int32_t) { OnSizeChanged(); });
    for (Spinner* edge : {rightSpinner, bottomSpinner})
        edge->valueCallbacks.push_back([this](int32_t) { OnEdgeChanged(); });
    Fit();
}

bool QelRectCtrl::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) OnLinkEvent(*static_cast<QelLinkEvent*>(event));
    return Container::HandleEvent(event);
}

void QelRectCtrl::Draw() {
    SetEnabled(QelControl::enabled);
    Container::Draw();
}

void QelRectCtrl::OnSizeChanged() {
    if (reading) return;
    reading = true;
    // Edges are inclusive: left 10 and width 5 give right 14.
    rightSpinner->SetValue(leftSpinner->GetValue() + widthSpinner->GetValue() - 1);
    bottomSpinner->SetValue(topSpinner->GetValue() + heightSpinner->GetValue() - 1);
    reading = false;
    RectFromBoxes();
    if (flags & WriteOnChange) WriteValue();
}

void QelRectCtrl::OnEdgeChanged() {
    if (reading) return;
    reading = true;
    // The inverse of the sum in OnSizeChanged: left 10 and right 14 give width 5, and right 9
    // gives width 0.
    widthSpinner->SetValue(rightSpinner->GetValue() - leftSpinner->GetValue() + 1);
    heightSpinner->SetValue(bottomSpinner->GetValue() - topSpinner->GetValue() + 1);
    reading = false;
    RectFromBoxes();
    if (flags & WriteOnChange) WriteValue();
}

// The width and height boxes are not read here, so callers must bring the right and bottom boxes
// up to date first.
void QelRectCtrl::RectFromBoxes() {
    rect.x = leftSpinner->GetValue();
    rect.y = topSpinner->GetValue();
    rect.SetRight(rightSpinner->GetValue());
    rect.SetBottom(bottomSpinner->GetValue());
}

void QelRectCtrl::ShowRect() {
    // A handler running between these calls would rebuild rect from a mix of old and new boxes.
    reading = true;
    leftSpinner->SetValue(rect.x);
    topSpinner->SetValue(rect.y);
    widthSpinner->SetValue(rect.width);
    heightSpinner->SetValue(rect.height);
    rightSpinner->SetValue(rect.GetRight());
    bottomSpinner->SetValue(rect.GetBottom());
    reading = false;
}

void QelRectCtrl::Clear() {
    rect = TRect(-1, -1, 0, 0);
    // WriteValue sends rect, not the boxes, so it can run before they are refreshed.
    if (flags & WriteOnChange) WriteValue();
    ShowRect();
}

bool QelRectCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    rect = object.GetRect(fieldId);
    ShowRect();
    return true;
}

bool QelRectCtrl::WriteValue() {
    return RunWrite([&](bool groupStart) { link->SetValueRect(rect, groupStart, wxString()); });
}
