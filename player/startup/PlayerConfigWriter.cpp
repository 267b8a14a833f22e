// Writing config.ini: the file a player may have edited by hand keeps its comments, order and
// the keys this build does not know.
#include "player/startup/PlayerConfig.h"

#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

// Merges the entries in memory into the text of the existing file and replaces the file in one go.
// Write reads the old text whole, walks it line by line, puts current values into lines whose key
// it finds and copies the others. Entries that met no line are appended through Line, and nothing
// reaches the disk before the full text is built.
wxString Line(const wxString& key, const wxString& value) {
    const bool quoted = value.find(u' ') != wxString::npos || value.find(u'\t') != wxString::npos;
    return key + u" = " + (quoted ? u"\"" + value + u"\"" : value);
}

bool ReadOld(const wxString& path, std::string& text) {
    wxFile file;
    if (!file.Open(path, u"rb")) return false;
    const int64_t length = file.Length();
    if (length < 0 || length > (1 << 20)) return false;
    text.resize(static_cast<size_t>(length));
    return file.Read(text.data(), static_cast<uint32_t>(length)) == static_cast<uint32_t>(length);
}

} // namespace

bool PlayerConfig::Write(const wxString& path) const {
    std::string old;
    const bool existed = FileExists(path);
    // An existing file that cannot be read stops the write, since replacing it would lose its
    // comments and unknown keys.
    if (existed && !ReadOld(path, old)) {
        QEL_LOG(LOG_ERROR, u"configWrite: cannot read %s", ToShownPath(path));
        return false;
    }
    // One CR LF anywhere gives every line that ending; a new file gets LF.
    const std::string newline = old.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<bool> written(entries.size(), false);
    std::string text;
    size_t start = old.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    text.append(old, 0, start);
    while (start < old.size()) {
        size_t end = old.find('\n', start);
        if (end == std::string::npos) end = old.size();
        std::string raw = old.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        wxString line = Utf8ToWxString(raw);
        line.Trim();
        // Blank lines and comments count as having no '=', so they are copied, even a comment such
        // as # KEY = value.
        const size_t equals = line.empty() || line.front() == u'#' ? wxString::npos : line.find(u'=');
        if (equals != wxString::npos) {
            wxString key = line.substr(0, equals);
            key.Trim();
            if (const Entry* entry = Find(key)) {
                if (written[entry - entries.data()]) continue; // a repeated key keeps one line
                // The pointer difference is the entry's index in entries, which written runs
                // parallel to.
                written[entry - entries.data()] = true;
                // The key keeps the file's spelling; only the value comes from the entry.
                raw = Line(key, entry->value).ToUtf8();
            }
        }
        text += raw + newline;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        if (!written[i]) text += Line(entries[i].key, entries[i].value).ToUtf8() + newline;

    if (ReplaceFileContent(path, text)) return true;
    QEL_LOG(LOG_ERROR, u"configWrite: cannot write %s", ToShownPath(path + u".tmp"));
    return false;
}
