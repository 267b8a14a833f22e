// Replays the fuzz corpora of Json.Parse and of Regex patterns as ordinary tests under the
// sanitizers: malformed documents, deep nesting, zero-length and backtracking-heavy patterns.
#include <gtest/gtest.h>

#include "tests/platform/CorpusReplay.h"
#include "tests/script/orvex/classes/fuzz/FuzzScriptClasses.h"

namespace {

TEST(ScriptClassCorpora, JsonTextsReplayCleanly) {
    EXPECT_GE(ReplayCorpus("orvex/json-corpus", FuzzJsonParse), 5);
}

TEST(ScriptClassCorpora, RegexPatternsReplayCleanly) {
    EXPECT_GE(ReplayCorpus("orvex/regex-corpus", FuzzRegex), 6);
}

} // namespace
