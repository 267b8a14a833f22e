// A small project for the data model's tests: a game object, three tables with fields of
// every kind, links and owned children, and a recording project-file writer.
#pragma once

#include <string>
#include <vector>

#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/TProjectFileWriter.h"

namespace test {

// These are table indexes, used to look up data groups and to name the target of a link field; the
// numbers 101 to 103 given to AddTable are separate.
enum Table : int32_t { kSceneTable = 0, kItemTable = 1, kActiveTable = 2 };

// All ids share one number space across the game object and the tables, and each lies below the
// 961 passed to AllocateFieldIndex.
enum Field : int32_t {
    kGameInt = 150,
    kGameScenes = 151, // owned list of scenes
    kBool = 200,
    kInt = 201,
    kString = 202,
    kPath = 203,
    kFloat = 204,
    kPoint = 205,
    kRect = 206,
    kSprite = 207,
    kLink = 208,  // reference to an item
    kItems = 209, // owned list of items
    kRefs = 210,  // list of references to items
    kTextList = 211,
    kBoolList = 212,
    kIntList = 213,
    kStringList = 214,
    kPathList = 215,
    kFloatList = 216,
    kPointList = 217,
    kRectList = 218,
    kSpriteList = 219,
    kOwnedItem = 220, // owned single item
    kItemInt = 300,
    kItemLink = 301,     // reference to an item
    kItemRefs = 302,     // list of references to items
    kItemChildren = 303, // owned list of items
    kActiveSource = 400,
    kValueInt = 328,
    kValueFloat = 805,
    // List of items in which an empty link keeps its place, unlike kItemRefs, which refuses one.
    kComponents = 901,
};

constexpr int32_t kVersion = 209;

class TestProject : public TQuelvarine {
public:
    // The order matters: the tables and their data groups must exist before SelectFileVersion
    // fills them with fields, and NewProject comes after the fields are known. The virtual call
    // reaches the override below because it is made from this class's own constructor.
    TestProject() : TQuelvarine(new TDataGroup(this, 100, -1, 1, -1), kVersion) {
        ReserveTables(3);
        AddTable(101, kSceneTable, u"eScenes", u"Scene", u"Scenes",
                 new TDataGroup(this, 101, kSceneTable, 1, -1), -1, false);
        AddTable(102, kItemTable, u"eItems", u"Item", u"Items", new TDataGroup(this, 102, kItemTable, 1, -1),
                 -1, false);
        // The only table that passes a field id, kActiveSource, where the others pass -1.
        AddTable(103, kActiveTable, u"eActives", u"Active", u"Actives",
                 new TDataGroup(this, 103, kActiveTable, 1, -1), kActiveSource, false);
        SelectFileVersion(kVersion);
        NewProject();
    }

    // Rebuilds the fields of all four groups for the given version: each group is reset before its
    // fields are added, and the version is recorded once everything is in place.
    void SelectFileVersion(int32_t version) override {
        AllocateFieldIndex(961);
        // Index -1 stands for the game object, which belongs to no table.
        TDataGroup* game = GetDataGroup(-1);
        game->Reset(version, kVersion);
        game->AddField(FieldDescriptor(kGameInt, eDataInt, 1, -1));
        game->AddField(FieldDescriptor(kGameScenes, eDataLinkList, kSceneTable, 1, -1));

        TDataGroup* scenes = GetDataGroup(kSceneTable);
        scenes->Reset(version, kVersion);
        // Pairs of field id and value type for fields that need no target table. A new plain scene
        // field needs only a row here; link fields are added separately below because their
        // descriptor also names a table.
        const int32_t sceneFields[][2] = {
            {kBool, eDataBool},
            {kInt, eDataInt},
            {kString, eDataString},
            {kPath, eDataPath},
            {kFloat, eDataFloat},
            {kPoint, eDataPoint},
            {kRect, eDataRect},
            {kSprite, eDataSprite},
            {kTextList, eDataTextList},
            {kBoolList, eDataBoolList},
            {kIntList, eDataIntList},
            {kStringList, eDataStringList},
            {kPathList, eDataPathList},
            {kFloatList, eDataFloatList},
            {kPointList, eDataPointList},
            {kRectList, eDataRectList},
            {kSpriteList, eDataSpriteList},
            {kValueInt, eDataInt},
            {kValueFloat, eDataFloat},
        };
        for (const auto& field : sceneFields)
            scenes->AddField(FieldDescriptor(field[0], field[1], 1, -1));
        // These descriptors name only a type and a target table. kItems and kRefs differ in
        // nothing but the id, so a descriptor does not show which of them owns its items.
        scenes->AddField(FieldDescriptor(kLink, eDataLink, kItemTable, 1, -1));
        scenes->AddField(FieldDescriptor(kItems, eDataLinkList, kItemTable, 1, -1));
        scenes->AddField(FieldDescriptor(kRefs, eDataLinkList, kItemTable, 1, -1));
        scenes->AddField(FieldDescriptor(kOwnedItem, eDataLink, kItemTable, 1, -1));

        TDataGroup* items = GetDataGroup(kItemTable);
        items->Reset(version, kVersion);
        items->AddField(FieldDescriptor(kItemInt, eDataInt, 1, -1));
        // Items link to items, so the tests can build nested children, and references among items,
        // from a single table.
        items->AddField(FieldDescriptor(kItemLink, eDataLink, kItemTable, 1, -1));
        items->AddField(FieldDescriptor(kItemRefs, eDataLinkList, kItemTable, 1, -1));
        items->AddField(FieldDescriptor(kItemChildren, eDataLinkList, kItemTable, 1, -1));
        items->AddField(FieldDescriptor(kComponents, eDataLinkList, kItemTable, 1, -1));

        TDataGroup* actives = GetDataGroup(kActiveTable);
        actives->Reset(version, kVersion);
        actives->AddField(FieldDescriptor(kActiveSource, eDataLink, kSceneTable, 1, -1));
        // Comes last, so the recorded version matches groups that are completely filled.
        SetSelectedFileVersion(version);
    }

