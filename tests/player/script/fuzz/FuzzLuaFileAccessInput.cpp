// One fuzz input of scripts' file access: a file read back through the replaced io functions
// and loaded as a module, and a module name taken apart by the searcher.
#include <lua.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/LuaMemoryCap.h"
#include "player/script/LuaFileAccess.h"
#include "tests/player/script/fuzz/LuaFileAccessFuzzStep.h"

namespace {

// Reads the file with every format, then by lines, then whole; loads it twice without running
// it; hands the fuzzed name to the first searcher. Every error is caught.
const char kFileAccessDriver[] = R"(
local folder, formats, name = ...
local path = folder .. "/m.txt"
local f = assert(io.open(path))
for token in string.gmatch(formats, "[^,]+") do
  local format = tonumber(token) or token
  local ok, value = pcall(f.read, f, format)
  if ok and value ~= nil and type(value) ~= "string" then error("read gave " .. type(value)) end
end
f:seek("set", 0)
for line in f:lines() do if line:find("\n", 1, true) then error("line kept its newline") end end
f:seek("set")
local whole = f:read("a")
f:close()
local g = io.open(path)
if g:read() ~= whole then error("the rest differs") end
g:close()
for _ in io.lines(path) do end
loadfile(folder .. "/m.lua")
pcall(package.searchers[1], folder .. "/m")
pcall(package.searchers[1], name)
)";

void StopFileAccessRun(lua_State* state, lua_Debug*) {
    luaL_error(state, "too many steps");
}

std::string FuzzFolder();

void RemoveFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzFolder(), ignored);
}

// One folder per process, removed at exit (registered after the folder's text exists, so the
// removal runs before the text goes).
std::string FuzzFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelfilefuzz-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    static const bool removedAtExit = std::atexit(RemoveFuzzFolder) == 0;
    (void)removedAtExit;
    return folder;
}

std::string TakeLine(std::string& input) {
    const size_t end = input.find('\n');
    std::string line = input.substr(0, end);
    input.erase(0, end == std::string::npos ? input.size() : end + 1);
    return line;
}

} // namespace

void FuzzLuaFileAccessInput(const uint8_t* data, size_t size) {
    const std::string folder = FuzzFolder();
    if (folder.empty()) return;
    std::string input(reinterpret_cast<const char*>(data), size);
    const std::string name = TakeLine(input);
    const std::string formats = TakeLine(input).substr(0, 200);
    // Precompiled chunks are the game's own build output and Lua trusts them; only text here.
    if (!input.empty() && input[0] == LUA_SIGNATURE[0]) input.erase(0, 1);
    for (const char* file : {"/m.txt", "/m.lua"})
        std::ofstream(folder + file, std::ios::binary) << input;

    LuaMemoryCap cap{size_t(64) << 20};
    lua_State* state = NewCappedLuaState(cap);
    if (!state) return;
    luaL_openlibs(state);
    InstallLuaFileAccess(state);
    lua_pushstring(state, folder.c_str());
    lua_setglobal(state, "localAppDir");
    if (luaL_loadstring(state, kFileAccessDriver) != LUA_OK) std::abort();
    lua_pushstring(state, folder.c_str());
    lua_pushlstring(state, formats.data(), formats.size());
    lua_pushlstring(state, name.data(), name.size());
    lua_sethook(state, StopFileAccessRun, LUA_MASKCOUNT, 200000);
    if (lua_pcall(state, 3, 0, 0) != LUA_OK) {
        const std::string message = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        // A driver check failing is a fault; running out of steps or memory is not.
        if (message.find("too many steps") == std::string::npos &&
            message.find("not enough memory") == std::string::npos)
            std::abort();
    }
    lua_close(state);
}
