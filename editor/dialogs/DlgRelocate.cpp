/*
 * Feeds the shared prefix-replacement dialog with objects and their stored paths, and turns the
 * entered search and replacement texts into relocation commands.
 */
#include "editor/dialogs/DlgRelocate.h"

#include "editor/dialogs/PathRelocation.h"
#include "editor/objects/LanguageTexts.h"

DlgRelocate::DlgRelocate() : PrefixReplaceDialog("Relocate") {}

DlgRelocate::~DlgRelocate() = default;

void DlgRelocate::SetObjects(const std::vector<TQelObjRef>& given) {
    // The paths are gathered from the collected objects, not from the given ones, so both lists
    // passed to SetContent cover the same set.
    std::vector<TQelObjRef> objects = CollectRelocationObjects(given);
    std::vector<std::string> paths = CollectRelocationPaths(objects);
    SetContent(std::move(objects), std::move(paths));
}

std::vector<wxString> DlgRelocate::ReplacementCommands(const std::string& search, const std::string& replace) const {
    return RelocationCommands(GetObjects(), search, replace);
}

wxString DlgRelocate::UndoLabel() const {
    return Utf8ToWxString(GetLanguageText("Relocate"));
}
