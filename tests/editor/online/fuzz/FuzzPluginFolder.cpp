// Fuzz step of the plug-in loader's readers: the two files are written into the folder of an
// active plug-in of a project and one loading pass runs over it, claims and registrations
// included. The editor.lua runs in the editor's Lua state, here without the libraries that
// reach files, processes or bytecode, and stopped after a number of steps.
#include "tests/editor/online/fuzz/FuzzPluginFolder.h"

#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/online/EditorPluginLoader.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

void StopLongRun(lua_State* state, lua_Debug*) {
    luaL_error(state, "editor.lua runs too long");
}

struct PluginProject {
    std::filesystem::path folder;
    TQelObjRef plugin;
};

// The editor started once over the tree's own files, for the life of the process, with a project
// that has one plug-in.
PluginProject& FuzzPluginFolderProject() {
    static PluginProject* project = [] {
        SetLogLevel(-1);
        auto* made = new PluginProject;
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-plugin-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        made->folder = pattern;
        // The editor's settings go to the run's own folder.
        setenv("XDG_CONFIG_HOME", (made->folder / "config").c_str(), 1);
        if (!InitQelEditor(std::string(QEL_TEST_DATA) + "/../../")) std::abort();
        std::filesystem::create_directories(made->folder / "plugins" / "fuzzed");
        TQuelvarineGame& game = *GetEditorGame();
        InitEditorCommandSystem(&game);
        made->plugin = game.CreateObject(TableId::Plugins, game.GetGameObject(), XmlId::GamePlugins, false);
        made->plugin.SetName(TUtf8String("fuzzed"));
        made->plugin.SetString(XmlId::PluginDirectory, wxString(u"fuzzed"), 2);
        lua_State* state = GetLuaState();
        for (const char* name : {"os", "io", "package", "require", "dofile", "loadfile", "load", "debug"}) {
            lua_pushnil(state);
            lua_setglobal(state, name);
        }
        // The editor stays up to the end of the process: the static destructors would take it
        // apart in an order it was not made for, so the process ends before them.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzPluginFolderProject().folder, ignored);
            std::_Exit(0);
        });
        return made;
    }();
    return *project;
}

} // namespace

void FuzzPluginFolder(const uint8_t* data, size_t size) {
    PluginProject& project = FuzzPluginFolderProject();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::filesystem::path plugin = project.folder / "plugins" / "fuzzed";
    std::ofstream(plugin / "config.ini", std::ios::binary) << input.substr(0, split);
    std::ofstream(plugin / "editor.lua", std::ios::binary)
        << (split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    // A failed pass deactivates the plug-in in the project.
    project.plugin.SetBool(XmlId::PluginActive, true, 2);
    lua_State* state = GetLuaState();
    lua_sethook(state, StopLongRun, LUA_MASKCOUNT, 100000);
    LoadEditorPlugins(FromOsPath((project.folder / "Game.qed").string()), true);
    lua_sethook(state, nullptr, 0, 0);
}
