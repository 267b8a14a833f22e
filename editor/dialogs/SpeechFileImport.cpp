// Speech files assigned to texts by the ids in their names.
#include "editor/dialogs/SpeechFileImport.h"

#include <charconv>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/ProjectRelativePath.h"
#include "files/TObjectId.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TDirIterator.h"
#include "platform/wxFile.h"

namespace {

// Compared with the lower-cased extension, so entries must be in lower case and without a dot.
constexpr const char16_t* kSpeechExtensions[] = {u"mp3", u"ogg", u"opus", u"wav", u"aac", u"m4a"};

wxString LowerCase(wxString text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return text;
}

// Callers append a separator and a name, so "out\" and "out" must both end up as "out".
wxString WithoutTrailingSeparator(wxString folder) {
    while (!folder.empty() && folder.back() == u'\\')
        folder.pop_back();
    return folder;
}

// The folder part of a path, without its separator; empty when there is none.
wxString FolderPart(const wxString& path) {
    const size_t slash = path.rfind(u'\\');
    return slash == wxString::npos ? wxString() : wxString(path.substr(0, slash));
}

// Compares whole folder names, with case: replacing "en" by "de" turns "speech\en\intro" into
// "speech\de\intro" but leaves "speech\english" alone. The loop condition includes the end
// position so that an empty part behind a final separator is kept.
wxString ReplaceFolderName(const wxString& folder, const wxString& name, const wxString& replacement) {
    wxString rebuilt;
    size_t start = 0;
    while (start <= folder.size()) {
        size_t end = folder.find(u'\\', start);
        if (end == wxString::npos) end = folder.size();
        const wxString part = folder.substr(start, end - start);
        if (start > 0) rebuilt += u'\\';
        rebuilt += part == name ? replacement : part;
        start = end + 1;
    }
    return rebuilt;
}

// A relative target's folders may be links of a stranger's project that lead out of it: where
// it leads on disk, links followed, must stay inside the project folder (the working folder).
bool LeadsOutOfProject(const wxString& target) {
    // An absolute target is not judged here and gives false.
    return !IsAbsolutePath(target) && !IsPathBelowFolder(ToOsPath(target), ".");
}

// Handles one file: id from the name, text object, target path, checks, then a copy if the target
// is another file. A name without a usable extension or id is passed over silently; from there on
// the file counts as either imported or failed.
void ImportFile(TQuelvarine& project, const SpeechImportOptions& options, const wxString& folder,
                const wxString& fileName, SpeechImportResult& result) {
    int32_t id = 0;
    if (!SpeechFileId(fileName, options.idAtBeginning, id)) return;
    TQelObjRef object;
    // A negative id comes from digits that do not fit into 32 bits, so it is reported like an id
    // without a text.
    if (id < 0 || !project.GetObject(TObjectId(id, TableId::Texts), object) || object.IsEmpty()) {
        ++result.failed;
        QEL_LOG(LOG_ERROR, u"Failed to import text '%s' (id: %d) because text object could not be found.", fileName, id);
        return;
    }
    const TTextRef text(object);
    const wxString reference = ToNativePath(text.GetLanguageEntry(options.referenceLanguage).sound.ToWxString());
    TextValue& entry = text.GetOrAddLanguageEntry(options.targetLanguage);
    // Recorded before the checks below because the line above may already have added a language
    // entry; the text then counts as changed even if the file is refused.
    result.changedTexts.push_back(object);
    const bool needsReference = options.useFileNameOf || options.directory == SpeechImportOptions::UseDirectoryOf;
    wxString target = SpeechTargetPath(options, folder, fileName, reference);
    const bool leadsOut = LeadsOutOfProject(target);
    // The reference recording's path comes with the project, which may be a stranger's: its
    // folder must not make the import write outside the project.
    const char16_t* refusal = nullptr;
    // The missing reference is tested first: without it the target has no folder or name taken
    // from a recording, and the path check would judge something else.
    if (needsReference && reference.empty())
        refusal = u"is used but does not exist";
    else if (options.directory == SpeechImportOptions::UseDirectoryOf &&
             (CheckProjectRelativePath(target, true) == kProjectPathOutside || leadsOut))
        refusal = u"lies outside the project folder";
    if (refusal) {
        ++result.failed;
        QEL_LOG(
            LOG_ERROR,
            u"Failed to import text '%s' (id: %d) because path of existing speech file %s for language %s.",
            fileName, id, wxString(refusal), options.referenceLanguageName);
        return;
    }
    const wxString source = ToNativePath(folder + u"\\" + fileName);
    // Kept folder and name: the file stays where it is. A prefix, suffix or replaced folder
    // names another file, which is then made.
    if (target == source || (folder == u"." && target == fileName)) {
        entry.sound.Assign(target);
        ++result.imported;
        return;
    }
    // Copying would overwrite the recording that the reference language uses, so the file is
    // refused instead.
    if (reference == target) {
        ++result.failed;
        QEL_LOG(LOG_ERROR,
                u"Failed to copy file from '%s' to '%s' for importing into text with id: %d because file already "
                u"exists for language %s.",
                ToShownPath(source), ToShownPath(target), id, options.referenceLanguageName);
        return;
    }
    // Tested after the case of a file that stays in place, since that one writes nothing, and
    // before any folder is created.
    if (leadsOut) {
        ++result.failed;
        QEL_LOG(LOG_ERROR,
                u"Failed to copy file from '%s' to '%s' for importing into text with id: %d because the target lies "
                u"outside the project folder.",
                ToShownPath(source), ToShownPath(target), id);
        return;
    }
    const wxString targetFolder = FolderPart(target);
    if (!targetFolder.empty() && !IsDirectory(targetFolder)) CreateDirectoryTree(targetFolder);
    if (!CopyFileContents(source, target)) {
        ++result.failed;
        QEL_LOG(LOG_ERROR, u"Failed to copy file from '%s' to '%s' for importing into text with id: %d.",
                ToShownPath(source), ToShownPath(target), id);
        return;
    }
    // The path is stored once the copy has succeeded, so after a failed copy the entry keeps its
    // previous sound.
    entry.sound.Assign(target);
    ++result.imported;
}

// Handles the folder's files first and then descends into its subfolders. A folder that cannot be
// opened yields nothing and is not counted as a failure.
void ImportFolder(TQuelvarine& project, const SpeechImportOptions& options, const wxString& folder,
                  SpeechImportResult& result) {
    // Listed first: copies into the folder itself must not be listed again.
    std::vector<wxString> files, folders;
    TDirIterator listing;
    wxString name;
    if (listing.Open(folder))
        for (bool more = listing.GetFirst(name, u"", TDirIterator::FilesOnly); more; more = listing.GetNext(name))
            files.push_back(name);
    if (options.searchSubfolders && listing.Open(folder))
        for (bool more = listing.GetFirst(name, u"", TDirIterator::FoldersOnly); more; more = listing.GetNext(name))
            folders.push_back(name);
    for (const wxString& file : files)
        ImportFile(project, options, folder, file, result);
    for (const wxString& subfolder : folders)
        ImportFolder(project, options, folder + u"\\" + subfolder, result);
}

} // namespace

