// LuaFileAccess: engine file handles are standard Lua file handles whose C stream is a cookie
// stream over an engine file object, so the standard functions that are not replaced (flush,
// setvbuf, io.output, the finaliser) stay safe on them. A file opened for reading holds the
// whole game file in memory; one opened for writing writes through wxFile.
#include "player/script/LuaFileAccess.h"

#include <lua.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "files/TMemoryFile.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

struct LuaEngineFile {
    std::string content; // read mode: the whole file
    size_t position = 0;
    wxFile writer; // write modes
    bool writing = false;
    FILE* stream = nullptr;
};

std::vector<std::unique_ptr<LuaEngineFile>>& EngineFiles() {
    static std::vector<std::unique_ptr<LuaEngineFile>> files;
    return files;
}

LuaEngineFile* FindEngineFile(FILE* stream) {
    if (!stream) return nullptr;
    for (const auto& file : EngineFiles())
        if (file->stream == stream) return file.get();
    return nullptr;
}

ssize_t CookieRead(void* cookie, char* buffer, size_t size) {
    auto* file = static_cast<LuaEngineFile*>(cookie);
    const size_t count =
        std::min(size, file->content.size() - std::min(file->position, file->content.size()));
    std::memcpy(buffer, file->content.data() + file->position, count);
    file->position += count;
    return static_cast<ssize_t>(count);
}

ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
    auto* file = static_cast<LuaEngineFile*>(cookie);
    if (!file->writing) return -1;
    return file->writer.Write(data, static_cast<uint32_t>(size));
}

int CookieClose(void*) {
    return 0; // the object is destroyed by whoever closes the handle
}

wxString WideName(const std::string& name) {
    return Utf8ToWxString(name);
}

std::string WithoutDotSlash(std::string name) {
    if (name.rfind("./", 0) == 0) name.erase(0, 2);
    return name;
}

// Reads a whole game file; false when it cannot be read.
bool ReadGameFile(const std::string& name, std::string& content) {
    TMemoryFile memory;
    if (!TMemoryFile::Load(memory, WideName(name))) return false;
    if (memory.GetLength() > 0)
        content.assign(reinterpret_cast<const char*>(memory.GetData()), memory.GetLength());
    return true;
}

// The close function of engine file handles.
int LuaEngineFileClose(lua_State* state) {
    auto* handle = static_cast<luaL_Stream*>(luaL_checkudata(state, 1, LUA_FILEHANDLE));
    auto& files = EngineFiles();
    const auto found =
        std::find_if(files.begin(), files.end(), [&](const auto& file) { return file->stream == handle->f; });
    bool closed = true;
    if (found != files.end()) {
        if ((*found)->writing) closed = (*found)->writer.Close();
        std::fclose((*found)->stream);
        files.erase(found);
    }
    handle->f = nullptr;
    if (closed) {
        lua_pushboolean(state, 1);
        return 1;
    }
    return luaL_fileresult(state, 0, nullptr);
}

struct OpenResult {
    LuaEngineFile* file = nullptr;
    int error = 0;
};

// The last of the letters r, w and a decides.
OpenResult OpenEngineFile(lua_State* state, const std::string& name, const char* mode) {
    if (!IsScriptFilePathAllowed(state, name)) return {nullptr, EACCES};
    char kind = 'r';
    for (const char* letter = mode; *letter; ++letter)
        if (*letter == 'r' || *letter == 'w' || *letter == 'a') kind = *letter;
    auto file = std::make_unique<LuaEngineFile>();
    if (kind == 'r') {
        if (!ReadGameFile(name, file->content)) return {nullptr, ENOENT};
    } else {
        errno = 0;
        if (!file->writer.Open(WideName(name), kind == 'w' ? u"w" : u"a"))
            return {nullptr, errno ? errno : EACCES};
        file->writing = true;
    }
    const cookie_io_functions_t functions{CookieRead, CookieWrite, nullptr, CookieClose};
    file->stream = fopencookie(file.get(), file->writing ? "w" : "r", functions);
    if (!file->stream) return {nullptr, ENOMEM};
    std::setvbuf(file->stream, nullptr, _IONBF, 0);
    EngineFiles().push_back(std::move(file));
    return {EngineFiles().back().get(), 0};
}

