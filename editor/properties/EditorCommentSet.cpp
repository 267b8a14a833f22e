/*
 * Shows a comment set as a list of entries with an editor for the selected one; the list's
 * selection context drives the entry page, and SetObject points the list at another set.
 */
#include "editor/properties/EditorCommentSet.h"

#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/EditorCommentSetEntry.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/ScrollPane.h"

namespace {
constexpr float kEntryListWidth = 250;
constexpr int32_t kByOrder = 1;
} // namespace

EditorCommentSet::EditorCommentSet() {
    auto* row = new AlignSizer;
    SetSizer(row);
    list = new QelObjListCtrl;
    auto* listPane = new ScrollPane(list);
    listPane->SetPreferredSize(kEntryListWidth, kUnsetSize);
    row->Add(listPane, 0);
    row->Add(entryPage = new EditorCommentSetEntry, 1);
    // This connection is what makes the entry page follow the list; SetObject never addresses that
    // page itself.
    entryPage->GetSelectionContext(0)->Connect(list->GetSelectionContext(), true, false);
}

void EditorCommentSet::SetObject(const TQelObjRef& commentSet) {
    const TQelObjFilter entries(GetEditorGame(), "\\eCommentSets\\VCommentSetEntries\\eCommentSetEntries");
    // The path begins at a comment set, so the set is passed as its root.
    list->SetFilter(&entries, kByOrder, commentSet);
    QelEditor::SetObject(commentSet);
}
