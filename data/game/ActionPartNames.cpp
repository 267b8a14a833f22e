// ActionPartNames: the command-name table and the action-part display name.
#include "data/game/ActionPartNames.h"

#include <vector>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"

namespace {

// Builds an action part's display name from a table filled by registration, where a name's
// position is its command number. The table is a function-local static, so it exists before the
// first registration, even during start-up.
std::vector<wxString>& CommandNames() {
    static std::vector<wxString> names;
    return names;
}

void AppendQuoted(wxString& text, const wxString& part) {
    text.Append(u" '").Append(part).Append(u"'");
}

void AppendLinkName(wxString& text, TQuelvarineObject* actionPart, int32_t fieldId) {
    // An unset link adds nothing, not even empty quotes.
    if (TQuelvarineObject* linked = actionPart->GetLink(fieldId))
        AppendQuoted(text, linked->GetName().ToWxString());
}

} // namespace

void RegisterActionPartCommandName(bool keep, const wxString& name) {
    if (!keep) CommandNames().clear();
    CommandNames().push_back(name);
}

wxString GetActionPartName(TQuelvarineObject* actionPart) {
    const std::vector<wxString>& names = CommandNames();
    const int32_t command = actionPart->GetInt(XmlId::ActionPartCommand);
    // Negative or unregistered command numbers give an empty name instead of reading outside the
    // table.
    wxString text = command >= 0 && static_cast<size_t>(command) < names.size() ? names[command] : wxString();
    AppendLinkName(text, actionPart, XmlId::ActionPartLink);
    AppendLinkName(text, actionPart, XmlId::ActionPartAltLink);
    const wxString path = actionPart->GetPath(XmlId::ActionPartPath);
    if (!path.empty()) {
        // Either slash style separates: "a\b/c.png" yields 'c.png', and a path without a separator
        // is shown whole.
        const size_t separator = path.find_last_of(u"\\/");
        AppendQuoted(text, separator == wxString::npos ? path : wxString(path.substr(separator + 1)));
    }
    return text;
}
