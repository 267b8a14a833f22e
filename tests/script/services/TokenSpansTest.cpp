// Token spans and marker placement shared by the language services: lookups between and after
// tokens, and the first message of a range keeping its marker.
#include <gtest/gtest.h>

#include "script/services/TokenSpans.h"

namespace {

TEST(TokenSpansTest, DiagnosticsKeepOrderAndTheFirstMessageOfARange) {
    std::vector<ScriptMarker> markers;
    InsertDiagnosticMarker(markers, {10, 14, 1, 1, "later"});
    InsertDiagnosticMarker(markers, {2, 6, 1, 1, "first"});
    InsertDiagnosticMarker(markers, {2, 6, 2, 1, "same range"});
    InsertDiagnosticMarker(markers, {2, 9, 2, 1, "wider"});
    InsertOccurrenceMarker(markers, {2, 3, 3, 0, ""});
    std::vector<std::string> order;
    for (const ScriptMarker& marker : markers)
        order.push_back(std::to_string(marker.start) + "-" + std::to_string(marker.end) + " " +
                        marker.message);
    EXPECT_EQ(order, (std::vector<std::string>{"2-9 wider", "2-6 first", "2-3 ", "10-14 later"}));
}

} // namespace
