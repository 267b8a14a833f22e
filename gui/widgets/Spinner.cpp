/*
 * Keeps one integer and the text that shows it in step. Typing reaches ParseNumber through the
 * text-changed callback, while clicks, drags, wheel and keys go through SetClamped; both paths
 * clamp the value and run valueCallbacks. The integer counts units of 10^-decimals: UpdateText
 * divides by Power() to show it and ReadText multiplies to read it back. The edited flag records
 * whether the text is newer than the value, and so whether Enter or losing the focus has something
 * to commit.
 */
#include "gui/widgets/Spinner.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gui/core/KeyCodes.h"
#include "gui/skin/UiScale.h"

namespace {
// Width of the step area at the right edge, logical pixels.
constexpr float kStepAreaWidth = 30;

bool SpinnerIsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Leading blanks, an optional sign and digits, as "%d" reads them; the rest is ignored.
std::optional<double> ReadInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && SpinnerIsBlank(text[i]))
        ++i;
    double sign = 1;
    // A sign without digits after it still ends as no number, so a lone "-" being typed leaves the
    // value alone.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    // A double takes digit runs longer than an int could hold; ReadText clamps the result
    // afterwards.
    double number = 0;
    const size_t first = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10 + (text[i] - '0');
    if (i == first) return std::nullopt;
    return sign * number;
}

// A number as "%g" reads it, without the locale.
std::optional<double> ReadDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && SpinnerIsBlank(text[i]))
        ++i;
    // std::from_chars takes a minus but no plus, so a plus is skipped here. It stays before a
    // minus, which makes "+-5" fail to read.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-') ++i;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: the sign decides which bound the value lands on.
        return text[i] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    // from_chars also accepts "nan", which would pass through the clamp unchanged and has no
    // integer to convert to.
    if (error != std::errc() || std::isnan(number)) return std::nullopt;
    return number;
}
} // namespace

Spinner::Spinner() {
    SetSingleLine();
    SetText("0");
    textChangedCallbacks.push_back([this] { ParseNumber(); });
    minSize.first = preferredSize.first = 100;
}

// The bounds may come in either order: (100, 0, 50) gives minimum 0 and maximum 100. The initial
// value is not clamped to them.
Spinner::Spinner(int32_t a, int32_t b, int32_t initial)
    : maximum(std::max(a, b)), minimum(std::min(a, b)), value(initial) {
    SetSingleLine();
    SetText(std::to_string(value));
    textChangedCallbacks.push_back([this] { ParseNumber(); });
    SetWidth(80);
    minSize.first = preferredSize.first = 100;
}

// Kept as a double: many decimals would overflow an int.
double Spinner::Power() const {
    return std::trunc(std::pow(10.0, double(decimals)));
}

// Runs no callbacks. While the field has the focus the new value is stored but the old text stays,
// and if that text was edited, committing it replaces this value.
void Spinner::SetValue(int32_t newValue) {
    value = newValue;
    UpdateText(false);
}

void Spinner::SetRange(int32_t newMinimum, int32_t newMaximum) {
    minimum = newMinimum;
    maximum = newMaximum;
}

void Spinner::SetDecimals(int32_t newDecimals) {
    decimals = newDecimals;
    UpdateText(false);
}

void Spinner::UpdateText(bool force) {
    // Rewriting the text here would disturb what the user is typing; edited stays set as well, so
    // that typing can still be committed.
    if (HasFocus() && !force) return;
    edited = false;
    if (decimals <= 0) {
        SetText(std::to_string(value));
        return;
    }
    // At most six significant digits are shown: with two decimals 150 reads "1.5", and 1234567
    // reads "12345.7". Text that nobody edited must therefore not be read back into the value.
    // to_chars writes no terminating zero, so the string is built from its end pointer.
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, double(value) / Power(), std::chars_format::general, 6)
            .ptr;
    SetText(std::string(digits, end));
}

