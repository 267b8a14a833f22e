/*
 * Drives the JSON parser and the regular expression engine with arbitrary bytes, for both the
 * fuzzers and the corpus tests. Each function copies its input into script strings, makes the
 * calls and releases the objects it got, so a leak or bad access shows under the sanitizers.
 * Results are not compared with anything.
 */
#include "tests/script/orvex/classes/fuzz/FuzzScriptClasses.h"

#include <string>

#include "platform/MessageLog.h"
#include "script/orvex/classes/oq_JsonDocument.h"
#include "script/orvex/classes/oq_Regex.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Clears the string at scope exit, so early returns need no cleanup.
struct FuzzText {
    ScriptString value{};
    explicit FuzzText(const std::string& text) { value.Set(text); }
    ~FuzzText() { value.Clear(); }
};

} // namespace

void FuzzJsonParse(const uint8_t* data, size_t size) {
    SetLogLevel(-1);
    FuzzText text(std::string(reinterpret_cast<const char*>(data), size)), name("a"), result("");
    if (oq_JsonDocument* document = JsonParse(&text.value)) {
        JsonDocumentGetString(document, &result.value, &name.value);
        ReleaseScriptObject(document);
    }
}

void FuzzRegex(const uint8_t* data, size_t size) {
    // A static initializer runs once per process, however many inputs follow.
    static const bool registered = (RegisterOrvexLibrary(), true);
    (void)registered;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t line = input.find('\n');
    // Without a newline, line is npos and the whole input becomes the pattern, with an empty
    // subject. For "a+", newline, "xaa" the pattern is "a+" and the subject "xaa".
    const std::string pattern = input.substr(0, line);
    char error[RegexErrorSize];
    oq_Regex* regex = RegexCompile(pattern, "", error);
    if (!regex) return;
    FuzzText subject(line == std::string::npos ? std::string() : input.substr(line + 1)), replace("<$1$9$>"),
        result("");
    // The cap bounds the walk however many matches are found. The group index runs through -1, 0,
    // 1, 2, so a negative one is tried too.
    for (int i = 0; i < 64 && RegexMatch(regex, &subject.value); ++i) {
        RangeValue range{};
        RegexGroup(regex, &range, i % 4 - 1);
        RegexGroupText(regex, &result.value, i % 3);
    }
    RegexReplace(regex, &result.value, &subject.value, &replace.value);
    ReleaseScriptObject(RegexSplit(regex, &subject.value));
    ReleaseScriptObject(regex);
}
