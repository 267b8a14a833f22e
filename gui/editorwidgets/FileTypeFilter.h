// The file-type filter of the file dialogs: "description|pattern|description|pattern...", a
// pattern being "*.ext" or several joined by ';'. An unpaired last entry is dropped; "*.*"
// is offered after the given types unless one of them is exactly "*.*", and alone when none
// is given.
#pragma once

#include <string>
#include <vector>

struct FileType {
    std::string description;
    std::string pattern;
};

struct FileTypeFilter {
    // An empty text gives only "*.*" and no default extension.
    static FileTypeFilter Parse(const std::string& text);
    // Names match a pattern's extension ignoring case; every name matches without a pattern.
    static bool Matches(const std::string& pattern, const std::string& fileName);
    // The extension of a pattern's first entry ("*.png;*.jpg" gives "png"); empty when it
    // names none ("*.*").
    static std::string ExtensionOf(const std::string& pattern);

    std::vector<FileType> types;
    // The first pattern's extension, e.g. "exe"; empty when it has none.
    std::string defaultExtension;
};
