/*
 * Translates between the text in the box and an object's name, string field or float field.
 * ReadValue and WriteValue make the same choice: a negative fieldId means the name, otherwise the
 * field's type decides, and an unsupported type is only logged. Edits come in through
 * textChangedCallbacks. After a write, the undo steps are folded where allowed and the link
 * notifications are flushed.
 */
#include "editor/controls/QelTextCtrl.h"

#include <charconv>

#include "data/model/DataTypeCode.h"
#include "editor/controls/UndoCoalescing.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "platform/MessageLog.h"
#include "script/commands/TCommand.h"

namespace {

void LogUnsupportedTextKind(int32_t kind) {
    if (LogLevelEnabled(LOG_ERROR))
        LogPrintf(LOG_ERROR, u"QelTextCtrl doesn't support type %d ('%s')", kind, FieldTypeName(kind));
}

// The leading decimal number of the text, as C reads it; 0 when it starts with none.
float LeadingFloat(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string::npos) return 0;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand:
    // " +1.5kg" gives 1.5.
    if (text[start] == '+') ++start;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
    // The number is left unset in this case, so the sign comes from the text: "-1e999" gives minus
    // infinity.
    if (error == std::errc::result_out_of_range) return text[start] == '-' ? -HUGE_VALF : HUGE_VALF;
    return error == std::errc() ? static_cast<float>(number) : 0.0f;
}

std::string TwoDecimals(float value) {
    // The largest float has 39 digits before the point; with a sign, the point and two decimals
    // that makes 43 characters, so the buffer is enough.
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 2).ptr;
    return std::string(buffer, end);
}

} // namespace

QelTextCtrl::QelTextCtrl() {
    textChangedCallbacks.push_back([this] { OnWidgetChanged(); });
}

int32_t QelTextCtrl::ValueKind() const {
    return GetObject().GetFieldType(fieldId);
}

bool QelTextCtrl::ReadValue() {
    const TQelObjRef object = GetObject();
    if (object.IsEmpty()) return true;
    reading = true;
    // A name or a number holds no line break: Return there types none.
    if (fieldId < 0 || ValueKind() == eDataFloat) SetSingleLine();
    if (fieldId < 0) {
        SetText(object.GetName().ToStdString());
    } else {
        const int32_t kind = ValueKind();
        if (kind == eDataString) {
            wxString value = object.GetString(fieldId);
            value.Replace(u"<br/>", u"\n", true);
            SetText(value.ToUtf8());
        } else if (kind == eDataFloat) {
            SetText(TwoDecimals(object.GetFloat(fieldId)));
        } else {
            LogUnsupportedTextKind(kind);
        }
    }
    reading = false;
    return true;
}

bool QelTextCtrl::WriteValue() {
    // Refused text returns before any command is made, so neither the field nor the undo history
    // changes.
    if (acceptsText && !acceptsText(GetText())) return false;
    const TQelObjRef object = GetObject();
    const int32_t kind = fieldId < 0 ? -1 : ValueKind();
    return RunWrite(
        [&](bool groupStart) {
            const wxString wide = Utf8ToWxString(GetText());
            if (fieldId < 0) {
                // The name is no field, so it is set by its own command instead of through the
                // link.
                ExecSetName(object, wide, TCommand::kNoMark, wxString());
            } else if (kind == eDataString) {
                wxString value = wide;
                value.Replace(u"\n", u"<br/>", true);
                link->SetValueString(value, groupStart, wxString());
            } else if (kind == eDataFloat) {
                // Each edit writes, so half-typed text is stored too: a lone "-" gives 0 until a
                // digit follows.
                link->SetValueFloat(LeadingFloat(GetText()), groupStart, wxString());
            } else {
                LogUnsupportedTextKind(kind);
            }
        },
        [&](TCommand* pushed) {
            // Names, and writes with a change callback, are not folded here.
            if (fieldId >= 0 && !changeCallback) CoalesceSetValues(pushed);
            // Delivered inside the write, so the box drops the echo of its own edit.
            FlushLinkNotifications();
        });
}
