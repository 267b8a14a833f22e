// CompletionEntry: one row of a completion list.
#pragma once

#include <cstdint>
#include <string>

// The icon selectors of completion rows.
enum CompletionKind : int32_t {
    kCompletionClass = 0,
    kCompletionEnum = 1,
    kCompletionInterface = 2,
    kCompletionLocal = 3,
    kCompletionMethod = 4,
    kCompletionVariable = 5,
};

struct CompletionEntry {
    // Shown in the row and inserted on acceptance.
    std::string text;
    // The second column: a type text, "keyword", "global", "field" and the like; may be empty.
    std::string detail;
    int32_t kind = kCompletionLocal;
    // The drawn row text, made on the first drawing: text, one space, detail.
    std::string display;
    // An entry that inserts generated text: the service's own index of what it generates from.
    int32_t declaration = -1;
};
