// Field and table helpers: owners of field ids, names both ways, type names and the dump.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/objects/FieldHelpers.h"
#include "platform/MessageLog.h"
#include "tests/platform/TempFolder.h"

namespace {

// Checks the field helpers against the tables of a fresh game: from a field id to its owner table
// and value type, between ids and names, and from an object to its dump in the log. The log is
// process-wide, so the tests that read it capture it first and then search the captured text.
TEST(FieldHelpersTest, OwnerTableOfAFieldId) {
    TQuelvarineGame game;
    EXPECT_EQ(FindTableID(game, XmlId::GameWindowResolution), -1);
    EXPECT_EQ(FindTableID(game, XmlId::SceneObjects), TableId::Scenes);
    LogFileCapture log;
    EXPECT_EQ(FindTableID(game, 99999), 44);
    const std::string text = log.Text();
    EXPECT_NE(text.find("FindTableID Invalid field-ID."), std::string::npos) << text;
    // One line break means the unknown id was reported exactly once.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(GetFieldValueTypeInTable(game, TableId::Scenes, XmlId::SceneObjects), 17);
    // The field belongs to scenes, so asking for it in the objects table gives -1.
    EXPECT_EQ(GetFieldValueTypeInTable(game, TableId::Objects, XmlId::SceneObjects), -1);
    EXPECT_EQ(FindLinkListField(game, TableId::Game, TableId::Scenes), XmlId::GameSceneLinks);
}

TEST(FieldHelpersTest, NamesAndTypeNames) {
    TQuelvarineGame game;
    RegisterEditorFieldNames();
    // Text made of digits is taken as the id itself, so "136" and "SceneObjects" both give 136.
    EXPECT_EQ(FieldIdByName(std::string("136")), 136);
    EXPECT_EQ(FieldIdByName(std::string("SceneObjects")), 136);
    EXPECT_EQ(FieldIdByName(std::string("")), 0);
    wxString name;
    EXPECT_EQ(FieldNameById(name, 136), wxString(u"SceneObjects"));
    EXPECT_EQ(FieldTypeName(5), wxString(u"CONTENT"));
    EXPECT_EQ(FieldTypeName(17), wxString(u"LINKS"));
    EXPECT_EQ(FieldTypeName(20), wxString(u"VBOOL"));
    for (int32_t code : {18, 19, 21, -1})
        EXPECT_EQ(FieldTypeName(code), wxString(u"UNKNOWN")) << code;
}

TEST(FieldHelpersTest, DumpNamesObjectParentAndField) {
    TQuelvarineGame game;
    TQelObjRef hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    hall.SetName(TUtf8String("Hall"));
    TQelObjRef door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
    door.SetName(TUtf8String("Door"));
    // The level is global: it is remembered here and put back once both dumps are done. The dump
    // is silent at warning level and appears at info level.
    const int32_t level = GetLogLevel();
    LogFileCapture log;
    SetLogLevel(LOG_WARNING);
    DumpObject(door);
    EXPECT_EQ(log.Text(), "");
    SetLogLevel(LOG_INFO);
    DumpObject(door);
    SetLogLevel(level);
    const std::string text = log.Text();
    EXPECT_NE(text.find("*** Object-dump: \"Door\" ***"), std::string::npos) << text;
    EXPECT_NE(text.find(" Table: eObjects (Id: 6)"), std::string::npos) << text;
    EXPECT_NE(text.find(" GetParent(): Hall"), std::string::npos) << text;
    // The dump shows the field name with a leading V, while FieldNameById gives plain SceneObjects
    // for 136.
    EXPECT_NE(text.find(" ParentField: 136 (VSceneObjects)"), std::string::npos) << text;
    EXPECT_NE(text.find("*** end of dump ***"), std::string::npos) << text;
}

} // namespace
