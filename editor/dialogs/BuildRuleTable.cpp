// Matching the stored build rules to the default rows.
#include "editor/dialogs/BuildRuleTable.h"

#include <iterator>

#include "editor/build/BuildPackedGame.h"

namespace {

const char* const kGameRulePath = "\\eGame";

struct SplitBuildRule {
    std::string objectPath;
    std::string pattern;
    bool hasPattern = false;
};

// A text without ';' becomes the object path as a whole, with hasPattern false, so MatchBuildRules
// never takes it. "a;b;c" gives path "a" and pattern "b".
SplitBuildRule SplitRuleText(const std::string& text) {
    const size_t separator = text.find(';');
    if (separator == std::string::npos) return {text, "", false};
    // Only the first two parts count.
    const size_t end = text.find(';', separator + 1);
    // With no second ';' the count is npos, and substr then runs to the end of the text.
    return {text.substr(0, separator),
            text.substr(separator + 1, end == std::string::npos ? end : end - separator - 1), true};
}

} // namespace

const std::vector<std::string>& DefaultBuildRules() {
    static const std::vector<std::string> rules(std::begin(kDefaultBuildRules), std::end(kDefaultBuildRules));
    return rules;
}

bool IsGameBuildRule(const BuildRuleRow& row) {
    return row.objectPath == kGameRulePath;
}

// The cursor moves on only when an entry is taken. With defaults A;x, B;y, C;z and stored "#A;p",
// "C;q", A becomes p disabled, B keeps y disabled while the cursor waits at "C;q", and C becomes q
// enabled.
std::vector<BuildRuleRow> MatchBuildRules(const std::vector<std::string>& stored) {
    const std::vector<std::string>& entries = stored.empty() ? DefaultBuildRules() : stored;
    std::vector<BuildRuleRow> rows;
    size_t cursor = 0;
    for (const std::string& rule : DefaultBuildRules()) {
        const SplitBuildRule fallback = SplitRuleText(rule);
        BuildRuleRow row{fallback.objectPath, fallback.pattern, false};
        if (cursor < entries.size()) {
            const std::string& entry = entries[cursor];
            const bool disabled = !entry.empty() && entry[0] == '#';
            const SplitBuildRule split = SplitRuleText(disabled ? entry.substr(1) : entry);
            if (split.hasPattern && split.objectPath == fallback.objectPath) {
                row.pattern = split.pattern;
                row.enabled = !disabled;
                ++cursor;
            }
        }
        // Done after the matching, so a stored pattern or '#' cannot change the game's row.
        if (IsGameBuildRule(row)) {
            row.pattern = "<Main.qel>";
            row.enabled = true;
        }
        rows.push_back(row);
    }
    return rows;
}

// Keeps the order of the rows, which MatchBuildRules relies on when it reads the entries back. A
// disabled row a with pattern p becomes "#a;p".
std::vector<std::string> StoredBuildRules(const std::vector<BuildRuleRow>& rows) {
    std::vector<std::string> entries;
    for (const BuildRuleRow& row : rows)
        entries.push_back((row.enabled || IsGameBuildRule(row) ? "" : "#") + row.objectPath + ";" +
                          row.pattern);
    return entries;
}