// io.open(name [, mode]): a file handle, or nil, "name: reason" and the error number.
int LuaIoOpen(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const char* mode = luaL_optstring(state, 2, "r");
    auto* handle = static_cast<luaL_Stream*>(lua_newuserdatauv(state, sizeof(luaL_Stream), 0));
    handle->f = nullptr;
    handle->closef = nullptr; // closed until the engine file is open
    luaL_setmetatable(state, LUA_FILEHANDLE);
    const OpenResult opened = OpenEngineFile(state, WithoutDotSlash(name), mode);
    QEL_LOG(LOG_INFO, u"%s %s %p", Utf8CStringToWxString(name), Utf8CStringToWxString(mode),
            static_cast<const void*>(opened.file));
    if (!opened.file) {
        lua_pushnil(state);
        lua_pushfstring(state, "%s: %s", name, std::strerror(opened.error));
        lua_pushinteger(state, opened.error);
        return 3;
    }
    handle->f = opened.file->stream;
    handle->closef = LuaEngineFileClose;
    return 1;
}

// The engine file behind an open handle at index 1; null for other handles.
LuaEngineFile* EngineFileArgument(lua_State* state) {
    auto* handle = static_cast<luaL_Stream*>(luaL_checkudata(state, 1, LUA_FILEHANDLE));
    return handle->closef ? FindEngineFile(handle->f) : nullptr;
}

// Hands the call to the standard function kept as the first upvalue.
int CallStandard(lua_State* state) {
    const int count = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, count, LUA_MULTRET);
    return lua_gettop(state);
}

// One line from the position; false at the end of the file.
bool ReadLine(LuaEngineFile& file, bool keepNewline, std::string& line) {
    const std::string& content = file.content;
    if (file.position >= content.size()) return false;
    const size_t newline = content.find('\n', file.position);
    const size_t end = newline == std::string::npos ? content.size() : newline + 1;
    const size_t kept = newline != std::string::npos && !keepNewline ? end - 1 : end;
    line.assign(content, file.position, kept - file.position);
    file.position = end;
    return true;
}

void PushLine(lua_State* state, LuaEngineFile& file, bool keepNewline) {
    std::string line;
    if (ReadLine(file, keepNewline, line))
        lua_pushlstring(state, line.data(), line.size());
    else
        lua_pushnil(state);
}

// file:read([format]): only the first format counts. A count reads up to that many bytes
// ("" at the end); no format or "a" reads the rest; "l" and "L" read a line, nil at the end.
int LuaFileRead(lua_State* state) {
    LuaEngineFile* file = EngineFileArgument(state);
    if (!file) return CallStandard(state);
    const size_t rest = file->content.size() - std::min(file->position, file->content.size());
    if (lua_type(state, 2) == LUA_TNUMBER) {
        const lua_Integer wanted = luaL_checkinteger(state, 2);
        const size_t count = wanted < 0 ? 0 : std::min(static_cast<size_t>(wanted), rest);
        lua_pushlstring(state, file->content.data() + file->position, count);
        file->position += count;
        return 1;
    }
    const char* format = luaL_optstring(state, 2, "a");
    if (*format == '*') ++format;
    if (*format == 'a') {
        lua_pushlstring(state, file->content.data() + file->position, rest);
        file->position += rest;
    } else if (*format == 'l' || *format == 'L') {
        PushLine(state, *file, *format == 'L');
    } else {
        return luaL_argerror(state, 2, "invalid format");
    }
    return 1;
}

int LuaEngineLinesStep(lua_State* state) {
    auto* handle = static_cast<luaL_Stream*>(lua_touserdata(state, lua_upvalueindex(1)));
    LuaEngineFile* file = handle->closef ? FindEngineFile(handle->f) : nullptr;
    if (!file) return 0;
    std::string line;
    if (!ReadLine(*file, false, line)) return 0;
    lua_pushlstring(state, line.data(), line.size());
    return 1;
}

// file:lines(): each call gives the next line without its newline; nothing at the end.
int LuaFileLines(lua_State* state) {
    if (!EngineFileArgument(state)) return CallStandard(state);
    lua_settop(state, 1);
    lua_pushcclosure(state, LuaEngineLinesStep, 1);
    return 1;
}

