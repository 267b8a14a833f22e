/*
 * Imports a zip of project objects: a template text that is pasted into the project, and files
 * that go below the project folder. Opening checks the member names and reads the template before
 * anything is written. The files are then unpacked into a temporary folder inside the project
 * folder, and they move to their places only after the paste has succeeded. The reader is shared
 * by the dialogs' callbacks, which keeps the archive open until the last of them is gone.
 */
#include "editor/app/ObjectZipReader.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/game/TQuelvarineClipboard.h"
#include "editor/build/ZipOperations.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/online/UnpackingLeftovers.h"
#include "editor/online/ZipUnpackDialog.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Component.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/OptionDialog.h"
#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

constexpr char kTemplateName[] = "tmpl.xml";

bool ReadMember(zip_t* archive, zip_uint64_t index, zip_uint64_t size, std::string& out) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return false;
    out.assign(size, '\0');
    const zip_int64_t read = size ? zip_fread(file, out.data(), size) : 0;
    zip_fclose(file);
    // A short read counts as a failure, so a cut-off text is not taken for the whole. An empty
    // member succeeds without a read.
    return read >= 0 && zip_uint64_t(read) == size;
}

// The overwrite check, the unpacking and the final move all build their paths here, so they agree
// on where a member lies.
wxString TargetPath(const wxString& folder, const std::string& name) {
    wxString target = folder + u"/" + Utf8ToWxString(name);
    MakeNativePath(target);
    return target;
}

void ShowLoadFailed(Component* parent) {
    // Without a window the caller's log line is the only report.
    if (!parent || !parent->GetRoot()) return;
    auto* dialog =
        new MessageDialog(GetLanguageText("#MsgLoadFailed"), GetLanguageText("#TitleLoadFailed"), false);
    dialog->ShowModalDefaultSize(parent->GetRoot(), nullptr);
}

void ShowTooLarge(BaseContainer* root) {
    if (!root) return;
    // Shifting by 20 bits turns bytes into units of 1,048,576 bytes.
    const std::string megabytes = std::to_string(ZipUnpackBudget::kMaxBytes >> 20);
    auto* dialog = new MessageDialog(GetLanguageTextWith("ObjectZipTooLarge%s", megabytes),
                                     GetLanguageText("TitleError"), false);
    dialog->ShowModalDefaultSize(root, nullptr);
}

// The unpacked files where they belong, replacing what stood there; a file that a broken
// member left out is not there to move.
void MoveUnpackedFiles(const ObjectZipReader& reader, const wxString& unpacked, const wxString& folder) {
    for (const std::string& name : reader.GetFileNames()) {
        const wxString from = TargetPath(unpacked, name);
        if (!FileExists(from)) continue;
        const wxString target = TargetPath(folder, name);
        // Member names may contain folders that the project does not have yet.
        CreateParentDirectory(target);
        // A file that cannot be moved is logged and the rest still follow; the objects are already
        // pasted by then.
        if (!RenameFile(from, target)) QEL_LOG(LOG_ERROR, u"The zip member \"%s\" could not be written to %s.",
                                               Utf8ToWxString(name), ToShownPath(target));
    }
}

