/*
 * Holds the text rules for replacing a common start and runs the resulting commands as a group.
 * The functions keep no state, and the prefix functions compare bytes, so upper and lower case
 * differ.
 */
#include "editor/dialogs/PrefixReplacement.h"

#include "script/commands/CommandString.h"

namespace {

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx.
bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

// Narrows the proposal text by text: "sfx/a.ogg" and "sfx/b.ogg" leave "sfx/". With "xä" and "xö"
// the first difference is the second byte of the umlaut, so the cut moves back and leaves "x".
std::string ProposeCommonPrefix(const std::vector<std::string>& texts) {
    std::string proposal;
    for (const std::string& text : texts) {
        if (proposal.empty()) {
            proposal = text;
            continue;
        }
        const size_t length = std::min(proposal.size(), text.size());
        size_t i = 0;
        while (i < length && proposal[i] == text[i])
            ++i;
        if (i == length || i == 0) continue;
        // A cut inside a character would leave half of it in the search text.
        while (i > 0 && IsContinuationByte(proposal[i]))
            --i;
        if (i > 0) proposal.resize(i);
    }
    return proposal;
}

std::string ReplacePrefix(const std::string& text, const std::string& search, const std::string& replace) {
    if (text.compare(0, search.size(), search) != 0) return text;
    return replace + text.substr(search.size());
}

bool RunAsOneUndoStep(const std::vector<wxString>& commands, const wxString& label) {
    bool all = true;
    for (size_t i = 0; i < commands.size(); ++i) {
        const int32_t mark = commands.size() == 1 ? 0 : i == 0 ? 1 : i + 1 == commands.size() ? 2 : 0;
        // The call stands before "&& all" so that it still runs after an earlier failure; the
        // other way round, the command with the closing mark 2 could be skipped.
        all = ExecuteCommandString(commands[i], nullptr, mark, label) && all;
    }
    return all;
}
