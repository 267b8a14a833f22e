// The script class Regex: a stateful Perl-compatible regular expression over UTF-8 strings. It
// keeps the subject of its last search, where the next search starts and the offsets of the last
// match (-1 for a group that did not take part), so scripts walk the matches by calling Match
// again. A zero-length match moves the next search on by one character, so every loop ends. A
// subject that is no valid UTF-8 has no matches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/orvex/runtime/ScriptString.h"

class ClassDef;
struct RangeValue;

struct oq_Regex {
    void* const* table;
    uint64_t references;
    std::string subject;
    void* pattern; // pcre2_code_8, owned
    std::vector<int32_t> offsets; // start and end of each group
    int32_t groupCount;           // capturing groups plus 1
    int32_t position;
    bool subjectChecked; // the subject is valid UTF-8: later searches skip the check
    std::string built;    // the text Replace and Map put together
    ScriptString mapped;  // the callback's result in Map
};

// Null for options other than the letters g, i, m, s and u (they select nothing); a pattern that
// does not compile fails the script with "regex compile fail at %d: %s".
oq_Regex* RegexNew(const ScriptString* regex, const ScriptString* options);
// As the constructor, with the compile error's message in error instead of a failure (null
// then; error stays empty for refused options).
constexpr size_t RegexErrorSize = 320;
oq_Regex* RegexCompile(std::string_view pattern, std::string_view options, char (&error)[RegexErrorSize]);

void RegexBeforeMatch(oq_Regex* self, RangeValue* result);
bool RegexMatch(oq_Regex* self, const ScriptString* text);
void RegexGroupText(oq_Regex* self, ScriptString* result, int32_t index);
void RegexGroup(oq_Regex* self, RangeValue* result, int32_t index);
void RegexReplace(oq_Regex* self, ScriptString* result, const ScriptString* text, const ScriptString* replace);
void* RegexSplit(oq_Regex* self, const ScriptString* text);
// The callback is a closure of a function of the regex returning a string, called per match.
void RegexMap(oq_Regex* self, ScriptString* result, const ScriptString* text, void* callback);

void AddRegexMembers(ClassDef& cls);
