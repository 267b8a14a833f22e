/*
 * Edits a point field through two spinners, with a clear button and copy and paste as "x,y" text.
 * The member point is the value of record: user edits go from the spinners into it and then to the
 * object when WriteOnChange is set, while ReadValue goes the other way. The reading flag separates
 * the two directions, so showing a value is not taken for an edit.
 */
#include "editor/controls/QelPointCtrl.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "editor/controls/ControlIcons.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Spinner.h"
#include "platform/TClipboard.h"

namespace {

// Limits both spinners in either direction. ParsePointText does not apply it and accepts the full
// 32-bit range.
constexpr int32_t kPointBound = 65535;

// One "%d" at the position: blanks, an optional sign, digits; false outside 32 bits.
bool ScanPointNumber(const std::string& text, size_t& position, int32_t& out) {
    // The cast matters: isspace is undefined for negative char values, which non-ASCII bytes can
    // be.
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    // from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
    if (position < text.size() && text[position] == '+') ++position;
    // Parsed in 64 bits so that a number such as 3000000000 is read whole and then refused by the
    // range test.
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data() + position, text.data() + text.size(), number);
    if (error != std::errc() || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        return false;
    position = size_t(end - text.data());
    out = static_cast<int32_t>(number);
    return true;
}

} // namespace

// "12, -7" gives (12, -7): the first scan stops at the comma and the second skips the blank. A
// blank before the comma is refused, while text after the second number is ignored.
std::optional<wxPoint> ParsePointText(const std::string& text) {
    size_t position = 0;
    wxPoint point;
    if (!ScanPointNumber(text, position, point.x)) return std::nullopt;
    if (position >= text.size() || text[position] != ',') return std::nullopt;
    ++position;
    if (!ScanPointNumber(text, position, point.y)) return std::nullopt;
    return point;
}

QelPointCtrl::QelPointCtrl()
    : QelPanelCtrlBase("qelpointctrl"), xSpinner(new Spinner(-kPointBound, kPointBound, 0)),
      ySpinner(new Spinner(-kPointBound, kPointBound, 0)) {
    auto* row = new AlignSizer;
    SetSizer(row);
    row->Add(new Label("X"), 0);
    row->Add(xSpinner, 1);
    row->Add(new Label("Y"), 2);
    row->Add(ySpinner, 3);
    auto* clear = new Bitmap(ControlIconPath("toolbar/clear"), "");
    row->Add(clear, 4);
    clear->clickCallbacks.push_back([this] { Clear(); });
    xSpinner->valueCallbacks.push_back([this](int32_t) { OnSpinnerChanged(); });
    ySpinner->valueCallbacks.push_back([this](int32_t) { OnSpinnerChanged(); });
    xSpinner->Bind(kEventKeyDown, [this](Event* event) { return OnXKey(event); });
}

bool QelPointCtrl::HandleEvent(Event* event) {
    TrackEvent(event);
    if (event->type == kEventQelLink) OnLinkEvent(*static_cast<QelLinkEvent*>(event));
    return Container::HandleEvent(event);
}

void QelPointCtrl::Draw() {
    UpdateTooltip();
    SetEnabled(QelControl::enabled);
    Container::Draw();
}

void QelPointCtrl::ShowPoint() {
    // Without the flag, a callback raised after the first SetValue would pair the new x with the
    // old y and could write that mix.
    reading = true;
    xSpinner->SetValue(point.x);
    ySpinner->SetValue(point.y);
    reading = false;
}

void QelPointCtrl::Clear() {
    // (-1, -1) stands for a cleared point. WriteValue sends point rather than the spinner
    // contents, so it can run before ShowPoint.
    point = wxPoint(-1, -1);
    if (flags & WriteOnChange) WriteValue();
    ShowPoint();
}

void QelPointCtrl::OnSpinnerChanged() {
    if (reading) return;
    const wxPoint entered(xSpinner->GetValue(), ySpinner->GetValue());
    // An unchanged pair is dropped, which avoids a needless write.
    if (entered == point) return;
    point = entered;
    if (flags & WriteOnChange) WriteValue();
}

bool QelPointCtrl::OnXKey(Event* event) {
    if (!event->control) return false;
    // Letter keys are counted from A: 2 further is C for copy, 21 further is V for paste.
    if (event->key == kKeyA + 2) {
        TClipboard::Get().SetText(wxString::Format(u"%d,%d", xSpinner->GetValue(), ySpinner->GetValue()));
        return true;
    }
    if (event->key != kKeyA + 21) return false;
    wxString text;
    TClipboard::Get().GetText(text);
    const std::optional<wxPoint> pasted = ParsePointText(text.ToUtf8());
    // Text that is not a point leaves both spinners alone and the key unhandled.
    if (!pasted) return false;
    xSpinner->SetValue(pasted->x);
    xSpinner->SetText(std::to_string(pasted->x));
    ySpinner->SetValue(pasted->y);
    ySpinner->SetText(std::to_string(pasted->y));
    // Both spinners are filled by now, so OnSpinnerChanged reads the complete pair. It ignores the
    // 0 passed here, and running the X list alone is enough because it reads both spinners.
    for (const auto& callback : xSpinner->valueCallbacks)
        callback(0);
    return true;
}

bool QelPointCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    // Without an object the last point stays on display.
    if (object.IsEmpty()) return true;
    point = object.GetPoint(fieldId);
    ShowPoint();
    return true;
}

bool QelPointCtrl::WriteValue() {
    return RunWrite([&](bool groupStart) { link->SetValuePoint(point, groupStart, wxString()); });
}
