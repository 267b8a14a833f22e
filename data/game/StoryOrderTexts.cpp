// StoryOrderTexts: the walk over the game's structure.
#include "data/game/StoryOrderTexts.h"

#include <algorithm>
#include <set>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "files/TextValue.h"

namespace {

using StoryRefs = std::vector<TQelObjRef>;

// The list is returned by value, so a range-based for can loop directly over the call: the
// temporary lives until the loop ends.
StoryRefs ByOrder(const TQelObjRef& object, int32_t fieldId) {
    StoryRefs list;
    object.GetLinksSorted(fieldId, list);
    return list;
}

// Works on its own copy, so the caller's list keeps its order. std::sort is not stable, so objects
// that compare equal by name may come out in either order.
StoryRefs ByName(StoryRefs list) {
    std::sort(list.begin(), list.end(), CompareObjectsByName);
    return list;
}

StoryRefs ByName(const TQelObjRef& object, int32_t fieldId) {
    return ByName(ByOrder(object, fieldId));
}

// Asks for the unsorted table, since the sort by name follows anyway.
StoryRefs TableByName(TQuelvarine& project, int32_t tableId) {
    StoryRefs list;
    project.GetObjects(tableId, list, false);
    return ByName(std::move(list));
}

bool IsText(const TQelObjRef& object) {
    // The emptiness test comes first so that GetId is not asked of an empty reference.
    return !object.IsEmpty() && object.GetId().table == TableId::Texts;
}

void AppendText(StoryRefs& out, const TQelObjRef& object) {
    if (IsText(object)) out.push_back(object);
}

// The Texts object linked in the field, when one of its language entries has text.
void AppendNameText(StoryRefs& out, const TQelObjRef& object, int32_t fieldId) {
    const TQelObjRef text = object.GetLink(fieldId);
    if (!IsText(text)) return;
    TTextList entries;
    text.GetTextList(XmlId::TextTextLanguages, entries);
    // Entries that are all empty, or no entries at all, leave the name out.
    if (std::any_of(entries.begin(), entries.end(), [](const TextValue& e) { return e.text.GetSize() > 0; }))
        out.push_back(text);
}

void AppendActionTexts(StoryRefs& out, const StoryRefs& actions) {
    for (const TQelObjRef& action : actions)
        CollectActionTexts(out, action);
}

// The Texts objects among the component links of each component in the field, by order.
void AppendComponentTexts(StoryRefs& out, const TQelObjRef& object, int32_t fieldId) {
    for (const TQelObjRef& component : ByOrder(object, fieldId))
        for (const TQelObjRef& link : ByOrder(component, XmlId::ComponentLinks))
            AppendText(out, link);
}

// Walks a dialog depth first. The set holds the dialogs on the current path, not all those seen: A
// to B to A stops at the second A, but two parts of A that both lead to C collect the texts of C
// twice.
void CollectDialog(StoryRefs& out, const TQelObjRef& dialog, std::set<int32_t>& active) {
    if (dialog.IsEmpty() || !active.insert(dialog.GetId().id).second) return;
    for (const TQelObjRef& part : ByOrder(dialog, XmlId::DialogDialogParts)) {
        AppendText(out, part.GetLink(XmlId::DialogPartText));
        AppendText(out, part.GetLink(XmlId::DialogPartAltText));
        AppendText(out, part.GetLink(XmlId::DialogPartAnswerText));
        const TQelObjRef next = part.GetLink(XmlId::DialogPartNextDialog);
        // The whole following dialog is written before the texts of this part's own action.
        if (!next.IsEmpty()) CollectDialog(out, next, active);
        const TQelObjRef action = part.GetLink(XmlId::DialogPartAction);
        if (!action.IsEmpty()) CollectActionTexts(out, action);
    }
    // Leaving the dialog frees its id for other branches. The early return above skips this, so a
    // repeated dialog does not remove the entry of the outer call.
    active.erase(dialog.GetId().id);
}

void CollectStoryTexts(TQuelvarine& project, StoryRefs& out) {
    const TQelObjRef game = project.GetGameObject();
    // A game with this name keeps texts directly in its scene links. They are taken in link order,
    // and the rest of the walk is skipped.
    if (game.GetName() == TUtf8String(wxString(u"##TEXTS"))) {
        for (const TQelObjRef& object : ByOrder(game, XmlId::GameSceneLinks))
            AppendText(out, object);
        return;
    }
    // Order within a scene: the objects with their names, actions and components, then the scene's
    // own actions, then those of its action areas.
    for (const TQelObjRef& scene : ByName(game, XmlId::GameSceneLinks)) {
        for (const TQelObjRef& object : ByName(scene, XmlId::SceneObjects)) {
            AppendNameText(out, object, XmlId::ObjectName);
            AppendActionTexts(out, ByName(object, XmlId::ObjectActions));
            AppendComponentTexts(out, object, XmlId::ObjectComponents);
        }
        AppendActionTexts(out, ByName(scene, XmlId::SceneActions));
        for (const TQelObjRef& area : ByName(scene, XmlId::SceneActionAreas))
            for (const TQelObjRef& areaAction : ByOrder(area, XmlId::ActionAreaActions))
                CollectActionTexts(out, areaAction.GetLink(XmlId::AreaActionAction));
    }
    for (const TQelObjRef& item : ByName(game, XmlId::GameItems)) {
        AppendNameText(out, item, XmlId::ObjectName);
        AppendActionTexts(out, ByName(item, XmlId::ObjectActions));
    }
    StoryRefs commentSets;
    project.GetObjects(TableId::CommentSets, commentSets, false);
    // The sets keep the order of the table, but the texts within each set are sorted by name and
    // not by entry.
    for (const TQelObjRef& set : commentSets) {
        StoryRefs texts;
        for (const TQelObjRef& entry : ByOrder(set, XmlId::CommentSetEntries))
            AppendText(texts, entry.GetLink(XmlId::CommentSetEntryText));
        for (const TQelObjRef& text : ByName(std::move(texts)))
            out.push_back(text);
    }
    for (const TQelObjRef& character : ByName(game, XmlId::GameCharacterLinks)) {
        AppendNameText(out, character, XmlId::CharacterName);
        AppendActionTexts(out, ByName(character, XmlId::CharacterActions));
        for (const TQelObjRef& dialog : ByName(character, XmlId::CharacterDialogs))
            CollectDialogTexts(out, dialog);
    }
    AppendActionTexts(out, ByName(game, XmlId::GameActions));
    // Unset actions need no check here, because CollectActionTexts returns at once for an empty
    // reference.
    for (int32_t fieldId :
         {XmlId::GameStartAction, XmlId::GameRightClickAction, XmlId::GameLeftDblClickAction,
          XmlId::GameLeftHoldAction, XmlId::GameLeftHoldingAction})
        CollectActionTexts(out, game.GetLink(fieldId));
    for (const TQelObjRef& button : TableByName(project, TableId::Buttons)) {
        AppendNameText(out, button, XmlId::ButtonName);
        StoryRefs actions;
        // Unlike the other action lists, these are used in the order GetLinks delivers, with no
        // sort by name.
        button.GetLinks(XmlId::ButtonActions, 0, actions);
        AppendActionTexts(out, actions);
    }
    for (const TQelObjRef& interface : TableByName(project, TableId::Interfaces)) {
        CollectActionTexts(out, interface.GetLink(XmlId::InterfaceLeaveAction));
        for (const TQelObjRef& button : ByOrder(interface, XmlId::InterfaceButtons))
            AppendComponentTexts(out, button, XmlId::ButtonComponents);
    }
    for (const TQelObjRef& frame : TableByName(project, TableId::AnimationFrames)) {
        const TQelObjRef action = frame.GetLink(XmlId::AnimationFrameAction);
        if (!action.IsEmpty()) CollectActionTexts(out, action);
    }
}

} // namespace

// Takes just the direct links of the action's parts that are Texts objects. Links to other kinds
// of object are passed over and not followed.
void CollectActionTexts(StoryRefs& out, const TQelObjRef& action) {
    if (action.IsEmpty()) return;
    for (const TQelObjRef& part : ByOrder(action, XmlId::ActionActionParts))
        AppendText(out, part.GetLink(XmlId::ActionPartLink));
}

// Each call starts with an empty path, so a dialog reached from two starting dialogs is collected
// for both.
void CollectDialogTexts(StoryRefs& out, const TQelObjRef& dialog) {
    std::set<int32_t> active;
    CollectDialog(out, dialog, active);
}

// Appends to the list without clearing it. For Texts the sorted flag has no effect; the walk sets
// the order, and a text used in several places appears several times.
void GetObjectsForTextExport(TQuelvarine& project, int32_t tableId, StoryRefs& out, bool sorted) {
    if (tableId != TableId::Texts) {
        project.GetObjects(tableId, out, sorted);
        return;
    }
    CollectStoryTexts(project, out);
}
