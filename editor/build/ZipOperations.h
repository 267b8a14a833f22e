// The zip operations of the platform exporters, over libzip: a player package copied into a
// game's zip with entries replaced, left out, transformed and renamed and the build's files
// added; the build's files alone under a folder; and the files of a zip written below a folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wxString.h"

class ExporterSettings;
struct zip;

// Fills output with the new content of a template entry.
using ZipTransform =
    std::function<void(std::string& output, const char* bytes, size_t size, const ExporterSettings& settings)>;

struct ZipReplacement {
    std::string entryName; // the template entry whose content is replaced
    std::string filePath;  // the file that gives the new content
};

struct ZipTransformRule {
    wxString fragment; // applied to the entries whose name contains it
    ZipTransform transform;
};

struct ZipExtraFile {
    std::string entryName;
    std::string sourcePath;
};

struct TemplateZipCopy {
    wxString templatePath;
    // The folder of the build's files inside the zip; "/" puts them at its root.
    wxString prefix = u"/";
    wxString outputPath;
    // Relative to the folder of outputPath (BuildContext::writtenFiles).
    std::vector<wxString> buildFiles;
    std::vector<ZipReplacement> replacements;
    std::vector<ZipTransformRule> transforms;
    std::vector<wxString> exclusions;
    std::vector<ZipExtraFile> extraFiles;
    // Every occurrence of first in an entry name becomes second; nothing when first is empty.
    std::pair<std::string, std::string> rename;
    const ExporterSettings* settings = nullptr;
    // The build's files and the extra files stored without compression.
    bool store = false;
    // Put before every entry's name (ends with '/'), so that the zip unpacks into one folder;
    // empty: the entries lie at the zip's root.
    std::string folder;
};

// Writes the output zip: the template's file entries (a replacement before an exclusion before
// a transform; times, comments and attributes copied; an entry left as it is keeps its
// compressed bytes and its method, once checked to read whole), then the extra files, then the build's
// files. An entry that cannot be added is logged and left out, and the copy fails. False, with a
// status line, when the output cannot be created or written, the template cannot be read, or an
// entry or a file is left out. Both writers replace an existing zip only once the new one is
// whole.
bool CopyTemplateZip(const TemplateZipCopy& copy);
// A new zip of the build's files below the folder prefix; false, with a status line, when it
// cannot be created or written or a file cannot be added.
bool AddFilesToZip(const wxString& prefix, const wxString& outputPath, const std::vector<wxString>& buildFiles,
                   bool store);
// What one archive may unpack to, all its entries together: 1 GiB at most, and past its first
// 16 MiB no more than 100 times the archive's own size (a zip bomb of a few megabytes unpacks
// to gigabytes; no plug-in or object zip compresses that well). The bytes are counted as they
// arrive, whatever the entries claim. Another thread reads the counts for its progress display
// and may ask the unpacking to stop.
class ZipUnpackBudget {
public:
    static constexpr uint64_t kMaxBytes = uint64_t(1) << 30;
    static constexpr uint64_t kFreeBytes = uint64_t(16) << 20;
    static constexpr uint64_t kMaxRatio = 100;

    explicit ZipUnpackBudget(uint64_t archiveBytes);
    uint64_t Limit() const { return limit; }
    // Counts bytes unpacked; false once they pass the limit or a stop was asked.
    bool Take(uint64_t bytes);
    bool Exceeded() const { return unpacked.load() > limit; }

    std::atomic<uint64_t> unpacked{0};
    std::atomic<uint64_t> claimed{0}; // what the archive's entries say they hold
    std::atomic<bool> stop{false};

private:
    uint64_t limit;
};

// What the given entries of the archive say they unpack to, all together. One entry counts at
// most the largest budget, so that no sum of lying claims wraps around to a small one.
uint64_t ClaimedZipBytes(zip* archive, const std::vector<uint64_t>& entries);

// How writing a zip entry to its file went.
enum class ZipEntryWrite { Written, NoFile, NotWhole };
// Streams the entry into a new file beside target (the size the zip claims is never set aside)
// and renames that over target once every byte arrived and checked out, so that an entry that
// cannot be read or written whole leaves what stood at target as it was, and a link standing at
// target is replaced, not followed. NoFile when no file could be made beside target (its folder
// missing), NotWhole when the entry failed or the budget (when given) ran out; neither leaves a
// file behind.
ZipEntryWrite WriteZipEntryBeside(zip* archive, uint64_t index, const wxString& target,
                                  ZipUnpackBudget* budget = nullptr);

enum class ZipExtractResult { Done, CannotOpen, TooLarge, Stopped };
struct ZipExtraction {
    ZipUnpackBudget* budget = nullptr; // one of the archive's size when null
    bool makeFolders = false;          // an entry's folders are made below the target
    // The names of the entries refused for where they would lead, or as links.
    std::vector<std::string> refused;
    int32_t notWritten = 0; // file entries refused or not written (a missing folder counts only when made)
};
// Writes every file entry of the zip to targetPrefix followed by its name (the prefix ends with
// a separator); unless makeFolders, folders are not created, so an entry whose folder is missing
// is skipped. Entries
// named outside the target (a ".." component, an absolute name, a drive letter, a backslash),
// entries whose path leads through a link in the target to outside it, and links are refused with
// a log line. An archive whose entries claim more than its budget is refused before anything is
// written, and the unpacking stops where the bytes pass it (TooLarge) or a stop is asked.
ZipExtractResult ExtractZip(const wxString& zipPath, const wxString& targetPrefix, ZipExtraction& extraction);
// The same with the archive's own budget; true when it was unpacked to its end.
bool ExtractZip(const wxString& zipPath, const wxString& targetPrefix);
// Every entry of the zip below targetPrefix, its folders made there, refusing the same names as
// ExtractZip; false unless the zip opened and every file entry was written.
bool ExtractWholeZip(const wxString& zipPath, const wxString& targetPrefix);
// A zip entry name that stays below the folder it is written to: not empty, UTF-8, no ".."
// component, not absolute, no drive colon; both separators count.
bool IsSafeZipMemberName(const std::string& name);
// An entry that a Unix zip tool stored as a symbolic link.
bool IsZipLinkEntry(zip* archive, uint64_t index);
