// The editor's language table.
#include "editor/objects/LanguageTexts.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "editor/objects/EditorXmlReading.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

// The table is created on first use, so start-up code can set texts whatever the order in which
// globals are built.
std::unordered_map<std::string, std::string>& LanguageTable() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}

// Raised on every change of the table: the wide memo of each thread starts again.
std::atomic<uint64_t> tableRevision{0};

// Whoever changes the table must call this afterwards, or the wide lookups go on returning their
// memoized texts.
void TableChanged() {
    tableRevision.fetch_add(1, std::memory_order_relaxed);
}

// Wide keys and their wide texts already looked up, so that undo labels and formats do not
// convert the key and the text each time.
struct WideMemo {
    // The counter starts at 0, so this largest value differs from it and a thread's first lookup
    // takes over the current revision.
    uint64_t revision = ~uint64_t(0);
    std::unordered_map<wxString, wxString> texts;
};

// The search goes on behind each inserted text, so a replacement is not scanned again. The
// searched text must not be empty, since find would then match at every position.
void ReplaceAllInText(std::string& text, const std::string& from, const char* to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
        text.replace(at, from.size(), to);
}

bool LanguageFailure(const char16_t* message, const char* attribute = nullptr) {
    return XmlReaderFailure(u"LoadLanguage", message, attribute);
}

MissingLanguageKeyObserver& MissingKeyObserver() {
    static MissingLanguageKeyObserver observer;
    return observer;
}

} // namespace

void ObserveMissingLanguageKeys(MissingLanguageKeyObserver observer) {
    MissingKeyObserver() = std::move(observer);
}

std::string GetLanguageTextForKey(const std::string& key) {
    const auto& table = LanguageTable();
    // One leading '#' is cut for the lookup only: "#Open" searches for "Open", but a miss gives
    // back "#Open".
    const bool marked = !key.empty() && key[0] == '#';
    const auto found = marked ? table.find(key.substr(1)) : table.find(key);
    if (found == table.end()) {
        // An empty key or a bare "#" names nothing and is not reported: for "#" the size 1 is not
        // above the one marked character.
        if (MissingKeyObserver() && key.size() > size_t(marked))
            MissingKeyObserver()(key.substr(marked ? 1 : 0));
        return key;
    }
    const std::string& text = found->second;
    return !text.empty() && text[0] == '~' ? text.substr(1) : text;
}

std::string GetLanguageText(const char* key) {
    return GetLanguageTextForKey(key ? key : "");
}

std::string GetLanguageTextWith(const char* key, const std::string& value) {
    std::string text = GetLanguageText(key);
    // A value that itself contains "%s" is inserted as it is, because the search is not repeated.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

wxString GetLanguageTextWith(const char* key, const wxString& value) {
    return Utf8ToWxString(GetLanguageTextWith(key, value.ToUtf8()));
}

// The memo belongs to the thread and needs no lock. Misses are memoized too, so here a missing key
// reaches the observer at most once per thread and table revision, while the narrow lookups report
// it each time.
wxString GetLanguageText(const wxString& key) {
    thread_local WideMemo memo;
    const uint64_t revision = tableRevision.load(std::memory_order_relaxed);
    if (memo.revision != revision) {
        memo.texts.clear();
        memo.revision = revision;
    }
    const auto found = memo.texts.find(key);
    if (found != memo.texts.end()) return found->second;
    return memo.texts.emplace(key, Utf8ToWxString(GetLanguageTextForKey(key.ToUtf8()))).first->second;
}

void SetLanguageText(const std::string& key, const std::string& text) {
    LanguageTable()[key] = text;
    TableChanged();
}

void ClearLanguageTexts() {
    LanguageTable().clear();
    TableChanged();
}

LanguageTextTable CopyLanguageTexts() {
    return LanguageTable();
}

void ReplaceLanguageTexts(const LanguageTextTable& texts) {
    LanguageTable() = texts;
    TableChanged();
}

std::vector<std::string> CollectLanguageKeys() {
    std::vector<std::string> keys;
    keys.reserve(LanguageTable().size());
    for (const auto& [key, text] : LanguageTable())
        keys.push_back(key);
    // The hash table has no order of its own.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool LoadLanguage(const wxString& path) {
    QEL_LOG(LOG_INFO, u"Loading '%s'...", ToShownPath(path));
    std::unique_ptr<TXmlDocument> document;
    try {
        document = LoadXMLDocument(path);
    } catch (const rapidxml::parse_error&) {
        document.reset();
    }
    rapidxml::xml_node<char>* root = document ? document->GetFirstNode() : nullptr;
    if (!document) return LanguageFailure(u"Failed to parse document");
    // Declarations and comments can stand before the root as nodes of their own, so the first
    // element is searched for.
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root || std::strcmp(root->name(), "language") != 0)
        return LanguageFailure(u"Invalid root-element. Expected <language>.");
    if (!XmlAttributeValue(root, "name")) return LanguageFailure(u"Attribute '%s' not found.", "name");

    auto& table = LanguageTable();
    // Also when an entry below stops the load: the table has changed already.
    struct ChangeMark {
        ~ChangeMark() { TableChanged(); }
    } changed;
    table.clear();
    for (auto* group = root->first_node(); group; group = group->next_sibling()) {
        // Group and entry tags may have any name; only the two levels and the attributes count.
        if (group->type() != rapidxml::node_element) continue;
        for (auto* entry = group->first_node(); entry; entry = entry->next_sibling()) {
            if (entry->type() != rapidxml::node_element) continue;
            const char* name = XmlAttributeValue(entry, "name");
            if (!name) return LanguageFailure(u"Attribute '%s' not found.", "name");
            const char* value = XmlAttributeValue(entry, "text");
            if (!value) return LanguageFailure(u"Attribute '%s' not found.", "text");
            // The text is copied out of the document before it is edited. A key standing in for an
            // empty text goes through the same replacements.
            std::string text = *value ? value : name;
            ReplaceAllInText(text, "\\t", "\t");
            ReplaceAllInText(text, "<br/>", "\n");
            ReplaceAllInText(text, "\\n", "\n");
            // Assignment overwrites an earlier entry of the same name, where emplace would keep
            // it.
            table[name] = std::move(text);
        }
    }
    return true;
}
