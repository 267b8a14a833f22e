/*
 * Splits the input at NUL bytes into names, has them filtered for a model in models\hero and
 * checks the kept ones twice. A path test written apart from the filter judges each of them, then
 * a fresh Lua state runs the list's text as a chunk and its table is compared entry by entry. A
 * mismatch ends in abort, which the fuzzer reports as a crash.
 */
#include "tests/editor/properties/fuzz/FuzzTextureReferences.h"

#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/properties/ModelTextureReferences.h"
#include "platform/MessageLog.h"

namespace {

// An independent reading of "inside the project": the path joined to a root folder and
// normalised by the standard library still lies below it.
bool InsideProject(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    // Refused before the join, because an absolute path would replace /project instead of going
    // below it.
    if (slashed.empty() || slashed[0] == '/' || slashed.find(':') != std::string::npos) return false;
    const std::string normal = (std::filesystem::path("/project") / slashed).lexically_normal().string();
    // The closing slash in the prefix keeps a sibling out: "../project2/a" becomes /project2/a and
    // fails.
    return normal == "/project" || normal == "/project/" || normal.rfind("/project/", 0) == 0;
}

} // namespace

void FuzzTextureReferences(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetLogLevel(-1);
        return true;
    }();
    (void)quiet;
    TStringList names;
    std::string name;
    // Runs one step past the last byte, so the final name needs no closing NUL; empty input gives
    // one empty name.
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            names.push_back(TUtf8String(name.c_str()));
            name.clear();
        } else {
            name += char(data[i]);
        }
    }
    const TStringList kept = ProjectTextureReferences(u"models\\hero\\hero.dae", names);
    for (const TUtf8String& path : kept)
        if (!InsideProject(path.ToStdString())) std::abort();

    const std::string chunk = "return " + TextureListText(kept).ToUtf8();
    lua_State* lua = luaL_newstate();
    if (luaL_loadbuffer(lua, chunk.data(), chunk.size(), "textures") != LUA_OK || lua_pcall(lua, 0, 1, 0) != LUA_OK)
        std::abort();
    if (!lua_istable(lua, -1) || lua_rawlen(lua, -1) != kept.size()) std::abort();
    for (size_t i = 0; i < kept.size(); ++i) {
        lua_rawgeti(lua, -1, lua_Integer(i + 1));
        size_t length = 0;
        const char* text = lua_tolstring(lua, -1, &length);
        if (!text || std::string(text, length) != kept[i].ToWxString().ToUtf8()) std::abort();
        lua_pop(lua, 1);
    }
    lua_close(lua);
}
