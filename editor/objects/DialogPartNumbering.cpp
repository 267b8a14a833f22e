/*
 * Numbers dialog parts by their place in the tree, in two directions. Renaming walks down: each
 * part gets its number, and the dialog its next-dialog link leads to is named with that number as
 * prefix. A single lookup walks up instead, putting the position found at each enclosing dialog in
 * front of the number so far. Names go through ExecSetName without a group mark, so the
 * project-wide run joins its commands into a group only after they have run.
 */
#include "editor/objects/DialogPartNumbering.h"

#include <algorithm>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/NameTextCut.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Applies to the part's text alone; the number in front of it is not counted.
constexpr int kDialogPartTextLimit = 80;

// Counts from 1 in the dialog's link order, so that 0 is free to mean that the part is not in the
// list.
int32_t PositionInDialog(const TQelObjRef& dialog, const TQelObjRef& part) {
    std::vector<TQelObjRef> parts;
    dialog.GetLinks(XmlId::DialogDialogParts, 1, parts);
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].GetId() == part.GetId()) return int32_t(i) + 1;
    return 0;
}

// Works depth first: with prefix "3." the second part becomes "3.2." and the first part of its
// follow-up dialog "3.2.1.". path holds only the dialogs between the start and this one, not all
// that were visited. A dialog reached from two branches is therefore named twice, and the later
// number stays.
void NameDialogPartsOnPath(const TQelObjRef& dialog, const TObjectId& excluded, wxString prefix,
                           std::vector<TObjectId>& path) {
    if (std::find(path.begin(), path.end(), dialog.GetId()) != path.end()) {
        LogPrintf(LOG_WARNING, u"%s %s", u"NameDialogParts",
                  u"The follow-up dialogs lead back to a dialog being named; it is skipped.");
        return;
    }
    // For a character's dialog the number is empty as well, so its parts start at "1.".
    if (prefix.IsEmpty()) prefix = GetDialogPartNumber(dialog);
    path.push_back(dialog.GetId());
    std::vector<TQelObjRef> parts;
    dialog.GetLinks(XmlId::DialogDialogParts, 1, parts);
    int32_t counter = 1;
    for (const TQelObjRef& part : parts) {
        // Skipped before the counter moves, so the parts behind it close up: of A, B and C with B
        // excluded, A gets "1." and C "2.". The dialogs below the excluded part are not visited
        // either.
        if (part.GetId() == excluded) continue;
        const wxString number = prefix + wxString::Format(u"%d.", counter);
        const wxString name = FormatDialogPartName(part, number);
        ExecSetName(part, name, TCommand::kNoMark, wxString());
        const TQelObjRef next = part.GetLink(XmlId::DialogPartNextDialog);
        // The part's own number becomes the prefix. The exclusion holds for the starting dialog
        // only, so an empty id goes down.
        if (next.IsSet()) NameDialogPartsOnPath(next, TObjectId(), number, path);
        ++counter;
    }
    path.pop_back();
}

} // namespace

// child is the part whose position the next dialog above is asked for. For the second part of a
// dialog under the third part of a character's dialog, the climb finds "2.", moves child to the
// enclosing part, puts "3." in front and stops at the character with "3.2.".
wxString GetDialogPartNumber(const TQelObjRef& object) {
    wxString number;
    TQelObjRef child = object;
    TQelObjRef node = object.GetParent();
    // A parent chain that runs in a circle is cut at the depth no real tree reaches.
    for (int depth = 0; node.IsSet() && depth < 10000; ++depth) {
        const int32_t table = node.GetId().table;
        if (table == TableId::DialogParts) {
            child = node;
        } else if (table == TableId::Dialogs) {
            if (const int32_t position = PositionInDialog(node, child))
                number = wxString::Format(u"%d.", position) + number;
        } else {
            break;
        }
        node = node.GetParent();
    }
    return number;
}

wxString FormatDialogPartName(const TQelObjRef& part, const wxString& number) {
    // A new part owns an empty text: that counts as no text.
    const wxString shown = TTextRef(part.GetLink(XmlId::DialogPartText)).GetText();
    if (shown.IsEmpty()) return number;
    return number + u" " + CutNameText(shown, kDialogPartTextLimit);
}

// FormatDialogPartName returns either the bare number or something longer, so comparing lengths
// tells whether there was a text. Without one a blank is still added: "3.2." becomes "3.2. ".
wxString GetDialogPartDisplayName(const TQelObjRef& part) {
    const wxString number = GetDialogPartNumber(part);
    const wxString named = FormatDialogPartName(part, number);
    return named.Length() > number.Length() ? named : number + u" ";
}

void NameDialogParts(const TQelObjRef& dialog, const TObjectId& excluded, const wxString& prefix) {
    std::vector<TObjectId> path;
    NameDialogPartsOnPath(dialog, excluded, prefix, path);
}

void RenumberDialogParts(const TQelObjRef& dialog, const TObjectId& excluded) {
    NameDialogParts(dialog, excluded, wxString());
}

// Starts only from dialogs that a character owns; follow-up dialogs are reached from there with
// their full prefix.
void GenerateDialogLayerNames() {
    TQuelvarine* project = GetEditorGame();
    TCommandQueue* queue = GetCommandQueue();
    if (!project || !queue) return;
    // The number of renames is not known beforehand, so the queue positions before and after
    // enclose the group. From 10 to 13, the commands 11 to 13 are ours: 11 gets the first mark, 13
    // the last mark and the description.
    const int32_t first = queue->GetCurrentIndex();
    std::vector<TQelObjRef> dialogs;
    project->GetObjects(TableId::Dialogs, dialogs, false);
    for (const TQelObjRef& dialog : dialogs) {
        const TQelObjRef owner = dialog.GetParent();
        if (owner.IsSet() && owner.GetId().table == TableId::Characters)
            NameDialogParts(dialog, TObjectId(), wxString());
    }
    const int32_t last = queue->GetCurrentIndex();
    // Fewer than two new commands need no group: with one, last is 11 and first + 2 is 12.
    if (last < first + 2) return;
    if (TCommand* opening = queue->GetCommand(first + 1)) opening->SetGroupMark(TCommand::kGroupFirst);
    if (TCommand* closing = queue->GetCommand(last)) {
        closing->SetGroupMark(TCommand::kGroupLast);
        closing->SetDescription(GetLanguageText(wxString(u"CmdDialogLayerNamesGenerated")));
    }
}
