// Parsing and queries of TCmdLineParser.
#include "platform/TCmdLineParser.h"

TCmdLineParser::TCmdLineParser(int argc, const char* const* argv) {
    AppendArguments(argc, argv);
}

void TCmdLineParser::SetCmdLine(int argc, const char* const* argv) {
    // With fewer than two entries there is at most the program name, so nothing is added.
    // Otherwise the words join those already held rather than replacing them.
    if (argc < 2) return;
    AppendArguments(argc, argv);
}

void TCmdLineParser::AppendArguments(int argc, const char* const* argv) {
    if (!argv) return;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        m_Arguments.push_back(Utf8CStringToWxString(argv[i]));
}

void TCmdLineParser::SetDesc(const TCmdLineEntryDesc* desc) {
    // The CmdLineEnd entry stops the walk, so a table without one would be read past its end. A
    // null table adds nothing.
    for (; desc && desc->kind != CmdLineEnd; ++desc) {
        if (desc->kind == CmdLineSwitch || desc->kind == CmdLineOption || desc->kind == CmdLineParam)
            m_Entries.push_back(*desc);
    }
}

// Sorts each word by the first rule that fits: longer words with a double dash are ignored, words
// without a dash are parameters, then come the table's entries, then key=value, and the rest is
// kept as unknown or lacking a value. The result is 0 whatever was found, so callers learn of
// leftovers from the two lists.
int TCmdLineParser::Parse() {
    m_Found.clear();
    m_Parameters.clear();
    m_Unknown.clear();
    m_WithoutValue.clear();
    const size_t count = m_Arguments.size();
    for (size_t i = 0; i < count; ++i) {
        const wxString& word = m_Arguments[i];
        if (word.size() > 2 && word[0] == u'-' && word[1] == u'-') continue;
        // An empty word and a lone "-" count as parameters too.
        if (word.size() <= 1 || word[0] != u'-') {
            m_Parameters.push_back(word);
            continue;
        }
        const wxString name = word.substr(1);
        bool matched = false, withoutValue = false;
        for (const TCmdLineEntryDesc& entry : m_Entries) {
            if (entry.kind == CmdLineParam) continue;
            if (Utf8CStringToWxString(entry.shortName).Compare(name) != 0) continue;
            if (entry.kind == CmdLineOption) {
                // An option without a following value word falls through to the key=value rule.
                withoutValue = i + 1 >= count;
                if (withoutValue) break;
                // The next word is taken as the value whatever it looks like, even with a leading
                // dash: "-size -5" stores "-5" for an option "size". Advancing i keeps it from
                // being parsed again.
                m_Found.push_back({name, m_Arguments[++i]});
            } else {
                m_Found.push_back({name, wxString()});
            }
            matched = true;
            break;
        }
        if (matched) continue;
        const std::string text = name.ToUtf8();
        // The first '=' splits the word, so "-path=a=b" gives key "path" and value "a=b". A
        // repeated key keeps the last value.
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            KeyValues[text.substr(0, equals)] = text.substr(equals + 1);
        else
            (withoutValue ? m_WithoutValue : m_Unknown).push_back(word);
    }
    return 0;
}

// When a name was given more than once, the first occurrence counts.
const TCmdLineParser::FoundEntry* TCmdLineParser::FindFirst(const wxString& name) const {
    for (const FoundEntry& entry : m_Found)
        if (entry.name == name) return &entry;
    return nullptr;
}

bool TCmdLineParser::Found(const wxString& name) const {
    return FindFirst(name) != nullptr;
}

bool TCmdLineParser::Found(const wxString& name, int* out) const {
    const FoundEntry* entry = FindFirst(name);
    if (!entry) return false;
    // True tells that the name was given, not that its text is a number: the conversion's result
    // is not looked at.
    entry->value.ToInt(*out, 10);
    return true;
}

bool TCmdLineParser::Found(const wxString& name, double* out) const {
    const FoundEntry* entry = FindFirst(name);
    if (!entry) return false;
    entry->value.ToDouble(*out);
    return true;
}

bool TCmdLineParser::Found(const wxString& name, wxString* out) const {
    const FoundEntry* entry = FindFirst(name);
    if (!entry) return false;
    *out = entry->value;
    return true;
}

wxString TCmdLineParser::GetParam() const {
    return m_Parameters.empty() ? wxString() : m_Parameters.front();
}

wxString TCmdLineParser::GetLastParam() const {
    return m_Parameters.empty() ? wxString() : m_Parameters.back();
}
