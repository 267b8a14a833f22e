// CmdCreateObject: the field check, the default name and the creation.
#include "editor/commands/CmdCreateObject.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"

namespace {

// The parent's table declares the field, and the field takes objects of the table: its target
// table, or any table for a link field declared without one (the game's action links).
bool FieldTakesTable(int32_t parentTable, int32_t fieldId, int32_t tableId) {
    TQuelvarine* game = GetCommandGame();
    const TDataGroup* group = game->GetDataGroup(parentTable);
    const FieldDescriptor* field = group ? group->FindField(fieldId) : nullptr;
    // An unknown table group and an undeclared field end up here alike, so the descriptor is never
    // read through a null pointer.
    if (!field) return false;
    const bool link = field->type == eDataLink || field->type == eDataLinkList;
    // The open target -2 counts only for the two link types: a link list with target -2 takes
    // objects of table 5 as well as table 9, while one with target 5 takes table 5 alone.
    return field->targetTable == tableId || (link && field->targetTable == -2);
}

// A new character speaks, and offers its choices, in the game's first font: without a font its
// lines are not seen.
void GiveFirstFont(const TQelObjRef& character) {
    std::vector<TQelObjRef> fonts;
    GetCommandGame()->GetGameObject().GetLinksSorted(XmlId::GameFontLinks, fonts);
    // A game without fonts is no error; the character is simply left without one.
    if (fonts.empty()) return;
    for (const int32_t field :
         {XmlId::CharacterFont, XmlId::CharacterActiveDialogFont, XmlId::CharacterInactiveDialogFont})
        character.StoreLink(field, fonts.front(), false, false);
}

} // namespace

// Everything is checked before anything is made: first the table, then the field. A field given by
// the caller must accept the table; without one, the first fitting field of the parent is looked
// up. The restored flag is cleared so that the first Execute creates an object instead of taking
// back a parked one.
bool CmdCreateObject::Prepare() {
    TScriptValue argument;
    GetArgument(0, argument);
    tableId = argument.GetInt();
    if (!GetObjectArgument(1, parent)) parent = GetCommandGame()->GetGameObject().GetId();
    // A negative id stands for the game object, whose fields are looked up under table -1 whatever
    // table the id carries.
    const int32_t parentTable = parent.id < 0 ? -1 : parent.table;
    if (!GetCommandGame()->GetTable(tableId)) {
        QEL_LOG(LOG_WARNING, u"createObject failed: %d is no table.", tableId);
        return false;
    }
    if (GetArgument(2, argument)) {
        fieldId = argument.GetInt();
        if (!FieldTakesTable(parentTable, fieldId, tableId)) {
            wxString fieldName;
            QEL_LOG(LOG_WARNING,
                    u"createObject failed: field %s of the parent does not take objects of table %d.",
                    FieldNameById(fieldName, fieldId), tableId);
            return false;
        }
    } else if (!FindLinkFieldForTable(parentTable, tableId, fieldId)) {
        QEL_LOG(LOG_WARNING, u"createObject failed: the parent has no field for objects of table %d.",
                tableId);
        return false;
    }
    TScriptValue flag;
    name = parser.GetFlagArgument(u"name", &flag) ? flag.GetString() : wxString();
    flush = GetFlushFlag();
    restored = false;
    SetUndoLabel(u"CmdCreateObject%s%s",
                 Utf8ToWxString(GetLanguageTextForKey(
                     GetCommandGame()->GetTableSingularName(tableId, false).ToStdString())),
                 GetObjectLabelText(parent));
    return Execute();
}

bool CmdCreateObject::Execute() {
    if (flush) FlushLinkNotifications();
    // Cleared before the first possible failure, so a run that fails doesn't leave the id of an
    // object from an earlier run.
    made = TObjectId();
    TQelObjRef parentObject;
    if (!ResolveCommandObject(parent, parentObject, true)) {
        QEL_LOG(LOG_ERROR, u"createObject failed: could not find parent object '(%d,%d)'", parent.table,
                parent.id);
        return false;
    }
    TQelObjRef object;
    if (restored) {
        // A redo takes the parked object back instead of creating a second one, so naming and
        // fonts are not repeated.
        object = RestoreParked();
    } else {
        // The default name depends on the parent and field, so it can only be built once the
        // parent is resolved. It is kept in the member.
        if (name.empty()) name = MakeDefaultObjectName(parentObject, tableId, fieldId);
        object = GetCommandGame()->CreateObject(tableId, parentObject, fieldId, false);
        if (!object.IsEmpty()) object.SetName(TUtf8String(name));
        if (!object.IsEmpty() && tableId == TableId::Characters) GiveFirstFont(object);
    }
    // Catches both ways of failing: a creation that gave nothing and a parked object that did not
    // come back.
    if (object.IsEmpty()) {
        QEL_LOG(LOG_ERROR, u"createObject failed: no object of table %d was made.", tableId);
        return false;
    }
    // Announced only after the name and fonts are in place, so whoever reacts to the new entry
    // finds a finished object.
    QelObjectFieldAdded(parentObject, fieldId, object, true);
    Made(object);
    return true;
}
