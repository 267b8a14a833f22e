// BuildRuleTable: the rows of the build dialog's rules table, matched from the game's stored
// rules ("#" for a disabled rule, then "objectPath;filePattern") against the default rules,
// and the stored form written back from the rows.
#pragma once

#include <string>
#include <vector>

struct BuildRuleRow {
    std::string objectPath;
    std::string pattern;
    bool enabled = true;
};

// The seven default rules, the game's own last.
const std::vector<std::string>& DefaultBuildRules();
// One row per default rule. A stored entry is taken only while it stands next in the list and
// names the default's object path; an untaken default keeps its pattern, disabled. Without
// stored entries every default is enabled. The game's row always shows "<Main.qel>".
std::vector<BuildRuleRow> MatchBuildRules(const std::vector<std::string>& stored);
std::vector<std::string> StoredBuildRules(const std::vector<BuildRuleRow>& rows);
// The object path whose rule is always present and enabled.
bool IsGameBuildRule(const BuildRuleRow& row);
