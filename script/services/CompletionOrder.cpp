// The completion lists' order.
#include "script/services/CompletionOrder.h"

#include <algorithm>

bool IsAsciiLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiLetterOrDigit(uint32_t c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool CompletionOrder(const CompletionEntry& a, const CompletionEntry& b) {
    const auto upper = [](char c) {
        // Unsigned, so bytes of non-ASCII characters sort after the ASCII ones.
        return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    };
    const size_t common = std::min(a.text.size(), b.text.size());
    for (size_t i = 0; i < common; i++)
        if (upper(a.text[i]) != upper(b.text[i])) return upper(a.text[i]) < upper(b.text[i]);
    // A text that is the start of another goes first: "item" before "Items".
    if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
    // Reached only when the texts differ at most in case; "Item" then precedes "item".
    return a.text < b.text;
}

void SortCompletionEntries(std::vector<CompletionEntry>& entries) {
    // Entries with the same text keep the order they were added in.
    std::stable_sort(entries.begin(), entries.end(), CompletionOrder);
}
