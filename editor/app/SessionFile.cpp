// The session file of expanded tree nodes.
#include "editor/app/SessionFile.h"

#include <fstream>
#include <sstream>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

wxString SessionPath(const wxString& projectPath) {
    return ToNativePath(projectPath) + u".session";
}

// The next ';'-ended decimal number at the cursor; false when none follows.
bool NextSessionNumber(const std::string& text, size_t& cursor, int32_t& value) {
    // Works on a copy of the cursor, so a failed read leaves the caller's position at the text
    // that did not parse.
    size_t i = cursor;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    const size_t digits = i;
    int64_t number = 0;
    // The bound stops a long digit run before it can overflow 64 bits; the digits left over then
    // fail the ';' check.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < (int64_t(1) << 32))
        number = number * 10 + (text[i++] - '0');
    if (i == digits || i >= text.size() || text[i] != ';') return false;
    value = int32_t(negative ? -number : number);
    cursor = i + 1;
    return true;
}

} // namespace

ExpandedNodeTable& ExpandedNodes() {
    return ExpandedObjectTable();
}

std::string SessionText(const ExpandedNodeTable& table) {
    std::string text;
    for (const auto& [tableId, ids] : table) {
        // The count goes first because ids and table ids look alike: it alone tells where the next
        // record starts.
        text += std::to_string(tableId) + ";" + std::to_string(ids.size()) + ";";
        for (int32_t id : ids)
            text += std::to_string(id) + ";";
    }
    return text;
}

bool ParseSessionText(const std::string& text, ExpandedNodeTable& table) {
    size_t cursor = 0;
    int32_t tableId = 0, count = 0;
    while (NextSessionNumber(text, cursor, tableId) && NextSessionNumber(text, cursor, count)) {
        // Creates the entry even for a count of 0, so "30;0;" comes back as an empty set; a
        // repeated table id adds to the same set.
        std::set<int32_t>& ids = table[tableId];
        int32_t id = 0;
        for (int32_t i = 0; i < count && NextSessionNumber(text, cursor, id); ++i)
            ids.insert(id);
    }
    const size_t end = text.find_last_not_of("\r\n");
    // For "4;1;17;" the last ';' is at 6 and the cursor ends at 7, so all was read; with an "x"
    // appended both are 7 and the result is false.
    return end == std::string::npos || cursor > end;
}

bool WriteSessionFile(const wxString& projectPath, const ExpandedNodeTable& table) {
    const std::string text = SessionText(table);
    const wxString path = SessionPath(projectPath);
    // An existing file is overwritten even by an empty table, or its old nodes would be expanded
    // again at the next read.
    if (text.empty() && !FileExists(path)) return true;
    std::ofstream file(ToOsPath(path), std::ios::binary | std::ios::trunc);
    file << text << "\r\n";
    // Flushing first brings buffered write errors into the result; a failed open also ends up
    // false here.
    return bool(file.flush());
}

void ReadSessionFile(const wxString& projectPath, ExpandedNodeTable& table) {
    table.clear();
    std::ifstream file(ToOsPath(SessionPath(projectPath)), std::ios::binary);
    if (!file) return;
    std::ostringstream text;
    text << file.rdbuf();
    if (!ParseSessionText(text.str(), table))
        QEL_LOG(LOG_WARNING, u"The session file %s is damaged; the rest of it is ignored",
                ToShownPath(SessionPath(projectPath)));
}
