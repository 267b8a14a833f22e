// Expansion of container patterns.
#include "editor/build/ContainerNames.h"

#include <cctype>

namespace {

int32_t& ContainerCounter() {
    static int32_t counter = -1;
    return counter;
}

// A negative value keeps its sign and gets no padding.
std::string PaddedNumber(int32_t value, int32_t width) {
    std::string digits = std::to_string(value);
    if (value >= 0 && int32_t(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
    return digits;
}

} // namespace

void ResetContainerCounter() {
    ContainerCounter() = -1;
}

std::map<std::string, std::string>& ContainerDescriptions() {
    static std::map<std::string, std::string> descriptions;
    return descriptions;
}

// After a reset, "Scene<3c>.qs" gives Scene-1.qs, then Scene000.qs, then Scene001.qs: the name
// takes the counter's value before it is raised, and a negative value is not padded.
std::string ExpandContainerName(const std::string& pattern, const std::string& objectName, int32_t objectId) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '<') {
            result += pattern[i];
            continue;
        }
        size_t at = i + 1;
        int32_t width = 0;
        if (at < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[at])))
            width = pattern[at++] - '0';
        // A pattern that ends inside a code loses that code; the text before it is kept.
        if (at >= pattern.size()) break;
        const char letter = pattern[at];
        if (letter == 'c') {
            result += PaddedNumber(ContainerCounter()++, width);
        } else if (letter == 'i') {
            result += PaddedNumber(objectId, width);
        } else if (letter == 'n') {
            // A name without such characters adds nothing, so different objects can end up with
            // the same container name.
            for (const char c : objectName)
                if (std::isalnum(static_cast<unsigned char>(c))) result += c;
        } else {
            // "A<2x>B" becomes "A>B", as the loop goes on at the '>'.
            i = at; // the unknown letter goes with its '<'; what follows is ordinary text
            continue;
        }
        i = at + 1; // the closing '>', whatever it is
    }
    // emplace leaves an existing entry as it is, so later objects in the same container do not
    // replace the first one's description.
    ContainerDescriptions().emplace(result, std::to_string(objectId) + " " + objectName);
    return result;
}
