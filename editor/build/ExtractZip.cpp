// Unpacking a zip below a folder, and the checks that keep its entries inside that folder.
#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <string>

#include "editor/build/ZipOperations.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

constexpr size_t kCopyChunk = 1 << 20;

// The entry's bytes into the file; false unless all of them arrived and were written.
bool CopyEntry(zip_t* archive, zip_uint64_t index, FILE* out) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) return false;
    std::string chunk(kCopyChunk, '\0');
    bool written = true;
    zip_int64_t read = 0;
    while (written && (read = zip_fread(entry, chunk.data(), chunk.size())) > 0)
        written = std::fwrite(chunk.data(), 1, size_t(read), out) == size_t(read);
    zip_fclose(entry);
    return written && read == 0;
}

} // namespace

ZipEntryWrite WriteZipEntryBeside(zip* archive, uint64_t index, const wxString& target) {
    wxString temporary;
    FILE* out = CreateFileBeside(target, temporary);
    if (!out) return ZipEntryWrite::NoFile;
    bool copied = CopyEntry(archive, index, out);
    copied = std::fclose(out) == 0 && copied;
    if (!copied) {
        RemoveFile(temporary);
        return ZipEntryWrite::NotWhole;
    }
    return RenameFile(temporary, target) ? ZipEntryWrite::Written : ZipEntryWrite::NotWhole;
}

bool IsSafeZipMemberName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    // The name becomes the engine's text, which drops bytes that are no UTF-8: ".\xC0\xAE." is "..".
    if (InvalidUtf8At(name) >= 0) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool IsZipLinkEntry(zip* archive, uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

namespace {

struct Extraction {
    bool opened = false;
    int32_t notWritten = 0;
};

// makeFolders: the folders of an entry's name are made below the target, once the name has
// been found to stay inside it.
Extraction Extract(const wxString& zipPath, const wxString& targetPrefix, bool makeFolders) {
    Extraction result;
    int error = 0;
    zip_t* archive = zip_open(ToOsPath(zipPath).c_str(), ZIP_RDONLY, &error);
    if (!archive) return result;
    result.opened = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t info;
        if (zip_stat_index(archive, index, 0, &info) < 0 || !(info.valid & ZIP_STAT_NAME)) {
            ++result.notWritten;
            continue;
        }
        // Checked in the form the file is written under: a conversion drops invalid bytes.
        const std::string name = Utf8CStringToWxString(info.name).ToUtf8();
        if (name.empty() || name.back() == '/') continue;
        ++result.notWritten;
        // Names use '/' alone: a backslash is a separator on another system.
        if (!IsSafeZipMemberName(name) || name.find('\\') != std::string::npos) {
            QEL_LOG(LOG_ERROR, u"The zip entry %s of %s is named outside its folder and is not written",
                    Utf8ToWxString(name), ToShownPath(zipPath));
            continue;
        }
        // A link already in the target (a stranger's project brings its plug-in folders) is not
        // followed out of it.
        if (!IsPathBelowFolder(name, ToOsPath(targetPrefix))) {
            QEL_LOG(LOG_ERROR, u"The zip entry %s of %s leads through a link outside its folder and is not written",
                    Utf8ToWxString(name), ToShownPath(zipPath));
            continue;
        }
        if (IsZipLinkEntry(archive, index)) {
            QEL_LOG(LOG_ERROR, u"The zip entry %s of %s is a link and is not written", Utf8ToWxString(name),
                    ToShownPath(zipPath));
            continue;
        }
        const wxString target = targetPrefix + Utf8ToWxString(name);
        if (makeFolders) CreateParentDirectory(ToNativePath(target));
        const ZipEntryWrite written = WriteZipEntryBeside(archive, index, target);
        if (written == ZipEntryWrite::Written) {
            --result.notWritten;
            continue;
        }
        // Without makeFolders an entry whose folder is missing is skipped quietly.
        if (written == ZipEntryWrite::NotWhole || makeFolders)
            QEL_LOG(LOG_ERROR, u"The zip entry %s could not be written to %s", Utf8ToWxString(name), ToShownPath(target));
        else
            --result.notWritten;
    }
    zip_discard(archive);
    return result;
}

} // namespace

bool ExtractZip(const wxString& zipPath, const wxString& targetPrefix) {
    return Extract(zipPath, targetPrefix, false).opened;
}

bool ExtractWholeZip(const wxString& zipPath, const wxString& targetPrefix) {
    const Extraction result = Extract(zipPath, targetPrefix, true);
    return result.opened && result.notWritten == 0;
}