// file:write(...): every string or number argument, in order; the handle, as standard Lua.
int LuaFileWrite(lua_State* state) {
    LuaEngineFile* file = EngineFileArgument(state);
    if (!file) return CallStandard(state);
    const int count = lua_gettop(state);
    bool written = file->writing;
    for (int i = 2; i <= count && written; ++i) {
        size_t length = 0;
        const char* data = luaL_checklstring(state, i, &length);
        written = file->writer.Write(data, static_cast<uint32_t>(length)) == length;
    }
    if (!written) {
        lua_pushnil(state);
        lua_pushstring(state, "file not written");
        return 2;
    }
    lua_settop(state, 1);
    return 1;
}

// file:seek([whence [, offset]]): files read from memory move and tell their position.
int LuaFileSeek(lua_State* state) {
    LuaEngineFile* file = EngineFileArgument(state);
    if (!file) return CallStandard(state);
    static const char* const whences[] = {"set", "cur", "end", nullptr};
    const int whence = luaL_checkoption(state, 2, "cur", whences);
    const lua_Integer offset = luaL_optinteger(state, 3, 0);
    if (file->writing) return 0;
    const lua_Integer base = whence == 0   ? 0
                             : whence == 1 ? static_cast<lua_Integer>(file->position)
                                           : static_cast<lua_Integer>(file->content.size());
    const lua_Integer target = base + offset;
    if (target < 0) {
        lua_pushnil(state);
        lua_pushstring(state, "Invalid argument");
        lua_pushinteger(state, EINVAL);
        return 3;
    }
    file->position = static_cast<size_t>(target);
    lua_pushinteger(state, target);
    return 1;
}

// io.lines(name): the line iterator of the opened file, closed at the end of a generic for.
int LuaIoLines(lua_State* state) {
    luaL_checkstring(state, 1);
    lua_settop(state, 1);
    lua_pushcfunction(state, LuaIoOpen);
    lua_pushvalue(state, 1);
    lua_call(state, 1, 2);
    if (lua_isnil(state, 2)) return lua_error(state); // the message of io.open
    lua_settop(state, 2);
    lua_pushvalue(state, 2);
    lua_pushcclosure(state, LuaEngineLinesStep, 1);
    lua_pushnil(state);
    lua_pushnil(state);
    lua_pushvalue(state, 2);
    return 4;
}

std::vector<std::string>& ScriptFileTexts() {
    static std::vector<std::string> texts;
    return texts;
}

void RememberScriptFileText(const std::string& text) {
    std::vector<std::string>& texts = ScriptFileTexts();
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

// The script name: without every occurrence of localResourcesDir, then without one leading '/'.
std::string ScriptFileName(lua_State* state, std::string name) {
    if (lua_getglobal(state, "localResourcesDir") == LUA_TSTRING) {
        const std::string folder = lua_tostring(state, -1);
        for (size_t at; !folder.empty() && (at = name.find(folder)) != std::string::npos;)
            name.erase(at, folder.size());
    }
    lua_pop(state, 1);
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    return name;
}

// Pushes the loaded chunk, or nil and the message.
int LoadScriptFile(lua_State* state, const char* givenName, const char* mode) {
    const std::string name = ScriptFileName(state, givenName);
    std::string text;
    const bool read = IsScriptFilePathAllowed(state, name) && ReadGameFile(name, text);
    int status = LUA_ERRFILE;
    if (read) status = luaL_loadbufferx(state, text.data(), text.size(), ("@" + name).c_str(), mode);
    if (status == LUA_OK) {
        RememberScriptFileText(text);
        return 1;
    }
    if (!read) lua_pushfstring(state, "cannot open %s", name.c_str());
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

// loadfile(name [, mode [, env]]): the chunk as a function, or nil and the message.
int LuaLoadFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const char* mode = luaL_optstring(state, 2, nullptr);
    const bool hasEnv = !lua_isnone(state, 3);
    if (LoadScriptFile(state, name, mode) == 2) {
        QEL_LOG(LOG_ERROR, u"%s", Utf8CStringToWxString(lua_tostring(state, -1)));
        return 2;
    }
    if (hasEnv) {
        lua_pushvalue(state, 3);
        if (!lua_setupvalue(state, -2, 1)) lua_pop(state, 1);
    }
    return 1;
}

// dofile(name): the chunk's results; a file that cannot be loaded or run is logged and gives
// nothing, so the calling script goes on.
int LuaDoFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    lua_settop(state, 1);
    if (LoadScriptFile(state, name, nullptr) == 2 || lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) {
        QEL_LOG(LOG_ERROR, u"%s", Utf8CStringToWxString(lua_tostring(state, -1)));
        return 0;
    }
    return lua_gettop(state) - 1;
}

