/*
 * Adapts the dialog specs to the choosers, passing empty fields as absent and turning the result
 * code into a bool plus a path.
 */
#include "gui/editorwidgets/FileDialog.h"

#include "gui/editorwidgets/FileChooser.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

// The pointer belongs to the given string, so it is valid only while that string lives unchanged.
const char* Given(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

bool Finish(int result, const std::string& chosen, std::string& path) {
    if (result == 1) {
        path = FromOsPath(chosen).ToUtf8();
        return true;
    }
    // Cancelling is silent; only a real error is logged. The caller's path stays untouched in both
    // cases.
    if (result != 2 && LogLevelEnabled(LOG_ERROR))
        LogPrintfUtf8(LOG_ERROR, u"Error: %s\n", GetFileChooserError());
    return false;
}

} // namespace

bool ShowFileDialog(FileDialogSpec& spec) {
    std::string chosen;
    const int result = spec.save ? SaveFileChooser(Given(spec.filter), Given(spec.defaultFolder),
                                                   Given(spec.defaultFileName), chosen)
                                 : OpenFileChooser(Given(spec.filter), Given(spec.defaultFolder),
                                                   Given(spec.defaultFileName), Given(spec.title), chosen);
    return Finish(result, chosen, spec.path);
}

bool ShowFolderDialog(FolderDialogSpec& spec) {
    std::string chosen;
    // Finish takes chosen by reference, so it sees what the chooser wrote even though both appear
    // in one call.
    return Finish(PickFolderChooser(Given(spec.defaultFolder), chosen), chosen, spec.path);
}
