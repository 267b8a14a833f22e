// GameTables: the 44 tables of a game project, their names, file kinds and file versions,
// and the routines that declare them and lay their fields out for a version window.
#pragma once

#include <cstdint>
#include <span>

class TDataGroup;
class TQuelvarine;

struct GameTableRow {
    int32_t pluralId; // the table element; its name is also the plural name
    int32_t tableId;
    int32_t singularId;  // the object element; its name is also the singular name
    int32_t storageMode; // 0 project files, 1 savegames, 2 both
    int32_t projectFrom; // [from, to), -1 for an open end
    int32_t projectTo;
    int32_t saveFrom;
    int32_t saveTo;
    int32_t activeLinkField; // -1 when the table holds no active objects
    bool declarationFlag;
};

constexpr int32_t kGameFileVersion = 209;
// Field ids lie below this: one field-index entry per id 0 to 960.
constexpr int32_t kGameFieldIndexSize = 961;

// The tables in declaration order: Loadings, then 0 to 20, then 22 to 43.
std::span<const GameTableRow> GetGameTableRows();

// The field group of the game object: element "Game", table -1, both file kinds, all versions.
TDataGroup* CreateGameObjectGroup(TQuelvarine* project);
// Reserves the 44 tables and declares each with a new, empty field group.
void DeclareGameTables(TQuelvarine& project);
// Runs the field declaration of the game object's group and of every table's group, in
// declaration order, for the window (fileVersion, currentVersion).
void DeclareGameFields(TQuelvarine& project, TDataGroup& gameGroup, int32_t fileVersion,
                       int32_t currentVersion);