// Unpacks, then pastes and moves the files into place on the GUI thread; with a window, the
// unpacking runs on the progress dialog's worker.
void RunImport(const std::shared_ptr<ObjectZipReader>& reader, const wxString& zipPath, const wxString& folder,
               const std::function<bool(const wxString&)>& paste, BaseContainer* root) {
    // A name that the next project load knows to remove, should the editor be killed meanwhile.
    wxString prefix = folder + u"/" + kUnpackingMarker;
    MakeNativePath(prefix);
    // The destination must exist before the unique folder can be made in it. As that folder lies
    // inside the destination, the later renames stay within one folder tree.
    CreateDirectoryTree(folder);
    const wxString unpacked = CreateUniqueFolder(prefix);
    if (unpacked.empty()) {
        QEL_LOG(LOG_ERROR, u"The zip \"%s\" is not imported: no folder can be made in %s.", ToShownPath(zipPath),
                ToShownPath(folder));
        return;
    }
    // Everything is captured by value, since the progress dialog may call this after RunImport's
    // own variables are gone.
    const auto finish = [reader, unpacked, folder, paste, root](bool stopped, bool tooLarge) {
        // The order matters: a stopped or too large import never reaches the paste, and a refused
        // paste leaves the project's files untouched. A single unreadable member does not stop the
        // import; Extract has logged it.
        if (!stopped && !tooLarge && paste(Utf8ToWxString(reader->GetTemplateText())))
            MoveUnpackedFiles(*reader, unpacked, folder);
        // Runs on every outcome. After a successful import it removes what was not moved.
        RemoveFolderTree(unpacked);
        if (tooLarge) ShowTooLarge(root);
    };
    // With no dialog there is nobody to stop the work, so unpacking and finishing run straight
    // through on the calling thread.
    if (!root) {
        ZipUnpackBudget budget(reader->GetArchiveBytes());
        reader->Extract(unpacked, &budget);
        finish(false, budget.Exceeded());
        return;
    }
    auto* dialog = new ZipUnpackDialog(root, zipPath, [reader, unpacked, finish](ZipUnpackBudget& budget) {
        reader->Extract(unpacked, &budget);
        // The worker returns the finishing step instead of running it. The budget's results are
        // copied into it now, because the budget is only a reference here.
        return [finish, stopped = budget.stop.load(), tooLarge = budget.Exceeded()] { finish(stopped, tooLarge); };
    });
    dialog->ShowModal(root, nullptr);
}

} // namespace

ObjectZipReader::~ObjectZipReader() {
    // Closes the archive without writing anything back; it is null when opening failed.
    if (archive) zip_discard(archive);
}

// On failure the reason is filled in for the log line. The file list and the template may then be
// half read, so the reader is not to be used further.
bool ObjectZipReader::Open(const wxString& zipPath, std::string& reason) {
    int error = 0;
    archive = zip_open(ToOsPath(zipPath).c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t code;
        zip_error_init_with_code(&code, error);
        // The message is copied into the string before zip_error_fini releases the error's own
        // text.
        reason = std::string("the zip cannot be read: ") + zip_error_strerror(&code);
        zip_error_fini(&code);
        return false;
    }
    // The size of the zip file itself is what the unpacking budget is worked out from.
    FileStat file;
    GetFileStat(zipPath, file);
    archiveBytes = uint64_t(file.size);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t info;
        if (zip_stat_index(archive, index, 0, &info) < 0 || !(info.valid & ZIP_STAT_NAME)) continue;
        const std::string name = info.name;
        // Folder entries are skipped; folders are made as the files in them are written.
        if (!name.empty() && name.back() == '/') continue;
        // One such member rejects the whole zip, at a point where nothing has been written yet.
        if (!IsSafeZipMemberName(name) || IsZipLinkEntry(archive, index)) {
            reason = "the member \"" + name + "\" would be written outside the project folder";
            return false;
        }
        if (name == kTemplateName) {
            // The claimed size is tested first, because ReadMember allocates that many bytes
            // before it reads. The template stays out of the file list, so it is never unpacked
            // into the project.
            if (info.size > TQuelvarineClipboard::kMaxTextLength || !ReadMember(archive, index, info.size, templateText)) {
                reason = "the objects of the zip cannot be read";
                return false;
            }
        } else {
            files.push_back({index, name});
        }
    }
    std::vector<uint64_t> entries;
    for (const Member& file : files)
        entries.push_back(file.index);
    claimedBytes = ClaimedZipBytes(archive, entries);
    // An empty template is treated like a missing one, since there would be nothing to paste.
    if (templateText.empty()) {
        reason = "the zip holds no \"tmpl.xml\"";
        return false;
    }
    return true;
}

std::vector<std::string> ObjectZipReader::GetFileNames() const {
    std::vector<std::string> names;
    for (const Member& file : files)
        names.push_back(file.name);
    return names;
}

// Looks in the final folder, not the temporary one, and stops at the first file found there.
bool ObjectZipReader::WouldOverwrite(const wxString& folder) const {
    for (const Member& file : files)
        if (FileExists(TargetPath(folder, file.name))) return true;
    return false;
}

