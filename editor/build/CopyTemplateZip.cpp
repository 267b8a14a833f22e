// Writing the zips of the platform exporters: a player package copied with the build's files,
// and the build's files alone. libzip reads every source while the archive closes, so the
// buffers of the template's entries live until then.
#include <zip.h>

#include <algorithm>
#include <list>

#include "editor/build/BuildProgress.h"
#include "editor/build/ExportProgress.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/ZipOperations.h"
#include "platform/FileFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

// The exporters' default: zlib's own default level, as zip's "-6".
constexpr zip_uint32_t kDefaultDeflateLevel = 6;
constexpr size_t kCopyTemplateZipReadChunk = 1 << 20;

wxString ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const wxString text = Utf8CStringToWxString(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The status line and the log line of a zip that could not be made.
bool ZipFailed(const char16_t* format, const wxString& path, const wxString& reason) {
    const wxString text = wxString::Format(format, ToShownPath(path), reason);
    QEL_LOG(LOG_ERROR, u"%s", text);
    PostBuildStatus(text);
    return false;
}

// libzip writes the archive beside its path and renames it over the path when whole: a build
// that is killed leaves the last whole zip, and the file beside it, which the next build clears.
zip_t* CreateZip(const wxString& outputPath) {
    RemoveFilesLeftBeside(outputPath);
    int error = 0;
    zip_t* archive = zip_open(ToOsPath(outputPath).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) ZipFailed(u"Cannot create the zip %s: %s", outputPath, ZipErrorText(error));
    return archive;
}

bool CloseZip(zip_t* archive, const wxString& outputPath) {
    if (zip_close(archive) == 0) {
        // libzip writes no file for an archive without entries.
        if (FileExists(outputPath)) return true;
        return ZipFailed(u"Cannot write the zip %s: %s", outputPath, u"it has no entries");
    }
    const wxString reason = Utf8CStringToWxString(zip_strerror(archive));
    zip_discard(archive);
    return ZipFailed(u"Cannot write the zip %s: %s", outputPath, reason);
}

void SetCompression(zip_t* archive, zip_int64_t index, bool store) {
    if (store)
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    else
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, kDefaultDeflateLevel);
}

void ApplyRename(std::string& name, const std::pair<std::string, std::string>& rename) {
    if (rename.first.empty()) return;
    for (size_t at = name.find(rename.first); at != std::string::npos;
         at = name.find(rename.first, at + rename.second.size()))
        name.replace(at, rename.first.size(), rename.second);
}

// Native (doubled separators collapse), then with '/' separators.
std::string ZipEntryName(wxString name) {
    MakeNativePath(name);
    name.Replace(u"\\", u"/");
    return name.ToUtf8();
}

bool NameContains(const std::string& name, const wxString& fragment) {
    return name.find(fragment.ToUtf8()) != std::string::npos;
}

// The whole entry, read in chunks: its stated size is only a hint.
bool ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t statedSize, std::string& bytes) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return false;
    bytes.reserve(size_t(std::min<zip_uint64_t>(statedSize, 256u << 20)));
    std::string chunk(kCopyTemplateZipReadChunk, '\0');
    zip_int64_t read = 0;
    while ((read = zip_fread(file, chunk.data(), chunk.size())) > 0)
        bytes.append(chunk.data(), size_t(read));
    zip_fclose(file);
    return read == 0;
}

void CopyComment(zip_t* from, zip_uint64_t index, zip_t* to, zip_int64_t added) {
    zip_uint32_t length = 0;
    const char* comment = zip_file_get_comment(from, index, &length, ZIP_FL_ENC_RAW);
    if (comment && length) zip_file_set_comment(to, zip_uint64_t(added), comment, zip_uint16_t(length), 0);
}

// Adds the source under the name; -1, logged, when there is no source or libzip refuses it.
zip_int64_t AddSource(zip_t* archive, const std::string& name, zip_source_t* source) {
    if (!source) {
        QEL_LOG(LOG_ERROR, u"error adding file: %s\n", Utf8ToWxString(name));
        return -1;
    }
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
    if (index < 0) {
        zip_source_free(source);
        QEL_LOG(LOG_ERROR, u"error adding file: %s\n", Utf8CStringToWxString(zip_strerror(archive)));
    }
    return index;
}