std::optional<int32_t> Spinner::ReadText(bool refuseTrailingPoint) const {
    std::optional<double> number;
    if (decimals <= 0) {
        number = ReadInteger(text);
    } else {
        // While typing, "1." is a number not yet finished and is refused; on commit it is accepted
        // and reads as 1.
        if (refuseTrailingPoint && !text.empty() && text.back() == '.') return std::nullopt;
        number = ReadDecimal(text);
        if (number) *number = std::trunc(*number * Power());
    }
    // The minimum is applied last, so it wins if SetRange was given a minimum above the maximum.
    if (!number) return std::nullopt;
    // Clamped while still a double, so that input beyond the integer range converts safely.
    return int32_t(std::max(std::min(*number, double(maximum)), double(minimum)));
}

void Spinner::ParseNumber() {
    edited = true;
    const std::optional<int32_t> number = ReadText(true);
    if (!number) return;
    // Only the value is clamped, not the text: typing 500 with a maximum of 100 stores 100 and
    // leaves "500" in the field until it is committed.
    value = *number;
    RunValueCallbacks();
}

void Spinner::RunValueCallbacks() {
    for (auto& callback : valueCallbacks)
        callback(value);
}

// Takes a double so that a step past the integer limits is clamped instead of overflowing. The
// text update is forced because the field may have the focus while it is stepped. Callbacks run
// even if the value was already at its bound.
void Spinner::SetClamped(double number) {
    value = int32_t(std::max(std::min(number, double(maximum)), double(minimum)));
    UpdateText(true);
    RunValueCallbacks();
}

// One step is one unit of the last decimal: with two decimals 150 becomes 151, shown as "1.51".
void Spinner::Step(int32_t delta) {
    SetClamped(double(value) + delta);
}

bool Spinner::HandleEvent(Event* event) {
    if (!IsEnabled()) return TextBox::HandleEvent(event);
    const bool inStepArea = float(event->x) > rect.width - kStepAreaWidth * GetUiScale();
    if (event->type == kEventMouseMove && !dragging) SetCursor(inStepArea ? 12 : 2);
    if ((event->type == kEventLeftUp && dragging) || event->type == kEventDoubleClick) {
        // A press released without a move in between is a click: the top of the field steps up,
        // the rest steps down. After a drag the value has already been changed, so no step is
        // added.
        if (!moved) Step(event->y <= 15 ? 1 : -1);
        dragging = false;
        ReleaseMouse();
        return true;
    }
    if (event->type == kEventMouseMove && HasMouseCapture() && dragging) {
        moved = true;
        // Measured from the previous move, not from the press, since pressY is updated each time:
        // going from y 10 to y 7 adds 3. A drag that ran past a bound therefore takes effect again
        // as soon as it turns back.
        const float offset = pressY - float(event->y);
        pressX = float(event->x);
        pressY = float(event->y);
        SetClamped(std::trunc(double(offset) + value));
        return true;
    }
    if (event->type == kEventLeftDown && inStepArea) {
        moved = false;
        dragging = true;
        pressX = float(event->x);
        pressY = float(event->y);
        CaptureMouse();
        return true;
    }
    if ((event->type == kEventWheelUp && IsHovered()) || (event->type == kEventKeyDown && event->key == 73)) {
        Step(1);
        return true;
    }
    if ((event->type == kEventWheelDown && IsHovered()) ||
        (event->type == kEventKeyDown && event->key == 74)) {
        Step(-1);
        return true;
    }
    // Enter commits the number as leaving the field does, and the field keeps the focus.
    const bool enter =
        event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyPadEnter);
    // Text that does not read is left as typed and the value stays. A successful commit clears
    // edited through UpdateText, so leaving the field after Enter does not commit twice. TextBox
    // still gets the event in either case.
    if ((event->type == kEventFocusLost || enter) && edited) {
        if (const std::optional<int32_t> number = ReadText(false)) {
            value = *number;
            // Forced: the parent may still count the spinner as focused while it tells it.
            UpdateText(true);
            RunValueCallbacks();
        }
    }
    return TextBox::HandleEvent(event);
}

void Spinner::Draw() {
    // The text box goes first so that the step glyphs lie on top of it.
    TextBox::Draw();
    const GuiDrawOrigin origin = DrawOrigin();
    DrawGlyphFace(TRectF{origin.x, origin.y, rect.width, rect.height}, 0);
}