bool ObjectZipReader::Extract(const wxString& folder, ZipUnpackBudget* given) const {
    bool all = true;
    // Counted as the bytes come, whatever the members claim: a zip bomb stops at the budget.
    ZipUnpackBudget own(archiveBytes);
    // A caller that passes its own budget can stop the work through it and afterwards tell a stop
    // from an overrun; the return value alone does not tell them apart.
    ZipUnpackBudget& budget = given ? *given : own;
    budget.claimed = claimedBytes;
    for (const Member& file : files) {
        // A member that cannot be read whole leaves the file it would replace as it was.
        const wxString target = TargetPath(folder, file.name);
        CreateParentDirectory(target);
        const ZipEntryWrite written = WriteZipEntryBeside(archive, file.index, target, &budget);
        // The stop is tested first, so an import the user ended is not logged as too large.
        if (budget.stop) return false;
        if (budget.Exceeded()) {
            QEL_LOG(LOG_ERROR, u"The zip unpacks to more than the %llu bytes one archive may; \"%s\" and the rest are not written.",
                    static_cast<unsigned long long>(budget.Limit()), Utf8ToWxString(file.name));
            return false;
        }
        if (written == ZipEntryWrite::NotWhole)
            QEL_LOG(LOG_ERROR, u"The zip member \"%s\" cannot be read.", Utf8ToWxString(file.name));
        // A failed member makes the result false for good, but the loop goes on with the others.
        all = written == ZipEntryWrite::Written && all;
    }
    return all;
}

void ReadObjectZip(const wxString& zipPath, const wxString& folder, std::function<bool(const wxString&)> paste,
                   Component* dialogParent) {
    auto reader = std::make_shared<ObjectZipReader>();
    // This text stands for the empty folder, where Open is not called at all. Each failure inside
    // Open replaces it with its own.
    std::string reason = "the project has not been saved, so it has no folder for the files";
    if (folder.empty() || !reader->Open(zipPath, reason)) {
        QEL_LOG(LOG_ERROR, u"The zip \"%s\" is not imported: %s.", ToShownPath(zipPath),
                Utf8ToWxString(reason));
        ShowLoadFailed(dialogParent);
        return;
    }
    BaseContainer* root = dialogParent ? dialogParent->GetRoot() : nullptr;
    // A temporary budget is made just to ask for the limit that goes with this archive's size.
    const uint64_t limit = ZipUnpackBudget(reader->GetArchiveBytes()).Limit();
    // Refuses early on the sizes the members claim, before any question or folder. Extract still
    // counts the real bytes, as the claims may be too low.
    if (reader->GetClaimedBytes() > limit) {
        QEL_LOG(LOG_ERROR, u"The zip \"%s\" is not imported: its files would unpack to %llu bytes, more than the %llu one archive may.",
                ToShownPath(zipPath), static_cast<unsigned long long>(reader->GetClaimedBytes()),
                static_cast<unsigned long long>(limit));
        ShowTooLarge(root);
        return;
    }
    // Holds its own copies, the shared reader among them, because the question's callback may need
    // them after this function has returned.
    const auto run = [reader, zipPath, folder, paste, root] { RunImport(reader, zipPath, folder, paste, root); };
    // With nothing to replace there is no need to ask, so this path also works without a window.
    if (!reader->WouldOverwrite(folder)) {
        run();
        return;
    }
    // Files are replaced only on the user's yes; without a window to ask in, nothing is.
    if (!root) {
        QEL_LOG(LOG_ERROR, u"The zip \"%s\" is not imported: it would replace files.", ToShownPath(zipPath));
        return;
    }
    auto* question = new OptionDialog(GetLanguageText("#FilesExistOverwrite"), "", GetLanguageText("#ButtonYes"),
                                      GetLanguageText("#ButtonNo"), GetLanguageText("#Cancel"), "");
    question->ShowModal(root, [question, run](int32_t) {
        // Option 0 is the yes button, given first above; with any other choice nothing has been
        // written and the reader is simply released.
        if (question->GetChosenOption() == 0) run();
    });
}
