// ObjectZipReader: reads an object zip into the open project: the files are unpacked below
// the project folder, then the objects of "tmpl.xml" go to a paste callback. An archive that
// cannot be read, has no template, or holds a member that would land outside the folder
// (absolute, "..", a link) is refused as a whole, and so is one whose files claim more than one
// archive may unpack to (ZipUnpackBudget); the unpacking stops where the bytes pass it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/wxString.h"

class Component;
class ZipUnpackBudget;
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
    uint64_t GetArchiveBytes() const { return archiveBytes; }
    // What the files say they hold together.
    uint64_t GetClaimedBytes() const { return claimedBytes; }
    // Writes every file below the folder, replacing what is there, within the budget (one of
    // the archive's size when null); false when one failed, the budget ran out or a stop was asked.
    bool Extract(const wxString& folder, ZipUnpackBudget* budget = nullptr) const;

private:
    zip* archive = nullptr;
    uint64_t archiveBytes = 0;
    uint64_t claimedBytes = 0;
    std::string templateText;
    struct Member {
        uint64_t index;
        std::string name;
    };
    std::vector<Member> files;
};

// The whole import: the zip is refused for a never-saved project (no folder); existing files
// are replaced only when the user agrees. The files are unpacked first into a hidden folder in
// the project folder, in a window off its thread with progress and "Stop"; then the paste gets
// the template text and reports whether it pasted, and only then do the files take their
// places. A stopped or refused unpacking leaves project and folder as they were.
void ReadObjectZip(const wxString& zipPath, const wxString& folder, std::function<bool(const wxString&)> paste,
                   Component* dialogParent);
