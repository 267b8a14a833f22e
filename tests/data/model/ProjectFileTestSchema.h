// A small project for the project-file tests: a game object, a table that holds a field of
// every value kind with owned and referencing links, the first-pass table 21, and a
// savegame-only table. Names come from the game's name table, so any registered id serves.
#pragma once

#include <string>

#include "data/game/GameFieldNames.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"

namespace files_test {

// The indexes have gaps, so the table count to reserve follows from the highest index and not from
// the number of tables.
enum Table : int32_t { kThings = 0, kLoadings = 21, kActives = 24 };

// Each table has two element ids: the plural one goes to AddTable and the singular one to the data
// group of its objects.
enum Id : int32_t {
    kGameElement = 116,
    kThingsElement = 105,
    kThingElement = 148,
    kLoadingsElement = 351,
    kLoadingElement = 352,
    kActivesElement = 532,
    kActiveElement = 531,
    // Game object fields.
    kGameThings = 117, // owned list of things
    kGameFirst = 121,  // reference to a thing
    kGameText = 124,
    // Its descriptor has the range 1 to 150, so version 149 still has the field and 209 does not.
    kGameOld = 125, // only in files before version 150
    kGamePoint = 126,
    kGameRules = 804,
    kGameState = 468, // savegames only
    // Fields of things, one of each kind.
    kBool = 271,
    kInt = 272,
    kString = 275,
    kPath = 276,
    kFloat = 277,
    kPoint = 278,
    kRect = 279,
    kSprite = 280,
    kLink = 281,
    kChildren = 282,
    kRefs = 283,
    kTexts = 311,
    kBools = 331,
    kInts = 334,
    kStrings = 456,
    kPaths = 457,
    kFloats = 458,
    kPoints = 459,
    kRects = 460,
    kSprites = 461,
    kOwned = 462,
    kThingState = 503, // savegames only
    // Fields of loadings and actives.
    kLoadingInt = 353,
    kLoadingSprite = 355,
    kActiveInt = 521,
    kActiveThing = 522,
};

constexpr int32_t kVersion = 209;

class FileTestProject : public TQuelvarine {
public:
    // The field names are registered before any table or field is set up, and the tables exist
    // before SelectFileVersion looks up their groups.
    FileTestProject() : TQuelvarine(new TDataGroup(this, kGameElement, -1, 2, 1, -1, 1, -1), kVersion) {
        RegisterFieldNames();
        // One more than the highest index, 24 for actives; a table with a higher index needs a
        // larger number here.
        ReserveTables(25);
        AddTable(kThingsElement, kThings, u"eThings", u"Thing", u"Things",
                 new TDataGroup(this, kThingElement, kThings, 2, 1, -1, 1, -1), -1, false);
        AddTable(kLoadingsElement, kLoadings, u"eLoadings", u"Loading", u"Loadings",
                 new TDataGroup(this, kLoadingElement, kLoadings, 0, 1, -1, -1, -1), -1, false);
        AddTable(kActivesElement, kActives, u"eActives", u"Active", u"Actives",
                 new TDataGroup(this, kActiveElement, kActives, 1, -1, -1, 1, -1), -1, false);
        SelectFileVersion(kVersion);
        NewProject();
    }

    // Returns a project of this class, so an empty project made from this one has the same tables
    // and fields.
    TQuelvarine* CreateEmptyProject() const override { return new FileTestProject(); }

    void SelectFileVersion(int32_t version) override {
        // Selecting the current version again keeps the groups as they are. This relies on the
        // version being recorded at the end, after all fields have been added.
        if (version == GetSelectedFileVersion()) return;
        // The size has to cover the field ids used below, the highest of which is 804.
        AllocateFieldIndex(961);
        TDataGroup* game = GetDataGroup(-1);
        game->Reset(version, kVersion);
        game->AddField(FieldDescriptor(kGameThings, eDataLinkList, kThings, 1, -1));
        game->AddField(FieldDescriptor(kGameFirst, eDataLink, kThings, 1, -1));
        game->AddField(FieldDescriptor(kGameText, eDataString, 1, -1));
        game->AddField(FieldDescriptor(kGameOld, eDataString, 1, 150));
        game->AddField(FieldDescriptor(kGamePoint, eDataPoint, 1, -1));
        game->AddField(FieldDescriptor(kGameRules, eDataInt, 1, -1));
        // The longer descriptor form, ending in -2, marks a field that only savegames have;
        // kThingState and kActiveInt use it too.
        game->AddField(FieldDescriptor(kGameState, eDataInt, 1, -1, -1, 1, -1, -2));

        TDataGroup* things = GetDataGroup(kThings);
        things->Reset(version, kVersion);
        // Id and type pairs for the fields that need no target table, one for each plain value
        // kind.
        const int32_t plain[][2] = {
            {kBool, eDataBool},          {kInt, eDataInt},
            {kString, eDataString},      {kPath, eDataPath},
            {kFloat, eDataFloat},        {kPoint, eDataPoint},
            {kRect, eDataRect},          {kSprite, eDataSprite},
            {kTexts, eDataTextList},     {kBools, eDataBoolList},
            {kInts, eDataIntList},       {kStrings, eDataStringList},
            {kPaths, eDataPathList},     {kFloats, eDataFloatList},
            {kPoints, eDataPointList},   {kRects, eDataRectList},
            {kSprites, eDataSpriteList},
        };
        for (const auto& field : plain)
            things->AddField(FieldDescriptor(field[0], field[1], 1, -1));
        // All four link fields point back to things, so a file can contain nested things, forward
        // references and cycles within a single table.
        things->AddField(FieldDescriptor(kLink, eDataLink, kThings, 1, -1));
        things->AddField(FieldDescriptor(kChildren, eDataLinkList, kThings, 1, -1));
        things->AddField(FieldDescriptor(kRefs, eDataLinkList, kThings, 1, -1));
        things->AddField(FieldDescriptor(kOwned, eDataLink, kThings, 1, -1));
        things->AddField(FieldDescriptor(kThingState, eDataInt, 1, -1, -1, 1, -1, -2));

        TDataGroup* loadings = GetDataGroup(kLoadings);
        // This table has no link fields, so its objects can be read without any other object being
        // present.
        loadings->Reset(version, kVersion);
        loadings->AddField(FieldDescriptor(kLoadingInt, eDataInt, 1, -1));
        loadings->AddField(FieldDescriptor(kLoadingSprite, eDataSprite, 1, -1));

        TDataGroup* actives = GetDataGroup(kActives);
        actives->Reset(version, kVersion);
        actives->AddField(FieldDescriptor(kActiveInt, eDataInt, 1, -1, -1, 1, -1, -2));
        // The last argument is the target table here, where the line above has -2 for a plain
        // value.
        actives->AddField(FieldDescriptor(kActiveThing, eDataLink, 1, -1, -1, 1, -1, kThings));
        SetSelectedFileVersion(version);
    }
};

} // namespace files_test