// Adds the bytes (kept alive in buffers until the close).
zip_int64_t AddBuffer(zip_t* archive, const std::string& name, std::list<std::string>& buffers,
                      std::string&& bytes) {
    buffers.push_back(std::move(bytes));
    return AddSource(archive, name, zip_source_buffer(archive, buffers.back().data(), buffers.back().size(), 0));
}

// A file source, read by libzip while the archive closes; false, said, when the file is missing
// or libzip refuses it: a zip without one of the game's files is no game.
bool CopyTemplateZipAddFile(zip_t* archive, const std::string& name, const wxString& sourcePath, bool store) {
    // libzip opens the file only while closing, where a missing one would fail the whole zip.
    if (!FileExists(sourcePath)) return ZipFailed(u"Cannot add %s to the zip: %s", sourcePath, u"there is no such file");
    zip_source_t* source = zip_source_file(archive, ToOsPath(sourcePath).c_str(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, 0) : -1;
    if (index < 0) {
        if (source) zip_source_free(source);
        return ZipFailed(u"Cannot add %s to the zip: %s", sourcePath, Utf8CStringToWxString(zip_strerror(archive)));
    }
    SetCompression(archive, index, store);
    return true;
}

// The build file's name relative to the output folder, and its path on disk.
std::pair<wxString, wxString> BuildFileNames(const wxString& buildFile, const wxString& outputPath) {
    wxString relative = ToNativePath(buildFile);
    MakeRelativeTo(relative, ToNativePath(outputPath));
    const wxString source = ToNativePath(ExtractDirectory(ToNativePath(outputPath)) + u"/" + buildFile);
    return {relative, source};
}

// Whether the entry reads whole: every byte inflates and its checksum holds.
bool EntryReadsWhole(zip_t* archive, zip_uint64_t index) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return false;
    std::string chunk(kCopyTemplateZipReadChunk, '\0');
    zip_int64_t read = 0;
    while ((read = zip_fread(file, chunk.data(), chunk.size())) > 0) {
    }
    zip_fclose(file);
    return read == 0;
}

// A template entry the export leaves as it is goes into the zip with its compressed bytes and
// its method as they are, once they were found to read whole: the player package is
// compressed once, when it is made, not again at every export. -1, logged, when it cannot be.
zip_int64_t AddUnchanged(zip_t* source, zip_uint64_t index, zip_t* output, const std::string& name) {
    if (!EntryReadsWhole(source, index)) {
        QEL_LOG(LOG_ERROR, u"error adding file: %s\n", Utf8ToWxString(name));
        return -1;
    }
    return AddSource(output, name, zip_source_zip(output, source, index, 0, 0, -1));
}

// Whether every entry the copy keeps went in; one that does not is logged.
bool CopyTemplateEntries(zip_t* source, zip_t* output, const TemplateZipCopy& copy,
                         std::list<std::string>& buffers) {
    bool whole = true;
    const zip_int64_t count = zip_get_num_entries(source, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t info;
        if (zip_stat_index(source, index, 0, &info) < 0 || !(info.valid & ZIP_STAT_NAME)) continue;
        const std::string name = info.name;
        if (name.empty() || name.back() == '/') continue;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(source, index, 0, &system, &attributes);
        // An entry the package stores uncompressed stays so, replaced or not: a platform may read
        // it in place (Android maps native libraries and assets straight from the package).
        const bool packageStores = (info.valid & ZIP_STAT_COMP_METHOD) && info.comp_method == ZIP_CM_STORE;

        const ZipReplacement* replacement = nullptr;
        for (const ZipReplacement& candidate : copy.replacements)
            if (candidate.entryName == name) replacement = &candidate;
        if (replacement) {
            // A file that cannot be read gives an empty entry.
            const zip_int64_t added =
                AddBuffer(output, copy.folder + name, buffers, ReadFileToString(replacement->filePath.c_str()));
            if (added < 0) {
                whole = false;
                continue;
            }
            CopyComment(source, index, output, added);
            zip_file_set_external_attributes(output, zip_uint64_t(added), 0, ZIP_OPSYS_DOS, attributes);
            SetCompression(output, added, packageStores);
            continue;
        }
        bool excluded = false;
        for (const wxString& fragment : copy.exclusions)
            excluded = excluded || NameContains(name, fragment);
        if (excluded) continue;

        const ZipTransformRule* transform = nullptr;
        for (const ZipTransformRule& rule : copy.transforms)
            if (!transform && NameContains(name, rule.fragment)) transform = &rule;
        std::string stored = copy.folder + name;
        ApplyRename(stored, copy.rename);
        zip_int64_t added = -1;
        if (transform) {
            std::string bytes;
            if (!ReadEntry(source, index, (info.valid & ZIP_STAT_SIZE) ? info.size : 0, bytes)) {
                QEL_LOG(LOG_ERROR, u"error adding file: %s\n", Utf8ToWxString(name));
                whole = false;
                continue;
            }
            std::string content;
            transform->transform(content, bytes.data(), bytes.size(), *copy.settings);
            added = AddBuffer(output, stored, buffers, std::move(content));
            if (added >= 0) SetCompression(output, added, true);
        } else {
            added = AddUnchanged(source, index, output, stored);
            // The entry's own method, which libzip then takes as the bytes are, without a new
            // compression.
            if (added >= 0 && (info.valid & ZIP_STAT_COMP_METHOD))
                zip_set_file_compression(output, zip_uint64_t(added), info.comp_method, 0);
        }
        if (added < 0) {
            whole = false;
            continue;
        }
        CopyComment(source, index, output, added);
        if (info.valid & ZIP_STAT_MTIME) zip_file_set_mtime(output, zip_uint64_t(added), info.mtime, 0);
        zip_file_set_external_attributes(output, zip_uint64_t(added), 0, system, attributes);
    }
    return whole;
}

