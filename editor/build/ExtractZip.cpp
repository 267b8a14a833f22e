// Unpacking a zip below a folder, and the checks that keep its entries inside that folder.
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "editor/build/ZipOperations.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

// The budget and its stop flag are looked at once per chunk, so this size also sets how soon a
// stop takes effect within an entry.
constexpr size_t kCopyChunk = 1 << 20;

// The entry's bytes into the file; false unless all of them arrived, were written and stayed
// within the budget.
bool CopyEntry(zip_t* archive, zip_uint64_t index, FILE* out, ZipUnpackBudget* budget) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) return false;
    std::string chunk(kCopyChunk, '\0');
    bool written = true;
    zip_int64_t read = 0;
    // The budget is charged before the write, so a chunk that exceeds it never reaches the file; a
    // null budget sets no limit. The loop leaves read at 0 at the entry's end and below 0 on a
    // read error, and only 0 with every write done counts as success.
    while (written && (read = zip_fread(entry, chunk.data(), chunk.size())) > 0)
        written = (!budget || budget->Take(uint64_t(read))) &&
                  std::fwrite(chunk.data(), 1, size_t(read), out) == size_t(read);
    zip_fclose(entry);
    return written && read == 0;
}

ZipExtractResult BudgetOutcome(const ZipUnpackBudget& budget) {
    return budget.stop ? ZipExtractResult::Stopped : ZipExtractResult::TooLarge;
}

} // namespace

// The limit grows with the archive's size by kMaxRatio, is raised to at least kFreeBytes for small
// archives, and is then capped at kMaxBytes.
ZipUnpackBudget::ZipUnpackBudget(uint64_t archiveBytes)
    : limit(std::min(kMaxBytes, std::max(kFreeBytes, archiveBytes * kMaxRatio))) {}

bool ZipUnpackBudget::Take(uint64_t bytes) {
    // fetch_add returns the earlier total, so bytes is added again to get the total after this
    // call. A refused charge stays counted: with a limit of 100 and 90 taken, Take(20) reaches 110
    // and fails, and so does a later Take(1).
    return unpacked.fetch_add(bytes) + bytes <= limit && !stop;
}

// Adds up the sizes the archive states for itself. Entries without a stated size add nothing, so
// this serves as an early check while Take counts the bytes that really arrive.
uint64_t ClaimedZipBytes(zip* archive, const std::vector<uint64_t>& entries) {
    uint64_t claimed = 0;
    for (const uint64_t index : entries) {
        zip_stat_t info;
        // The cap per entry keeps a single stated size near the top of the 64-bit range from
        // wrapping the sum round to a small number.
        if (zip_stat_index(archive, index, 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE))
            claimed += std::min<uint64_t>(info.size, ZipUnpackBudget::kMaxBytes);
    }
    return claimed;
}

