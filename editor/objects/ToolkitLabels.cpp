/*
 * Looks up the dialogs' wording by key and hands it to the toolkit; both setters take the texts by
 * position, so the order of the arguments decides which label each becomes.
 */
#include "editor/objects/ToolkitLabels.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/editorwidgets/FileChooserDialog.h"
#include "gui/widgets/MessageDialog.h"

void SetToolkitLabels() {
    SetMessageDialogLabels(GetLanguageText("#OK"), GetLanguageText("#ButtonYes"), GetLanguageText("#ButtonNo"));
    SetFileChooserLabels({GetLanguageText("#FileChooserOpen"), GetLanguageText("#FileChooserSaveAs"),
                          GetLanguageText("#FileChooserSelectFolder"), GetLanguageText("#FileChooserUp"),
                          GetLanguageText("#OK"), GetLanguageText("#Cancel"), GetLanguageText("#FileChooserNoFile")});
}