void ReportZipProgressOf(zip_t*, double fraction, void*) {
    ReportZipProgress(fraction);
}

} // namespace

bool CopyTemplateZip(const TemplateZipCopy& copy) {
    const ExporterSettings noSettings;
    TemplateZipCopy withSettings = copy;
    if (!withSettings.settings) withSettings.settings = &noSettings;

    zip_t* output = CreateZip(copy.outputPath);
    if (!output) return false;
    int error = 0;
    zip_t* source = zip_open(ToOsPath(copy.templatePath).c_str(), ZIP_RDONLY, &error);
    // The zip is still written with the build's files; without its player it is no game.
    bool result = source != nullptr;
    if (!source) ZipFailed(u"The player package %s cannot be read: %s", copy.templatePath, ZipErrorText(error));
    std::list<std::string> buffers;
    if (source && !CopyTemplateEntries(source, output, withSettings, buffers))
        result = ZipFailed(u"The player package %s cannot be read: %s", copy.templatePath, u"some of its entries are broken");

    // Every file missing is said, not only the first.
    for (const ZipExtraFile& extra : copy.extraFiles) {
        std::string name = copy.folder + ZipEntryName(Utf8ToWxString(extra.entryName));
        ApplyRename(name, copy.rename);
        result = CopyTemplateZipAddFile(output, name, ToNativePath(Utf8ToWxString(extra.sourcePath)),
                                        copy.store) &&
                 result;
    }
    for (const wxString& buildFile : copy.buildFiles) {
        const auto [relative, sourcePath] = BuildFileNames(buildFile, copy.outputPath);
        std::string name =
            copy.folder + ZipEntryName((copy.prefix == u"/" ? wxString() : copy.prefix + u"/") + relative);
        ApplyRename(name, copy.rename);
        result = CopyTemplateZipAddFile(output, name, sourcePath, copy.store) && result;
    }

    PostBuildStepCount(100);
    zip_register_progress_callback_with_state(output, 0.01, &ReportZipProgressOf, nullptr, nullptr);
    result = CloseZip(output, copy.outputPath) && result;
    if (source) zip_discard(source);
    return result;
}

bool AddFilesToZip(const wxString& prefix, const wxString& outputPath, const std::vector<wxString>& buildFiles,
                   bool store) {
    zip_t* output = CreateZip(outputPath);
    if (!output) return false;
    bool whole = true;
    for (const wxString& buildFile : buildFiles) {
        const auto [relative, sourcePath] = BuildFileNames(buildFile, outputPath);
        wxString name = prefix + u"/" + relative;
        name.Replace(u"\\", u"/");
        whole = CopyTemplateZipAddFile(output, name.ToUtf8(), sourcePath, store) && whole;
    }
    return CloseZip(output, outputPath) && whole;
}