// Reads the run of digits at the chosen end of the base name: "12_hello.ogg" gives 12 at the
// beginning, "hello_12.ogg" gives 12 at the end. Digits elsewhere are ignored, and a name without
// digits at that end returns false and leaves id as it was.
bool SpeechFileId(const wxString& fileName, bool idAtBeginning, int32_t& id) {
    bool accepted = false;
    for (const char16_t* extension : kSpeechExtensions)
        accepted = accepted || LowerCase(ExtractExtension(fileName)) == extension;
    if (!accepted) return false;
    const std::string base = ExtractFileBaseName(fileName).ToUtf8();
    size_t begin = 0, end = base.size();
    if (idAtBeginning) {
        end = 0;
        while (end < base.size() && base[end] >= '0' && base[end] <= '9')
            ++end;
    } else {
        begin = end;
        while (begin > 0 && base[begin - 1] >= '0' && base[begin - 1] <= '9')
            --begin;
    }
    if (begin == end) return false;
    // std::from_chars leaves its output alone when the number is too large, so -1 remains as the
    // sign of an unusable id while the function still returns true.
    id = -1;
    std::from_chars(base.data() + begin, base.data() + end, id);
    return true;
}

// Puts the target together from a folder, chosen by the directory option, and a name. It touches
// no files; the caller checks and uses the path.
wxString SpeechTargetPath(const SpeechImportOptions& options, const wxString& scannedFolder, const wxString& fileName,
                          const wxString& referencePath) {
    wxString folder;
    if (options.directory == SpeechImportOptions::KeepDirectory) folder = WithoutTrailingSeparator(ToNativePath(scannedFolder));
    else if (options.directory == SpeechImportOptions::ToDirectory)
        folder = WithoutTrailingSeparator(ToNativePath(options.targetDirectory));
    else folder = FolderPart(ToNativePath(referencePath));
    // The project folder itself: the path is the bare name.
    if (folder == u".") folder.clear();
    // An empty folder is skipped because there is no folder name to replace.
    if (!options.replaceDirectory.empty() && !folder.empty())
        folder = ReplaceFolderName(folder, options.replaceDirectory, options.replaceWith);
    // The extension is the imported file's own, even when the name comes from the reference:
    // "12.ogg" with the reference "intro.wav" and the prefix "de_" becomes "de_intro.ogg".
    const wxString extension = ExtractExtension(fileName);
    const wxString base =
        options.useFileNameOf ? ExtractFileBaseName(ToNativePath(referencePath)) : ExtractFileBaseName(fileName);
    const wxString name = options.prefix + base + options.suffix + (extension.empty() ? u"" : u"." + extension);
    return folder.empty() ? name : folder + u"\\" + name;
}

// Works relative to the current directory, which must be the project folder. The project is not
// marked as modified here; AnnounceSpeechImport does that from the returned result.
SpeechImportResult ImportSpeechFiles(TQuelvarine& project, const SpeechImportOptions& options, wxString folder) {
    SpeechImportResult result;
    folder = WithoutTrailingSeparator(ToNativePath(folder));
    MakeRelativeToCurrentDirectory(folder);
    // A folder still absolute after the conversion, or one that climbs with "..", is outside. The
    // separator in the last test keeps a folder named "..voices" from counting as outside.
    const bool outside = IsAbsolutePath(folder) || folder == u".." || folder.StartsWith(u"..\\");
    // Keeping the directory would store paths that lead out of the project, so the import stops
    // before any file is read. The other directory options copy the files elsewhere and accept
    // such a source.
    if (options.directory == SpeechImportOptions::KeepDirectory && outside) {
        result.refusedSource = true;
        return result;
    }
    ImportFolder(project, options, folder.empty() ? wxString(u".") : folder, result);
    return result;
}

// Marks the project as modified before the notifications go out, so listeners already find it in
// that state. A text hit by two files is listed twice and announced twice; with no changed texts
// the project stays unmarked.
void AnnounceSpeechImport(TQuelvarine& project, const SpeechImportResult& result) {
    if (result.changedTexts.empty()) return;
    project.SetModified(true);
    for (const TQelObjRef& text : result.changedTexts)
        QelObjectChanged(text, XmlId::TextTextLanguages, nullptr);
}