// The entry goes to a temporary file first and takes the target's name only once it is whole, so a
// failed copy does not replace a file already there.
ZipEntryWrite WriteZipEntryBeside(zip* archive, uint64_t index, const wxString& target, ZipUnpackBudget* budget) {
    wxString temporary;
    FILE* out = CreateFileBeside(target, temporary);
    if (!out) return ZipEntryWrite::NoFile;
    bool copied = CopyEntry(archive, index, out, budget);
    // fclose stands first so that it runs even after a failed copy. It also flushes buffered
    // bytes, so a full disk may show only here.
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
    // Compares whole parts between separators: "a/../b" is refused at its second part, while
    // "a..b" passes.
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
    // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, octal
    // 120777, whose type bits are those of a link. For other systems these bits have no such
    // meaning.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Refused or failed entries are logged and counted while the rest is still unpacked, so Done alone
// does not mean that everything was written; notWritten tells. A budget overrun or a stop ends the
// run early and leaves the files written so far in place.
ZipExtractResult ExtractZip(const wxString& zipPath, const wxString& targetPrefix, ZipExtraction& extraction) {
    int error = 0;
    zip_t* archive = zip_open(ToOsPath(zipPath).c_str(), ZIP_RDONLY, &error);
    if (!archive) return ZipExtractResult::CannotOpen;
    FileStat file;
    GetFileStat(zipPath, file);
    ZipUnpackBudget own(uint64_t(file.size));
    // A caller's budget is charged across all the archives it is passed to; otherwise the limit
    // comes from this archive's own size.
    ZipUnpackBudget& budget = extraction.budget ? *extraction.budget : own;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<uint64_t> entries(size_t(std::max<zip_int64_t>(count, 0)));
    std::iota(entries.begin(), entries.end(), uint64_t(0));
    const uint64_t claimed = ClaimedZipBytes(archive, entries);
    budget.claimed = claimed;
    if (claimed > budget.Limit()) {
        QEL_LOG(LOG_ERROR, u"The zip %s would unpack to %llu bytes, more than the %llu one archive may; nothing is written",
                ToShownPath(zipPath), static_cast<unsigned long long>(claimed),
                static_cast<unsigned long long>(budget.Limit()));
        zip_discard(archive);
        return ZipExtractResult::TooLarge;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        // Checked here too, because skipped entries never reach Take.
        if (budget.stop) {
            zip_discard(archive);
            return ZipExtractResult::Stopped;
        }
        const auto index = zip_uint64_t(i);
        zip_stat_t info;
        if (zip_stat_index(archive, index, 0, &info) < 0 || !(info.valid & ZIP_STAT_NAME)) {
            ++extraction.notWritten;
            continue;
        }
        // Checked in the form the file is written under: a conversion drops invalid bytes.
        const std::string name = Utf8CStringToWxString(info.name).ToUtf8();
        // Folder entries are passed over without being counted. Folders are made only for the
        // files in them, so an empty folder of the archive does not appear.
        if (name.empty() || name.back() == '/') continue;
        // Names use '/' alone: a backslash is a separator on another system.
        if (!IsSafeZipMemberName(name) || name.find('\\') != std::string::npos) {
            QEL_LOG(LOG_ERROR, u"The zip entry %s of %s is named outside its folder and is not written",
                    Utf8ToWxString(name), ToShownPath(zipPath));
            extraction.refused.push_back(name);
            ++extraction.notWritten;
            continue;
        }
        // A link already in the target (a stranger's project brings its plug-in folders) is not
        // followed out of it.
        if (!IsPathBelowFolder(name, ToOsPath(targetPrefix))) {
            QEL_LOG(LOG_ERROR, u"The zip entry %s of %s leads through a link outside its folder and is not written",
                    Utf8ToWxString(name), ToShownPath(zipPath));
            extraction.refused.push_back(name);
            ++extraction.notWritten;
            continue;
        }
        if (IsZipLinkEntry(archive, index)) {
            QEL_LOG(LOG_ERROR, u"The zip entry %s of %s is a link and is not written", Utf8ToWxString(name),
                    ToShownPath(zipPath));
            extraction.refused.push_back(name);
            ++extraction.notWritten;
            continue;
        }
        // The prefix is joined as it stands, so a folder must come with its trailing separator:
        // "out" and "a.txt" would give "outa.txt".
        const wxString target = targetPrefix + Utf8ToWxString(name);
        if (extraction.makeFolders) CreateParentDirectory(ToNativePath(target));
        const ZipEntryWrite written = WriteZipEntryBeside(archive, index, target, &budget);
        if (written == ZipEntryWrite::Written) continue;
        if (budget.Exceeded() || budget.stop) {
            if (!budget.stop)
                QEL_LOG(LOG_ERROR, u"The zip %s unpacks to more than the %llu bytes one archive may; it is not written whole",
                        ToShownPath(zipPath), static_cast<unsigned long long>(budget.Limit()));
            zip_discard(archive);
            return BudgetOutcome(budget);
        }
        // Without made folders an entry whose folder is missing is skipped quietly.
        if (written == ZipEntryWrite::NoFile && !extraction.makeFolders) continue;
        ++extraction.notWritten;
        QEL_LOG(LOG_ERROR, u"The zip entry %s could not be written to %s", Utf8ToWxString(name), ToShownPath(target));
    }
    zip_discard(archive);
    return ZipExtractResult::Done;
}

// True even when single entries were refused or failed; ExtractWholeZip is the strict form.
bool ExtractZip(const wxString& zipPath, const wxString& targetPrefix) {
    ZipExtraction extraction;
    return ExtractZip(zipPath, targetPrefix, extraction) == ZipExtractResult::Done;
}

bool ExtractWholeZip(const wxString& zipPath, const wxString& targetPrefix) {
    ZipExtraction extraction;
    extraction.makeFolders = true;
    return ExtractZip(zipPath, targetPrefix, extraction) == ZipExtractResult::Done && extraction.notWritten == 0;
}
