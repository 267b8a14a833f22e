// LuaFunctionSource: the source lines of the function are searched for a "function ... end"
// text whose compiled code (stripped of debug data) equals the function's own. A chunk is
// checked against a source by finding its body there and building the chunk again from the
// "function ... end" text around it.
#include "player/script/LuaFunctionSource.h"

#include <lua.hpp>

#include <cctype>
#include <vector>

#include "data/game/ObjectLuaCode.h"
#include "data/model/TQelObjRef.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "lua/ObjectPaths.h"

namespace {

// Candidates tried per function; sources with many "function" and "end" words on the same
// lines give up instead of compiling for long.
constexpr int kMaxAttempts = 64;

int DumpWriter(lua_State*, const void* bytes, size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// The stripped code of the function on top of the stack (left there).
std::string Code(lua_State* state) {
    std::string bytes;
    lua_dump(state, DumpWriter, &bytes, 1);
    return bytes;
}

bool SourceText(const lua_Debug& info, std::string& text) {
    if (!info.source || info.srclen == 0 || info.source[0] == '=') return false;
    // The game's scripts and action parts run as chunks named after their object.
    TQelObjRef object;
    if (info.source[0] == '(' &&
        ResolveObjectReference(std::string_view(info.source, info.srclen), object, false) && !object.IsEmpty()) {
        text = ObjectLuaCode(object);
        return true;
    }
    if (info.source[0] != '@') {
        text.assign(info.source, info.srclen);
        return true;
    }
    TFile file;
    TMemoryBuffer bytes;
    if (!file.Open(Utf8ToWxString(std::string(info.source + 1, info.srclen - 1))) || !file.ReadContent(bytes))
        return false;
    text.assign(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
    return true;
}

// Offsets of the start of line first and of the end of line last (1-based lines).
bool LineRange(const std::string& text, int first, int last, size_t& begin, size_t& end) {
    begin = 0;
    for (int line = 1; line < first; ++line) {
        begin = text.find('\n', begin);
        if (begin == std::string::npos) return false;
        ++begin;
    }
    end = begin;
    for (int line = first; line <= last; ++line) {
        end = text.find('\n', end);
        if (end == std::string::npos) {
            end = text.size();
            return line == last;
        }
        if (line < last) ++end;
    }
    return true;
}

bool IsWordAt(const std::string& text, size_t at, size_t length) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    return (at == 0 || !word(text[at - 1])) && (at + length >= text.size() || !word(text[at + length]));
}

std::vector<size_t> WordPositions(const std::string& text, const char* word, size_t from, size_t to) {
    std::vector<size_t> found;
    const size_t length = std::char_traits<char>::length(word);
    for (size_t at = text.find(word, from); at != std::string::npos && at < to; at = text.find(word, at + 1))
        if (IsWordAt(text, at, length)) found.push_back(at);
    return found;
}

// Compiles "return <candidate>" on the function's own first line and compares the code. The
// candidate runs without globals: a wrong cut of the source may hold other expressions of
// the game, which must not run a second time.
bool SameFunction(lua_State* state, const std::string& candidate, int firstLine, const std::string& code) {
    const std::string chunk = std::string(size_t(firstLine - 1), '\n') + "return " + candidate;
    const int top = lua_gettop(state);
    bool same = luaL_loadbufferx(state, chunk.data(), chunk.size(), "=function", "t") == LUA_OK;
    if (same) {
        lua_newtable(state);
        lua_setupvalue(state, -2, 1);
    }
    same = same && lua_pcall(state, 0, 1, 0) == LUA_OK && lua_type(state, -1) == LUA_TFUNCTION &&
           Code(state) == code;
    lua_settop(state, top);
    return same;
}

bool Loads(lua_State* state, const std::string& chunk) {
    const int top = lua_gettop(state);
    const bool loaded = luaL_loadbufferx(state, chunk.data(), chunk.size(), "=chunk", "t") == LUA_OK;
    lua_settop(state, top);
    return loaded;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

// "function name(a, b) body end" split into its parameters (a method's with self first) and
// its body.
bool Split(const std::string& function, std::string& params, std::string& body) {
    const size_t open = function.find('(');
    const size_t close = open == std::string::npos ? open : function.find(')', open);
    if (close == std::string::npos) return false;
    const std::string name = function.substr(8, open - 8);
    params = Trimmed(function.substr(open + 1, close - open - 1));
    if (name.find(':') != std::string::npos) params = params.empty() ? "self" : "self, " + params;
    body = function.substr(close + 1, function.size() - 3 - close - 1);
    return true;
}

// The chunk that stands for a function of these parameters and body: the chunk's arguments
// take the parameters' place ("..." would mean all of them, so a vararg function has none).
std::string ChunkText(const std::string& params, const std::string& body) {
    return (params.empty() ? std::string() : "local " + params + " = ...; ") + body;
}

// A cut that runs on past the function's end (another function after a comma on the same
// line) still compiles as "return <cut>"; its chunk does not.
bool MakeChunk(lua_State* state, const std::string& params, const std::string& body, std::string& chunk) {
    std::string made = ChunkText(params, body);
    if (!Loads(state, made)) return false;
    chunk = std::move(made);
    return true;
}

// Whether the function text that ends with body at "at" in source builds the chunk.
bool BuildsChunkAt(lua_State* state, const std::string& source, size_t at, size_t bodySize,
                   const std::string& chunk) {
    const size_t end = at + bodySize;
    if (at == 0 || source[at - 1] != ')' || source.compare(end, 3, "end") != 0 || !IsWordAt(source, end, 3))
        return false;
    const size_t open = source.rfind('(', at - 1);
    if (open == std::string::npos) return false;
    size_t start = source.rfind("function", open);
    while (start != std::string::npos && !IsWordAt(source, start, 8))
        start = start == 0 ? std::string::npos : source.rfind("function", start - 1);
    if (start == std::string::npos) return false;
    std::string params, body;
    if (!Split(source.substr(start, end + 3 - start), params, body) || params.find("...") != std::string::npos ||
        ChunkText(params, body) != chunk)
        return false;
    // One function expression, not the start of one and the end of another.
    return Loads(state, chunk) && Loads(state, "return function(" + params + ")" + body + "end");
}

} // namespace

bool FunctionSourceChunk(lua_State* state, int index, std::string& chunk) {
    if (!lua_isfunction(state, index) || lua_iscfunction(state, index)) return false;
    lua_pushvalue(state, index);
    const std::string code = Code(state);
    lua_Debug info{};
    lua_getinfo(state, ">S", &info);
    std::string text;
    if (!SourceText(info, text)) return false;
    if (info.linedefined == 0) { // a main chunk is its own text
        const int top = lua_gettop(state);
        const bool same =
            luaL_loadbufferx(state, text.data(), text.size(), "=chunk", "t") == LUA_OK && Code(state) == code;
        lua_settop(state, top);
        if (same) chunk = text;
        return same;
    }
    size_t begin = 0, end = 0;
    if (!LineRange(text, info.linedefined, info.lastlinedefined, begin, end)) return false;
    const size_t firstLineEnd = std::min(end, text.find('\n', begin));
    const std::vector<size_t> starts = WordPositions(text, "function", begin, firstLineEnd);
    const std::vector<size_t> ends = WordPositions(text, "end", begin, end);
    int attempts = 0;
    for (size_t start : starts)
        for (auto it = ends.rbegin(); it != ends.rend() && *it > start; ++it) {
            if (++attempts > kMaxAttempts) return false;
            std::string params, body;
            if (!Split(text.substr(start, *it + 3 - start), params, body)) continue;
            if (!SameFunction(state, "function(" + params + ")" + body + "end", info.linedefined, code))
                continue;
            if (params.find("...") != std::string::npos) return false;
            if (MakeChunk(state, params, body, chunk)) return true;
        }
    return false;
}

bool IsFunctionTextOf(lua_State* state, const std::string& chunk, const std::string& source) {
    if (chunk.empty()) return false;
    if (chunk == source) return true; // a main chunk is its own text
    // The body is the chunk itself, or what follows its line of parameters.
    std::vector<std::string> bodies{chunk};
    static constexpr std::string_view kTaken = " = ...; ";
    if (const size_t taken = chunk.find(kTaken); chunk.rfind("local ", 0) == 0 && taken != std::string::npos)
        bodies.push_back(chunk.substr(taken + kTaken.size()));
    for (const std::string& body : bodies)
        for (size_t at = body.empty() ? std::string::npos : source.find(body); at != std::string::npos; at = source.find(body, at + 1))
            if (BuildsChunkAt(state, source, at, body.size(), chunk)) return true;
    return false;
}
