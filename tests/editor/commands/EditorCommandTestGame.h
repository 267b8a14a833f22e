// Test fixture: a game with a scene holding a door (which owns an animation) and a key, the
// editor's command set started on it with a settings file in a temporary folder, and helpers
// that run command strings and Lua expressions.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>
#include <regex>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "tests/platform/TempFolder.h"

class EditorCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetEditorGame(&game);
        RegisterEditorFieldNames();
        hall = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
        hall.SetName(TUtf8String("Hall"));
        door = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        door.SetName(TUtf8String("Door"));
        animation = game.CreateObject(TableId::Animations, door, XmlId::ObjectAnimations, false);
        animation.SetName(TUtf8String("Swing"));
        key = game.CreateObject(TableId::Objects, hall, XmlId::SceneObjects, false);
        key.SetName(TUtf8String("Key"));
        settings = TIniFile(folder.Engine("qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(&game);
        state = GetLuaState();
    }
    void TearDown() override {
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
    }

    // Runs a command string as the editor's controls do.
    bool Run(const std::string& text) {
        return ExecuteCommandString(Utf8ToWxString(text), nullptr, 0, wxString());
    }
    // The tostring of "return <expression>", or "error: <message>".
    std::string Eval(const std::string& expression) {
        const std::string code = "return tostring(" + expression + ")";
        std::string result;
        if (luaL_dostring(state, code.c_str()) != LUA_OK)
            result = std::string("error: ") + (lua_tostring(state, -1) ? lua_tostring(state, -1) : "");
        else
            result = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_settop(state, 0);
        return result;
    }
    // The names of a list in display order (sorted by order) or as stored.
    static std::string LinkedNames(const TQelObjRef& parent, int32_t field, int32_t sort = 1) {
        std::vector<TQelObjRef> list;
        parent.GetLinks(field, sort, list);
        std::string names;
        for (const TQelObjRef& object : list)
            names += (names.empty() ? "" : ",") + object.GetName().ToStdString();
        return names;
    }
    static std::string Ref(const TQelObjRef& object) {
        return "'" + WxStringToUtf8(GetObjectIdText(object)) + "'";
    }
    TQelObjRef Find(const TObjectId& id) const {
        TQelObjRef object;
        game.GetObject(id, object);
        return object;
    }
    TCommandQueue& Queue() { return *GetCommandQueue(); }
    // Everything the project holds, as its file would: ids, names, values, links, revisions;
    // not the tables' next free ids, which an undone creation leaves raised.
    std::string Snapshot() {
        static const std::regex nextId(" newId=\"[0-9]+\"");
        return std::regex_replace(WxStringToUtf8(game.SaveToString()), nextId, "");
    }

    TempFolder folder;
    TQuelvarineGame game;
    TIniFile settings;
    TQelObjRef hall, door, animation, key;
    lua_State* state = nullptr;
};
