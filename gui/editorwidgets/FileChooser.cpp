/*
 * Runs a file or folder dialog as a blocking call and turns its outcome into a result code and a
 * path. The three public choosers differ just in mode and in the arguments they leave out;
 * RunChooser does the work for them. It picks the start folder, shows the dialog and pumps a modal
 * loop until the dialog reports that it closed. Failures leave their text in one static buffer
 * shared by all choosers.
 */
#include "gui/editorwidgets/FileChooser.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/FileChooserDialog.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "platform/PathFunctions.h"

namespace fs = std::filesystem;

namespace {

char gLastError[256];

// An engine path that names an existing folder, else the working folder (the open project's
// folder in the editor), else the user's home folder.
fs::path StartFolder(const char* engineFolder) {
    // The error_code overloads keep an unreadable or vanished folder from throwing; it just falls
    // through to the next candidate.
    std::error_code error;
    if (engineFolder) {
        const fs::path folder(ToOsPath(Utf8ToWxString(engineFolder)));
        if (fs::is_directory(folder, error)) return fs::absolute(folder, error);
    }
    const fs::path working = fs::current_path(error);
    if (!error && fs::is_directory(working, error)) return working;
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/");
}

int RunChooser(FileChooserDialog::Mode mode, const char* filter, const char* defaultFolder,
               const char* defaultFileName, const char* title, std::string& chosen) {
    BaseContainer* root = GetCurrentRoot();
    if (!root) {
        SetFileChooserError("FileChooser: there is no window to show the dialog in");
        return 0;
    }
    fs::path folder = StartFolder(defaultFolder);
    std::string name;
    if (defaultFileName) {
        const fs::path given(ToOsPath(Utf8ToWxString(defaultFileName)));
        std::error_code error;
        // A save dialog starts beside the existing file it was given.
        if (mode == FileChooserDialog::kSave && given.has_parent_path() && fs::is_regular_file(given, error))
            folder = given.parent_path();
        // Only the last part of the given path goes into the name box.
        name = given.filename().string();
    }
    auto* dialog = new FileChooserDialog(mode, title ? title : "",
                                         FileTypeFilter::Parse(filter ? filter : ""), folder, name);
    bool closed = false;
    fs::path result;
    // Both callbacks write to locals of this function, which works because it doesn't return
    // before the dialog is closed. The dialog reports the path before it closes, so result is set
    // by the time closed is.
    dialog->onChosen = [&result](const fs::path& path) { result = path; };
    dialog->ShowModal(root, [&closed](int32_t) { closed = true; });
    dialog->FocusFirst();
    std::string error;
    const ModalLoopResult loop = RunModalLoop(
        *root, [&closed] { return closed; }, error);
    // The loop can end with the dialog still open, for instance on failure; close it while the
    // locals its callbacks refer to still exist.
    if (!closed) dialog->Close(0);
    if (loop == kModalFailed) {
        SetFileChooserError(error);
        return 0;
    }
    // An empty result means that no path was chosen, whichever way the dialog was closed.
    if (result.empty()) return 2;
    chosen = result.string();
    return 1;
}

} // namespace

void SetFileChooserError(const std::string& text) {
    // One byte is kept for the terminator. If byte 255 of a longer text is the second byte of a
    // two-byte character, length drops to 254 and the whole character is left out.
    size_t length = std::min(text.size(), sizeof gLastError - 1);
    // Never end inside a character: back off over continuation bytes to a lead byte.
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(gLastError, text.data(), length);
    gLastError[length] = '\0';
}

const char* GetFileChooserError() {
    // Points into the shared buffer, so the text changes with the next error; a successful chooser
    // doesn't clear it.
    return gLastError;
}

int OpenFileChooser(const char* filter, const char* defaultFolder, const char* defaultFileName,
                    const char* title, std::string& chosen) {
    return RunChooser(FileChooserDialog::kOpen, filter, defaultFolder, defaultFileName, title, chosen);
}

int SaveFileChooser(const char* filter, const char* defaultFolder, const char* defaultFileName,
                    std::string& chosen) {
    return RunChooser(FileChooserDialog::kSave, filter, defaultFolder, defaultFileName, nullptr, chosen);
}

int PickFolderChooser(const char* defaultFolder, std::string& chosen) {
    return RunChooser(FileChooserDialog::kFolder, nullptr, defaultFolder, nullptr, nullptr, chosen);
}
