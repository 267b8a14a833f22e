// Field and table helpers of the editor: which table owns a field id, a field's value type
// and name, names of value types, the field-name map, the editor's game and its languages and an
// object dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wxString.h"

class TQuelvarine;
class TQuelvarineGame;
class TQelObjRef;

// The table whose field group holds the field (-1 the game object); 44 and one error line
// when no table does.
int32_t FindTableID(const TQuelvarine& project, int32_t fieldId);
// The field's DataTypeCode in the table's group; -1 when the group lacks it.
int32_t GetFieldValueTypeInTable(const TQuelvarine& project, int32_t tableId, int32_t fieldId);
// The first link-list field of the table whose links go to the target table; -1 when none.
int32_t FindLinkListField(const TQuelvarine& project, int32_t tableId, int32_t targetTable);

// The project open in the editor; null until the editor sets it up.
TQuelvarineGame* GetEditorGame();
void SetEditorGame(TQuelvarineGame* game);
// The editor's game's languages in their order; none without a game.
std::vector<TQelObjRef> GetEditorGameLanguages();
// The field's DataTypeCode in the editor's game; -1 when no table holds it.
int32_t GetFieldValueType(int32_t fieldId);

wxString& FieldNameById(wxString& out, int32_t fieldId);
wxString FieldTypeName(int32_t typeCode);
// The map from field names (without "V") to ids; true when the id is not 0.
bool RegisterFieldName(const wxString& name, int32_t fieldId);
// Fills the field-name map with the names of ids 101 to 960, as the editor's start-up does.
void RegisterEditorFieldNames();
// A registered name's id, else the text's leading number (0 when there is none).
int32_t FieldIdByName(const wxString& text);
int32_t FieldIdByName(const std::string& text);

// Five lines about the object at info level.
void DumpObject(const TQelObjRef& object);
