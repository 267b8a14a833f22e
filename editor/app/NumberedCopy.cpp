// Numbered copies of the project file.
#include "editor/app/NumberedCopy.h"

#include <cstdint>

#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsUtf8Continuation(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}

} // namespace

wxString NextNumberedCopyPath(const wxString& projectPath) {
    if (projectPath.empty()) return wxString();
    const wxString path = ToNativePath(projectPath);
    const wxString fileName = ExtractFileName(path);
    const wxString folder(path.substr(0, path.size() - fileName.size()));
    // The last dot counts: "a.b.qed" splits into "a.b" and ".qed". Without a dot the whole name is
    // the base and the extension stays empty.
    const size_t dot = fileName.rfind(u'.');
    const wxString base(fileName.substr(0, dot));
    const wxString extension(dot == wxString::npos ? std::u16string() : fileName.substr(dot));

    // Walks back over the trailing digits: "Scene12" stops at 5, which gives the stem "Scene" and
    // the number 12.
    size_t digits = base.size();
    while (digits > 0 && IsDigit(base[digits - 1]))
        --digits;
    // A name of digits only keeps its first digit as the stem.
    if (digits == 0 && !base.empty()) digits = 1;
    const wxString stem(base.substr(0, digits));
    uint64_t number = 0;
    for (size_t i = digits; i < base.size(); ++i)
        number = number * 10 + uint64_t(base[i] - u'0');

    for (;;) {
        // Counting up before the first test means the project's own number is not tried. For
        // "2024" the stem is "2" and the number 24, so the first candidate is "2" + "0025".
        ++number;
        const wxString candidate =
            folder + wxString::Format(u"%s%04llu", stem, (unsigned long long)number) + extension;
        if (!FileExists(candidate)) return candidate;
    }
}

std::string NumberedCopyLabelName(const wxString& copyPath) {
    const std::string name = ExtractFileName(ToNativePath(copyPath)).ToUtf8();
    if (name.size() <= 20) return name;
    // The byte at headEnd is the first one dropped. If it continues a character, the cut would
    // split that character, so the head shrinks to the character's start; the tail likewise moves
    // forward.
    size_t headEnd = 10;
    while (headEnd > 0 && IsUtf8Continuation(name[headEnd]))
        --headEnd;
    size_t tailStart = name.size() - 10;
    while (tailStart < name.size() && IsUtf8Continuation(name[tailStart]))
        ++tailStart;
    return name.substr(0, headEnd) + "..." + name.substr(tailStart);
}
