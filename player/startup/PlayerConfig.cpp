// Reading config.ini lines into PlayerConfig.
#include "player/startup/PlayerConfig.h"

#include "platform/FileReplacement.h"
#include "platform/LogStartupOptions.h"
#include "platform/MessageLog.h"
#include "platform/wxFile.h"

namespace {

// A file over this size is not a config file; it is not read.
constexpr int64_t kMaxConfigSize = 1 << 20;

// Trims before it looks for quotes, so blanks inside them survive: "my game" in quotes becomes my
// game. A lone quote character is shorter than a pair and stays.
wxString Unquoted(wxString value) {
    value.Trim();
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') value = value.substr(1, value.size() - 2);
    return value;
}

} // namespace

bool PlayerConfig::Load(const wxString& path) {
    // A player that died while it wrote the file may have left only the new or the old one.
    RecoverReplacedFile(path);
    wxFile file;
    if (!file.Open(path, u"rb")) return false;
    const int64_t length = file.Length();
    // The limit also keeps the length within the 32 bits that Read takes.
    if (length < 0 || length > kMaxConfigSize) return false;
    std::string text(static_cast<size_t>(length), '\0');
    if (file.Read(text.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length)) return false;
    Parse(text);
    return true;
}

void PlayerConfig::Parse(const std::string& text) {
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first key.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        wxString line = Utf8ToWxString(text.substr(start, end - start));
        start = end + 1;
        line.Trim();
        if (line.empty() || line.front() == u'#') continue;
        // The first '=' splits the line, so A = b=c gives key A and value b=c. Lines without one
        // are passed over, and a '#' after the value belongs to the value.
        const size_t equals = line.find(u'=');
        if (equals == wxString::npos) continue;
        wxString key = line.substr(0, equals);
        key.Trim();
        if (!key.empty()) Store(key, Unquoted(line.substr(equals + 1)));
    }
}

bool PlayerConfig::Get(const wxString& key, wxString& value) const {
    const Entry* entry = Find(key);
    if (!entry) return false;
    value = entry->value;
    return true;
}

bool PlayerConfig::GetBool(const wxString& key, bool& value) const {
    wxString text;
    if (!Get(key, text)) return false;
    // The assignments double as results: both loops return true once a word matches, while value
    // holds the yes or no. An unknown word leaves value alone.
    for (const char16_t* yes : {u"yes", u"true", u"1"})
        if (text.CompareNoCase(yes) == 0) return value = true;
    for (const char16_t* no : {u"no", u"false", u"0"})
        if (text.CompareNoCase(no) == 0) return !(value = false);
    return false;
}

void PlayerConfig::Set(const wxString& key, const wxString& value) {
    Store(key, value);
    int32_t level = 0;
    // The text is stored even when it names no log level; the current level then stays.
    if (key.CompareNoCase(u"LOGLEVEL") == 0 && LogLevelFromName(value, level)) SetLogLevel(level);
}

void PlayerConfig::Store(const wxString& key, const wxString& value) {
    // Keeps one entry per key, in order of first appearance and with its first spelling. Write
    // relies on this when it marks entries by index.
    if (Entry* entry = Find(key))
        entry->value = value;
    else
        entries.push_back({key, value});
}

PlayerConfig::Entry* PlayerConfig::Find(const wxString& key) {
    for (Entry& entry : entries)
        if (entry.key.CompareNoCase(key) == 0) return &entry;
    return nullptr;
}

const PlayerConfig::Entry* PlayerConfig::Find(const wxString& key) const {
    // The cast is harmless because the other Find changes nothing.
    return const_cast<PlayerConfig*>(this)->Find(key);
}
