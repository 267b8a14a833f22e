/*
 * Turns a chosen file into a path relative to the current directory, which stands for the project
 * folder throughout. The longer TakeProjectPath only handles an existing file outside the project
 * and passes every other case to the shorter one, which accepts or refuses at once. A copy is made
 * later, from the question dialog's callback, so its path arrives through `copied` and not through
 * the return value.
 */
#include "editor/controls/ProjectPathChoice.h"

#include <filesystem>
#include <string>

#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ProjectRelativePath.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/Component.h"
#include "gui/widgets/MessageDialog.h"
#include "gui/widgets/OptionDialog.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/SystemServices.h"
#include "platform/wxFile.h"

namespace {

// The project-relative path of a free name for the file in the folder: its own name, or the
// name with " (2)", " (3)", ... before the extension; empty when the copy fails.
wxString CopyIntoProject(const wxString& file, const char* into) {
    namespace fs = std::filesystem;
    const fs::path source(ToOsPath(file));
    const fs::path folder = fs::current_path() / into;
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path target = folder / source.filename();
    // With a.png and a (2).png already there, the copy becomes a (3).png.
    for (int32_t number = 2; fs::exists(target, error); ++number)
        target = folder / (source.stem().string() + " (" + std::to_string(number) + ")" + source.extension().string());
    // Without an overwrite option copy_file fails on an existing target, so a file that appears
    // after the loop is not replaced either.
    if (!fs::copy_file(source, target, error)) {
        QEL_LOG(LOG_ERROR, u"Could not copy %s: %s", ToShownPath(file), Utf8ToWxString(error.message()));
        return wxString();
    }
    return Utf8ToWxString(std::string(into)) + u"\\" + FromOsPath(target.filename().string());
}

} // namespace

// False can also mean that the question is still open; chosen is then unchanged, and a later yes
// reports through `copied`.
bool TakeProjectPath(wxString& chosen, Component* messageOwner, const char* into,
                     const std::function<void(const wxString& copied)>& copied) {
    wxString path = ToNativePath(chosen);
    MakeRelativeToCurrentDirectory(path);
    BaseContainer* root = messageOwner ? messageOwner->GetRoot() : nullptr;
    // The check works on the local path only, so the shorter overload can start again from the
    // untouched chosen.
    const bool outside = CheckProjectRelativePath(path, IsProjectSaved()) == kProjectPathOutside;
    if (!outside || !into || !root || !FileExists(ToNativePath(chosen))) return TakeProjectPath(chosen, messageOwner);
    const wxString file = ToNativePath(chosen);
    auto* question = new OptionDialog(GetLanguageTextWith("#MsgCopyIntoProject", ToShownPath(file).ToUtf8()),
                                      GetLanguageText("#TitleCopyIntoProject"), GetLanguageText("#ButtonYes"),
                                      GetLanguageText("#ButtonNo"), "", "");
    // The callback can run after this function has returned, so it holds its own string instead of
    // the caller's pointer.
    const std::string folder = into;
    question->ShowModalDefaultSize(root, [question, file, folder, copied](int32_t) {
        if (question->GetChosenOption() != 0) return;
        const wxString copy = CopyIntoProject(file, folder.c_str());
        if (!copy.empty() && copied) copied(copy);
    });
    return false;
}

// Kind 1 gives "sounds". The order has to match the keys in FileKindWildcardKey, as both are
// indexed by the same kind.
const char* FileKindFolder(int32_t kind) {
    static const char* const folders[] = {"graphics", "sounds", "videos", "models"};
    return kind >= 0 && kind <= 3 ? folders[kind] : nullptr;
}

// Rewrites chosen only on success; after a refusal the caller still has the path as it was given.
bool TakeProjectPath(wxString& chosen, Component* messageOwner) {
    wxString path = ToNativePath(chosen);
    MakeRelativeToCurrentDirectory(path);
    const ProjectPathCheck check = CheckProjectRelativePath(path, IsProjectSaved());
    if (check == kProjectPathAllowed) {
        chosen = path;
        return true;
    }
    const char* message = check == kProjectPathNotSaved ? "#MsgPathNotSaved" : "#MsgPathIsAbsolute";
    QEL_LOG(LOG_WARNING, u"%s: %s", Utf8ToWxString(GetLanguageText(message)), ToShownPath(path));
    // The warning is logged in either case; the dialog needs a root window to appear over.
    if (BaseContainer* root = messageOwner ? messageOwner->GetRoot() : nullptr)
        (new MessageDialog(GetLanguageText(message), GetLanguageText("#TitleSetPathFailed"), false))
            ->ShowModalDefaultSize(root, nullptr);
    return false;
}

bool OpenProjectPath(const wxString& path, bool folder) {
    // For a bare file name the folder part is empty, so the joined path ends in the backslash and
    // names the working folder itself.
    const wxString part = folder ? ProjectPathFolder(path) : path;
    return OpenWithShell(ToShownPath(ToNativePath(GetCurrentDirectory()) + u"\\" + part));
}

wxString ProjectPathFolder(const wxString& path) {
    const size_t slash = path.rfind(u'\\');
    return slash == wxString::npos ? wxString() : wxString(path.substr(0, slash));
}

const char* FileKindWildcardKey(int32_t kind) {
    static const char* const keys[] = {"ImageFileWildcard", "SoundFileWildcard", "VideoFileWildcard",
                                       "ModelFileWildcard"};
    return kind >= 0 && kind <= 3 ? keys[kind] : nullptr;
}
