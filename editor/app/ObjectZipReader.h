// ObjectZipReader: reads an object zip into the open project: the files are unpacked below
// the project folder, then the objects of "tmpl.xml" go to a paste callback. An archive that
// cannot be read, has no template, or holds a member that would land outside the folder
// (absolute, "..", a link) is refused as a whole; the unpacking stops where the bytes pass what
// one archive may unpack to (ZipUnpackBudget).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/wxString.h"

class Component;
struct zip;

class ObjectZipReader {
public:
    ObjectZipReader() = default;
    ~ObjectZipReader();
    ObjectZipReader(const ObjectZipReader&) = delete;
    ObjectZipReader& operator=(const ObjectZipReader&) = delete;

    // False, with the reason, for an archive that is refused.
    bool Open(const wxString& zipPath, std::string& reason);
    const std::string& GetTemplateText() const { return templateText; }
    std::vector<std::string> GetFileNames() const;
    bool WouldOverwrite(const wxString& folder) const;
    // Writes every file below the folder, replacing what is there; false when one failed.
    bool Extract(const wxString& folder) const;

private:
    zip* archive = nullptr;
    uint64_t archiveBytes = 0;
    std::string templateText;
    struct Member {
        uint64_t index;
        std::string name;
    };
    std::vector<Member> files;
};

// The whole import: the zip is refused for a never-saved project (no folder); existing files
// are replaced only when the user agrees. The paste gets the template text and reports
// whether it pasted; files are unpacked only then.
void ReadObjectZip(const wxString& zipPath, const wxString& folder, std::function<bool(const wxString&)> paste,
                   Component* dialogParent);