    // A scene owned by the game object.
    TQelObjRef NewScene() { return CreateObject(kSceneTable, GetGameObject(), kGameScenes, false); }
    // The field must be one of the parent's own link fields to items, such as kItems for a scene
    // or kItemChildren for an item.
    TQelObjRef NewItem(const TQelObjRef& parent, int32_t field) {
        return CreateObject(kItemTable, parent, field, false);
    }
};

// Records every writer call as one line of text.
class RecordingWriter : public TProjectFileWriter {
public:
    // One line per call, in call order: the kind, the field id and, if there is one, the value, as
    // in "int 201=5".
    std::vector<std::string> calls;
    // Together with version, this is what the writer reports to code that asks what to write; a
    // test sets both before writing.
    bool savegame = false;
    int32_t version = kVersion;

    bool Finish() override { return true; }
    void BeginElement(int32_t id) override { Add("begin", id); }
    void OpenElement(int32_t id) override { Add("open", id); }
    void WriteValueAttribute(int32_t id, const TFieldValue& value) override {
        Add("value", id, value.ToText().ToUtf8());
    }
    void WriteBoolAttribute(int32_t id, bool value) override { Add("bool", id, value ? "T" : "F"); }
    // std::to_string prints six decimals, so 1.5 is recorded as "1.500000".
    void WriteFloatAttribute(int32_t id, float value) override { Add("float", id, std::to_string(value)); }
    void WriteIntAttribute(int32_t id, int32_t value) override { Add("int", id, std::to_string(value)); }
    void WriteStringAttribute(int32_t id, const TUtf8String& value) override {
        Add("string", id, value.CStr());
    }
    // Carries no id, so these two lines are the only ones without a number.
    void EndStartTag(bool hasChildren) override {
        calls.push_back(hasChildren ? "endstart children" : "endstart");
    }
    void EndElement(int32_t id) override { Add("end", id); }
    // Lists are recorded by length and not by content: three entries under id 212 give "boollist
    // 212=3", and an empty list still shows "=0".
    void WriteBoolList(int32_t id, const std::vector<bool>& list) override {
        Add("boollist", id, Count(list));
    }
    void WriteTextList(int32_t id, const std::vector<TextValue>& list) override {
        Add("textlist", id, Count(list));
    }
    void WriteFloatList(int32_t id, const std::vector<float>& list) override {
        Add("floatlist", id, Count(list));
    }
    void WriteIntList(int32_t id, const std::vector<int32_t>& list) override {
        Add("intlist", id, Count(list));
    }
    void WritePointList(int32_t id, const std::vector<wxPoint>& list) override {
        Add("pointlist", id, Count(list));
    }
    void WriteStringList(int32_t id, const std::vector<TUtf8String>& list) override {
        Add("stringlist", id, Count(list));
    }
    // Takes the same list type as WriteStringList; only the recorded word tells the two calls
    // apart.
    void WritePathList(int32_t id, const std::vector<TUtf8String>& list) override {
        Add("pathlist", id, Count(list));
    }
    void WriteSpriteList(int32_t id, const std::vector<TSprite>& list) override {
        Add("spritelist", id, Count(list));
    }
    void WriteRectList(int32_t id, const std::vector<TRect>& list) override {
        Add("rectlist", id, Count(list));
    }
    // Records the path alone, so sprites that differ in anything else give the same line.
    void WriteSprite(int32_t id, const TSprite& sprite) override {
        Add("sprite", id, sprite.GetPathRef().CStr());
    }
    // Written as x, y, width, height: a rectangle at 1,2 of size 30 by 40 under kRect gives "rect
    // 206=1,2,30,40".
    void WriteRect(int32_t id, const TRect& r) override {
        Add("rect", id,
            std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                std::to_string(r.height));
    }
    void WritePoint(int32_t id, const wxPoint& p) override {
        Add("point", id, std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void WriteWideStringAttribute(int32_t id, const wxString& value) override {
        Add("wide", id, value.ToUtf8());
    }
    bool IsSavegame() const override { return savegame; }
    // The range includes from and excludes to, and -1 leaves it open at the top. For version 209,
    // the range 209 to 210 holds, 150 to 209 does not, and 1 to -1 does.
    bool IsVersionInRange(int32_t from, int32_t to) const override {
        return version >= from && (to == -1 || version < to);
    }

private:
    template <class List> static std::string Count(const List& list) { return std::to_string(list.size()); }
    // An empty value drops the equals sign as well, so an empty string under id 202 is recorded as
    // "string 202".
    void Add(const char* what, int32_t id, const std::string& value = std::string()) {
        calls.push_back(std::string(what) + " " + std::to_string(id) + (value.empty() ? "" : "=" + value));
    }
};

} // namespace test
