/*
 * Connects the object menus with the zip writer and reader. Both directions first ask for a file
 * through the same dialog helper, and an empty path from it ends the command. Export hands the
 * chosen objects to the writer; import hands the reader a paste function for the list or tree it
 * was called on.
 */
#include "editor/app/ObjectZipCommands.h"

#include "editor/app/ObjectZipReader.h"
#include "editor/app/ObjectZipWriter.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/FileDialog.h"
#include "platform/PathFunctions.h"

namespace {

constexpr char kZipFilter[] = "Quelvarine zips (*.qzp)|*.qzp";

// The chosen zip in native form; empty when the dialog was cancelled.
wxString ChooseZip(const wxString& projectFilePath, bool save) {
    FileDialogSpec spec;
    spec.filter = kZipFilter;
    spec.title = GetLanguageText(save ? "#SaveGameDlg" : "#OpenGameDlg");
    // The dialog takes UTF-8 text, so the folder is converted here and the chosen path is
    // converted back below.
    spec.defaultFolder = ExtractDirectory(projectFilePath).ToUtf8();
    spec.save = save;
    if (!ShowFileDialog(spec)) return wxString();
    return ToNativePath(Utf8ToWxString(spec.path));
}

void ObjectZipCommandsExport(const std::vector<TQelObjRef>& objects, const wxString& projectFilePath) {
    const wxString zip = ChooseZip(projectFilePath, true);
    if (!zip.empty()) WriteObjectZip(zip, objects);
}

} // namespace

void ExportObjectsToZip(QelObjListCtrl& list, const wxString& projectFilePath) {
    const std::vector<TQelObjRef> selected = list.GetSelectedObjects();
    // Tested before the dialog opens, so an empty selection does not ask for a file name.
    if (!selected.empty()) ObjectZipCommandsExport(selected, projectFilePath);
}

void ExportObjectToZip(const TQelObjRef& object, const wxString& projectFilePath) {
    ObjectZipCommandsExport({object}, projectFilePath);
}

void ImportObjectsFromZip(Component& target, const wxString& projectFilePath) {
    const wxString zip = ChooseZip(projectFilePath, false);
    if (zip.empty()) return;
    auto* list = dynamic_cast<QelObjListCtrl*>(&target);
    auto* tree = dynamic_cast<QelObjTreeCtrl*>(&target);
    // Any other component has no paste function to offer, so nothing is read.
    if (!list && !tree) return;
    ReadObjectZip(zip, ExtractDirectory(projectFilePath),
                  [list, tree](const wxString& text) {
                      return list ? list->PasteFromString(text) : tree->PasteObjectsFromString(text);
                  },
                  &target);
}
