/*
 * Copies the template folder's pictures into the project, then runs its script and calls the Lua
 * function CreateTemplate, in that order, so the pictures are copied before the template's Lua
 * code runs. A failed copy or script is logged and does not stop the later steps.
 */
#include "editor/objects/ProjectTemplate.h"

#include <lua.hpp>

#include <filesystem>

#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

void CopyTemplatePictures(const std::filesystem::path& folder, const std::string& projectFile) {
    namespace fs = std::filesystem;
    const fs::path graphics = fs::path(projectFile).parent_path() / "graphics";
    std::error_code error;
    // With an error_code the iterator does not throw on an unreadable folder; it starts at its end
    // and nothing is copied.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        fs::create_directories(graphics, error);
        fs::copy_file(entry.path(), graphics / entry.path().filename(), fs::copy_options::overwrite_existing,
                      error);
        if (error)
            QEL_LOG(LOG_ERROR, u"Could not copy %s: %s", ToShownPath(FromOsPath(entry.path().string())),
                    Utf8ToWxString(error.message()));
    }
}

} // namespace

void FillProjectFromTemplate(const std::string& templateFolder, const std::string& projectFile) {
    namespace fs = std::filesystem;
    const fs::path folder(templateFolder);
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    CopyTemplatePictures(folder, projectFile);
    lua_State* lua = GetLuaState();
    if (!lua) return;
    const fs::path script = folder / "template.lua";
    if (fs::is_regular_file(script, error) && luaL_dofile(lua, script.string().c_str()) != LUA_OK) {
        QEL_LOG(LOG_ERROR, u"Failed to run %s: %s", ToShownPath(FromOsPath(script.string())),
                Utf8CStringToWxString(lua_tostring(lua, -1)));
        // The failed run left its message on top of the stack; popping it keeps the stack of the
        // shared Lua state balanced.
        lua_pop(lua, 1);
    }
    lua_getglobal(lua, "CreateTemplate");
    // The call takes no arguments and keeps no results, so only a failure leaves a value, the
    // message, to be popped.
    if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
        QEL_LOG(LOG_ERROR, u"Failed to call 'CreateTemplate': %s",
                Utf8CStringToWxString(lua_tostring(lua, -1)));
        lua_pop(lua, 1);
    }
}