// Leaves the loader, nothing (no file) or the load error on the stack; every C++ object is gone
// when it returns, so the caller may raise.
enum class ModuleLoad { Loaded, Missing, Failed };
ModuleLoad LoadModuleFile(lua_State* state, const char* module) {
    const std::string name = std::string(module) + ".lua";
    std::string text;
    if (!IsScriptFilePathAllowed(state, name) || !ReadGameFile(name, text) || text.empty())
        return ModuleLoad::Missing;
    text += '\n';
    const std::string chunkName = "@" + std::string(module);
    if (luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), nullptr) != LUA_OK)
        return ModuleLoad::Failed;
    RememberScriptFileText(text);
    return ModuleLoad::Loaded;
}

// The first searcher of require: the game file "<module name>.lua", dots kept.
int LuaModuleSearcher(lua_State* state) {
    const char* module = luaL_checkstring(state, 1);
    switch (LoadModuleFile(state, module)) {
    case ModuleLoad::Missing:
        lua_pushfstring(state, "\n\tno file '%s'", module);
        return 1;
    case ModuleLoad::Failed:
        return luaL_error(state, "error loading module '%s':\n\t%s", module, lua_tostring(state, -1));
    case ModuleLoad::Loaded:
        break;
    }
    lua_pushfstring(state, "%s.lua", module);
    return 2;
}

void ReplaceFileMethod(lua_State* state, const char* name, lua_CFunction replacement) {
    lua_getfield(state, -1, name);
    lua_pushcclosure(state, replacement, 1);
    lua_setfield(state, -2, name);
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

} // namespace

const std::vector<std::string>& LoadedScriptFileTexts() {
    return ScriptFileTexts();
}

bool IsScriptFilePathAllowed(lua_State* state, const std::string& path) {
    if (IsPathBelowFolder(path)) return true;
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    for (const char* global : {"localAppDir", "localResourcesDir"}) {
        std::string folder;
        if (lua_getglobal(state, global) == LUA_TSTRING) folder = lua_tostring(state, -1);
        lua_pop(state, 1);
        std::replace(folder.begin(), folder.end(), '\\', '/');
        if (!StartsWithFolder(normal, folder)) continue;
        // What follows the folder must stay below it.
        std::string_view rest = std::string_view(normal).substr(folder.size());
        if (!rest.empty() && rest[0] == '/' && folder.back() != '/') rest.remove_prefix(1);
        return IsPathBelowFolder(rest);
    }
    return false;
}

void InstallLuaFileAccess(lua_State* state) {
    luaL_loadstring(state, "table.insert(package.searchers, 1, ...)");
    lua_pushcfunction(state, LuaModuleSearcher);
    lua_call(state, 1, 0);
    lua_register(state, "dofile", LuaDoFile);
    lua_register(state, "loadfile", LuaLoadFile);

    luaL_getmetatable(state, LUA_FILEHANDLE);
    lua_getfield(state, -1, "__index");
    ReplaceFileMethod(state, "read", LuaFileRead);
    ReplaceFileMethod(state, "lines", LuaFileLines);
    ReplaceFileMethod(state, "write", LuaFileWrite);
    ReplaceFileMethod(state, "seek", LuaFileSeek);
    lua_pop(state, 2);

    lua_getglobal(state, "io");
    lua_pushcfunction(state, LuaIoOpen);
    lua_setfield(state, -2, "open");
    lua_pushcfunction(state, LuaIoLines);
    lua_setfield(state, -2, "lines");
    lua_pop(state, 1);
}
