// The stored docking layouts of the workspaces.
#include "editor/app/WorkspaceLayouts.h"

#include <vector>

#include "editor/objects/EditorSettings.h"
#include "platform/TIniFile.h"

namespace {

constexpr const char16_t* kLayoutsKey = u"MainWindow/Workspaces";

// Escapes character by character, so an escape already present in the layout survives: "a~%7E"
// becomes "a%7E%257E".
std::string EscapeLayout(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '~')
            out += "%7E";
        else if (c == '%')
            out += "%25";
        else
            out += c;
    }
    return out;
}

// One pass from left to right, never looking again at its own output: "%257E" gives "%7E", not
// "~". Any other "%" is kept as it stands.
std::string UnescapeLayout(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && text.compare(i, 3, "%7E") == 0) {
            out += '~';
            // Two here and one from the loop skip the three characters of the escape.
            i += 2;
        } else if (text[i] == '%' && text.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every character adds its distance from '0' to ten times the value so far. The sum wraps
// around the 32 bits of an id, as the ids' own arithmetic does, so a long text gives some id.
int32_t ParseLayoutId(const std::string& text) {
    // For "-12" the digits give 1 * 10 + 2 = 12, which is then negated. Unsigned arithmetic keeps
    // the wrap defined.
    const bool negative = !text.empty() && text[0] == '-';
    uint32_t value = 0;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    return int32_t(negative ? 0u - value : value);
}

} // namespace

WorkspaceLayoutMap& WorkspaceLayouts() {
    static WorkspaceLayoutMap layouts;
    return layouts;
}

// The map yields ascending ids: {0: "a~b", 4: "c"} becomes "0~a%7Eb~4~c".
wxString FormatWorkspaceLayouts(const WorkspaceLayoutMap& layouts) {
    std::string text;
    for (const auto& [id, layout] : layouts) {
        if (!text.empty()) text += '~';
        text += std::to_string(id) + "~" + EscapeLayout(layout);
    }
    return Utf8ToWxString(text);
}

// Splits first and unescapes afterwards; the other order would take a "~" within a layout for a
// separator.
WorkspaceLayoutMap ParseWorkspaceLayouts(const wxString& text) {
    WorkspaceLayoutMap layouts;
    const std::string utf8 = text.ToUtf8();
    if (utf8.empty()) return layouts;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = utf8.find('~', start);
        parts.push_back(utf8.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Takes the parts in pairs. If an id occurs twice, the later layout wins.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        layouts[ParseLayoutId(parts[i])] = UnescapeLayout(parts[i + 1]);
    return layouts;
}

void ReadWorkspaceLayouts(const TIniFile& settings) {
    wxString text;
    settings.Read(kLayoutsKey, text);
    WorkspaceLayouts() = ParseWorkspaceLayouts(text);
}

void SaveWorkspaceLayouts() {
    TIniFile* settings = GetEditorSettings();
    // Without settings the layouts live on in memory only.
    if (!settings) return;
    settings->Write(kLayoutsKey, FormatWorkspaceLayouts(WorkspaceLayouts()));
    settings->Save();
}
