// The `curl` table: easy handles of libcurl driven from Lua. Everything here is C-style: Lua
// errors longjmp, so no object with a destructor lives across a call that can raise, and a
// script callback runs inside lua_pcall so that its error never crosses libcurl's frames.
#include "player/script/LuaCurl.h"

#include "platform/http/HttpEasy.h"

#include <curl/curl.h>
#include <lua.hpp>

#include <cstring>
#include <initializer_list>

namespace {

// Tells SetOpt how to read the script's value at index 3 and which C type to hand on.
// curl_easy_setopt is variadic and converts nothing, so an entry's kind must match the type
// libcurl expects for that option.
enum OptionKind {
    kOptionString,
    kOptionInteger,
    kOptionSwitch,
    kOptionPostFields,
    kOptionStringList,
    kOptionFunction,
    kOptionData
};

// The name is stored without its prefix: OpenLuaCurl publishes "URL" as OPT_URL, whose value is
// the CURLOPT number that FindOption later looks up.
struct Option {
    const char* name;
    CURLoption option;
    OptionKind kind;
};

// What scripts may set. Verification of secure peers and verbose output (which prints
// request headers, credentials among them) are left out on purpose.
const Option kOptions[] = {
    {"URL", CURLOPT_URL, kOptionString},
    {"USERAGENT", CURLOPT_USERAGENT, kOptionString},
    {"REFERER", CURLOPT_REFERER, kOptionString},
    {"COOKIE", CURLOPT_COOKIE, kOptionString},
    {"CUSTOMREQUEST", CURLOPT_CUSTOMREQUEST, kOptionString},
    {"USERPWD", CURLOPT_USERPWD, kOptionString},
    {"ENCODING", CURLOPT_ACCEPT_ENCODING, kOptionString},
    {"RANGE", CURLOPT_RANGE, kOptionString},
    {"POSTFIELDS", CURLOPT_COPYPOSTFIELDS, kOptionPostFields},
    {"HTTPHEADER", CURLOPT_HTTPHEADER, kOptionStringList},
    {"TIMEOUT", CURLOPT_TIMEOUT, kOptionInteger},
    {"CONNECTTIMEOUT", CURLOPT_CONNECTTIMEOUT, kOptionInteger},
    {"LOW_SPEED_LIMIT", CURLOPT_LOW_SPEED_LIMIT, kOptionInteger},
    {"LOW_SPEED_TIME", CURLOPT_LOW_SPEED_TIME, kOptionInteger},
    {"MAXREDIRS", CURLOPT_MAXREDIRS, kOptionInteger},
    {"FOLLOWLOCATION", CURLOPT_FOLLOWLOCATION, kOptionSwitch},
    {"POST", CURLOPT_POST, kOptionSwitch},
    {"HTTPGET", CURLOPT_HTTPGET, kOptionSwitch},
    {"NOBODY", CURLOPT_NOBODY, kOptionSwitch},
    {"FAILONERROR", CURLOPT_FAILONERROR, kOptionSwitch},
    {"WRITEFUNCTION", CURLOPT_WRITEFUNCTION, kOptionFunction},
    {"HEADERFUNCTION", CURLOPT_HEADERFUNCTION, kOptionFunction},
    {"WRITEDATA", CURLOPT_WRITEDATA, kOptionData},
    {"HEADERDATA", CURLOPT_HEADERDATA, kOptionData},
};

// Selects the C variable GetInfo passes to curl_easy_getinfo: char*, long, curl_off_t or double.
// libcurl writes through that pointer unchecked, so a wrong kind would corrupt the stack.
enum InfoKind { kInfoString, kInfoInteger, kInfoSize, kInfoNumber };

struct Info {
    const char* name;
    CURLINFO info;
    InfoKind kind;
};

// Adding an entry here both publishes its INFO_ constant and lets GetInfo accept it.
const Info kInfos[] = {
    {"EFFECTIVE_URL", CURLINFO_EFFECTIVE_URL, kInfoString},
    {"CONTENT_TYPE", CURLINFO_CONTENT_TYPE, kInfoString},
    {"RESPONSE_CODE", CURLINFO_RESPONSE_CODE, kInfoInteger},
    {"REDIRECT_COUNT", CURLINFO_REDIRECT_COUNT, kInfoInteger},
    {"TOTAL_TIME", CURLINFO_TOTAL_TIME, kInfoNumber},
    {"SIZE_DOWNLOAD", CURLINFO_SIZE_DOWNLOAD_T, kInfoSize},
    {"CONTENT_LENGTH_DOWNLOAD", CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, kInfoSize},
};

// One direction of script callbacks: the body or the header lines.
struct Sink {
    // Registry reference to the script's function. With LUA_NOREF, Deliver accepts the data and
    // drops it.
    int function = LUA_NOREF;
    // Registry reference to the callback's first argument. While unset, the registry lookup gives
    // nil, so the callback receives nil.
    int data = LUA_NOREF;
};

// Lives in memory that Lua allocates as a userdata, so no constructor or destructor runs: New
// fills in the fields and CloseCurl releases what they own.
struct Easy {
    // Null once closed; CheckEasy relies on this.
    CURL* handle;
    // Owned here, because libcurl keeps only a pointer to the list and reads it during the
    // transfer.
    curl_slist* headers;
    Sink body;
    Sink header;
    // Set during perform: the calling state, and whether a callback failed (its error
    // object is then on that state's stack).
    lua_State* state;
    bool failed;
};

// Carries one delivery through lua_pcall. It sits on Deliver's C stack and is passed as a light
// userdata; CallSink returns no Lua values and leaves its answer in taken.
struct Chunk {
    Sink* sink;
    const char* bytes;
    size_t size;
    size_t taken;
};

// Raises a Lua error for a wrong type or a closed handle, so callers get a usable handle or do not
// continue.
Easy* CheckEasy(lua_State* L) {
    Easy* easy = static_cast<Easy*>(luaL_checkudata(L, 1, kLuaCurlClassName));
    if (!easy->handle) luaL_error(L, "curl handle is closed");
    return easy;
}

// Resetting to LUA_NOREF makes a second call harmless, since luaL_unref ignores negative
// references. Without it a slot that Lua had reused could be freed.
void Unref(lua_State* L, int& ref) {
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    ref = LUA_NOREF;
}

// Runs under Deliver's lua_pcall, so allocating the chunk string and calling the script may both
// raise here.
int CallSink(lua_State* L) {
    Chunk* chunk = static_cast<Chunk*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk->sink->function);
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk->sink->data);
    lua_pushlstring(L, chunk->bytes, chunk->size);
    lua_call(L, 2, 1);
    // nil and true take the whole chunk, false and negative integers take nothing, and another
    // integer is used as the count. Other types, floats included, count as the whole chunk.
    if (lua_isnil(L, -1))
        chunk->taken = chunk->size;
    else if (lua_isboolean(L, -1))
        chunk->taken = lua_toboolean(L, -1) ? chunk->size : 0;
    else if (lua_isinteger(L, -1))
        chunk->taken = lua_tointeger(L, -1) < 0 ? 0 : size_t(lua_tointeger(L, -1));
    else
        chunk->taken = chunk->size;
    return 0;
}

// Returns either the full size or 0, and libcurl aborts on a return that differs from the size.
// For a 100-byte chunk, a callback answering 60 makes this return 0 and the transfer ends with a
// write error, while 100 lets it go on.
size_t Deliver(Easy* easy, Sink* sink, const char* bytes, size_t size) {
    // After one failure no further script code runs, which also keeps the error object on top of
    // the stack for Perform.
    if (easy->failed) return 0;
    if (sink->function == LUA_NOREF || !easy->state) return size;
    lua_State* L = easy->state;
    Chunk chunk{sink, bytes, size, 0};
    // Pushing a C function without upvalues and a light userdata allocates nothing, so neither
    // push can raise outside the protected call.
    lua_pushcfunction(L, CallSink);
    lua_pushlightuserdata(L, &chunk);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        easy->failed = true; // the error object stays on the stack for perform
        return 0;
    }
    return chunk.taken == size ? size : 0;
}

size_t WriteBody(char* bytes, size_t size, size_t count, void* user) {
    Easy* easy = static_cast<Easy*>(user);
    return Deliver(easy, &easy->body, bytes, size * count);
}

size_t WriteHeader(char* bytes, size_t size, size_t count, void* user) {
    Easy* easy = static_cast<Easy*>(user);
    return Deliver(easy, &easy->header, bytes, size * count);
}

// Success gives true; failure gives nil, libcurl's text and the numeric code.
int PushResult(lua_State* L, CURLcode code) {
    if (code == CURLE_OK) {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushnil(L);
    lua_pushstring(L, curl_easy_strerror(code));
    lua_pushinteger(L, code);
    return 3;
}

int New(lua_State* L) {
    Easy* easy = static_cast<Easy*>(lua_newuserdatauv(L, sizeof(Easy), 0));
    // The fields must hold valid values before the metatable is attached, because from then on the
    // collector may run CloseCurl on this block.
    easy->handle = nullptr;
    easy->headers = nullptr;
    easy->body = Sink{};
    easy->header = Sink{};
    easy->state = nullptr;
    easy->failed = false;
    luaL_setmetatable(L, kLuaCurlClassName);
    // Created after the metatable is set, so a later error still leaves the handle to be freed by
    // __gc.
    easy->handle = NewHttpEasy();
    if (!easy->handle) return luaL_error(L, "curl_easy_init failed");
    // Bodies never go to standard output; callbacks stay ours, scripts' functions sit behind them.
    curl_easy_setopt(easy->handle, CURLOPT_WRITEFUNCTION, WriteBody);
    // libcurl keeps this raw pointer. That works because Lua does not move a userdata while it
    // lives.
    curl_easy_setopt(easy->handle, CURLOPT_WRITEDATA, easy);
    curl_easy_setopt(easy->handle, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy->handle, CURLOPT_HEADERDATA, easy);
    return 1;
}

// Linear search by CURLOPT number; null makes SetOpt reject options outside the table.
const Option* FindOption(lua_Integer value) {
    for (const Option& option : kOptions)
        if (option.option == value) return &option;
    return nullptr;
}

int SetStringList(lua_State* L, Easy* easy) {
    luaL_checktype(L, 3, LUA_TTABLE);
    const lua_Integer count = luaL_len(L, 3);
    // Checks the entries before a list exists, since the argument error jumps out and would leak a
    // half-built curl_slist. Numbers are refused too, as the type must be string.
    for (lua_Integer i = 1; i <= count; ++i) {
        if (lua_geti(L, 3, i) != LUA_TSTRING) return luaL_argerror(L, 3, "strings expected");
        lua_pop(L, 1);
    }
    curl_slist* list = nullptr;
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_geti(L, 3, i);
        curl_slist* grown = curl_slist_append(list, lua_tostring(L, -1));
        lua_pop(L, 1);
        // On failure curl_slist_append leaves the old list intact, so it still has to be freed
        // here.
        if (!grown) {
            curl_slist_free_all(list);
            return PushResult(L, CURLE_OUT_OF_MEMORY);
        }
        list = grown;
    }
    const CURLcode code = curl_easy_setopt(easy->handle, CURLOPT_HTTPHEADER, list);
    // The old list is freed only after libcurl has been pointed at the new one. An empty table
    // gives a null list, which removes the custom headers.
    curl_slist_free_all(easy->headers);
    easy->headers = list;
    return PushResult(L, code);
}

int SetOpt(lua_State* L) {
    Easy* easy = CheckEasy(L);
    const Option* option = FindOption(luaL_checkinteger(L, 2));
    if (!option) return luaL_argerror(L, 2, "unsupported option");
    luaL_checkany(L, 3);
    CURL* h = easy->handle;
    switch (option->kind) {
    case kOptionString:
        // libcurl copies these strings, so the Lua string may be collected afterwards.
        return PushResult(L, curl_easy_setopt(h, option->option, luaL_checkstring(L, 3)));
    case kOptionInteger:
        return PushResult(L, curl_easy_setopt(h, option->option, long(luaL_checkinteger(L, 3))));
    case kOptionSwitch: {
        // Numbers are compared with zero because Lua itself treats 0 as true: 0, false and nil
        // switch off, 1 and true switch on.
        const long on = lua_isnumber(L, 3) ? lua_tointeger(L, 3) != 0 : lua_toboolean(L, 3);
        return PushResult(L, curl_easy_setopt(h, option->option, on));
    }
    case kOptionPostFields: {
        size_t size = 0;
        const char* fields = luaL_checklstring(L, 3, &size);
        // The size must be set first, since COPYPOSTFIELDS copies that many bytes at once. A
        // 5-byte body with a zero byte in the middle is then copied whole instead of ending at the
        // zero.
        const CURLcode code = curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(size));
        return PushResult(L, code != CURLE_OK ? code : curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, fields));
    }
    case kOptionStringList:
        return SetStringList(L, easy);
    case kOptionFunction: {
        if (!lua_isnil(L, 3)) luaL_checktype(L, 3, LUA_TFUNCTION);
        Sink& sink = option->option == CURLOPT_WRITEFUNCTION ? easy->body : easy->header;
        Unref(L, sink.function);
        lua_pushvalue(L, 3);
        sink.function = luaL_ref(L, LUA_REGISTRYINDEX); // nil gives LUA_REFNIL: no function
        // Deliver tests only for LUA_NOREF, so leaving LUA_REFNIL here would make it call nil.
        if (sink.function == LUA_REFNIL) sink.function = LUA_NOREF;
        return PushResult(L, CURLE_OK);
    }
    case kOptionData: {
        Sink& sink = option->option == CURLOPT_WRITEDATA ? easy->body : easy->header;
        Unref(L, sink.data);
        lua_pushvalue(L, 3);
        sink.data = luaL_ref(L, LUA_REGISTRYINDEX);
        return PushResult(L, CURLE_OK);
    }
    }
    return 0;
}

int Perform(lua_State* L) {
    Easy* easy = CheckEasy(L);
    // A callback that calls perform on its own handle ends up here; the error is caught in Deliver
    // and raised again by the outer perform.
    if (easy->state) return luaL_error(L, "curl handle is already performing");
    // Room for a callback's function, arguments and error object.
    luaL_checkstack(L, 8, "curl perform");
    // Keeps the handle at index 1, so it cannot be collected while libcurl is using it.
    lua_settop(L, 1);
    easy->state = L;
    easy->failed = false;
    const CURLcode code = curl_easy_perform(easy->handle);
    // Cleared before any error is raised, otherwise the handle would count as performing for good.
    easy->state = nullptr;
    if (easy->failed) {
        easy->failed = false;
        // Raises the callback's own error object, left on top of the stack by Deliver, in place of
        // libcurl's generic write error.
        return lua_error(L);
    }
    return PushResult(L, code);
}

int GetInfo(lua_State* L) {
    Easy* easy = CheckEasy(L);
    const lua_Integer wanted = luaL_checkinteger(L, 2);
    for (const Info& info : kInfos) {
        if (info.info != wanted) continue;
        switch (info.kind) {
        case kInfoString: {
            const char* text = nullptr;
            // Returns no values when libcurl has no text, for instance when the response had no
            // content type.
            if (curl_easy_getinfo(easy->handle, info.info, &text) != CURLE_OK || !text) return 0;
            lua_pushstring(L, text);
            return 1;
        }
        case kInfoInteger: {
            long value = 0;
            if (curl_easy_getinfo(easy->handle, info.info, &value) != CURLE_OK) return 0;
            lua_pushinteger(L, value);
            return 1;
        }
        case kInfoSize: {
            // libcurl reports a content length of -1 when the size is unknown, and that reaches
            // the script unchanged.
            curl_off_t value = 0;
            if (curl_easy_getinfo(easy->handle, info.info, &value) != CURLE_OK) return 0;
            lua_pushinteger(L, lua_Integer(value));
            return 1;
        }
        case kInfoNumber: {
            double value = 0;
            if (curl_easy_getinfo(easy->handle, info.info, &value) != CURLE_OK) return 0;
            lua_pushnumber(L, value);
            return 1;
        }
        }
    }
    return luaL_argerror(L, 2, "unsupported info");
}

// Serves both close and __gc, so it must accept a handle that is already closed; a second run
// finds null pointers and LUA_NOREF and does nothing.
int CloseCurl(lua_State* L) {
    Easy* easy = static_cast<Easy*>(luaL_checkudata(L, 1, kLuaCurlClassName));
    // Stops a callback from freeing the handle while curl_easy_perform is still running on it.
    if (easy->state) return luaL_error(L, "curl handle is performing");
    // Cleaned up before the header list, which the handle may refer to until then.
    if (easy->handle) curl_easy_cleanup(easy->handle);
    easy->handle = nullptr;
    curl_slist_free_all(easy->headers);
    easy->headers = nullptr;
    for (int* ref : {&easy->body.function, &easy->body.data, &easy->header.function, &easy->header.data})
        Unref(L, *ref);
    return 0;
}

// Percent-encodes without needing an easy handle: "a b&c" becomes "a%20b%26c".
int Escape(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    char* escaped = curl_easy_escape(nullptr, text, int(size));
    if (!escaped) return 0;
    lua_pushstring(L, escaped);
    curl_free(escaped);
    return 1;
}

int Unescape(lua_State* L) {
    size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    int length = 0;
    char* plain = curl_easy_unescape(nullptr, text, int(size), &length);
    if (!plain) return 0;
    // Pushed with its length because decoding can yield zero bytes: "a%00b" gives three bytes.
    lua_pushlstring(L, plain, size_t(length));
    curl_free(plain);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"new", New},         {"escape", Escape},   {"unescape", Unescape},
    {"setopt", SetOpt},   {"perform", Perform}, {"getinfo", GetInfo},
    {"close", CloseCurl}, {"__gc", CloseCurl},  {nullptr, nullptr},
};

// Expects the target table on top of the stack and leaves it there. A joined name is cut to 63
// characters to fit the buffer.
void SetConstant(lua_State* L, const char* prefix, const char* name, lua_Integer value) {
    char key[64];
    std::strcpy(key, prefix);
    std::strncat(key, name, sizeof key - std::strlen(key) - 1);
    lua_pushinteger(L, value);
    lua_setfield(L, -2, key);
}

} // namespace

void OpenLuaCurl(lua_State* L) {
    luaL_newmetatable(L, kLuaCurlClassName);
    luaL_setfuncs(L, kFunctions, 0);
    // The metatable becomes its own __index, so c:setopt on a handle and curl.new on the global
    // table find the same functions.
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    for (const Option& option : kOptions) SetConstant(L, "OPT_", option.name, option.option);
    for (const Info& info : kInfos) SetConstant(L, "INFO_", info.name, info.info);
    lua_pushstring(L, "curl");
    lua_setfield(L, -2, "_NAME");
    lua_pushstring(L, "1.0");
    lua_setfield(L, -2, "_VERSION");
    lua_pushstring(L, curl_version());
    lua_setfield(L, -2, "_CURLVERSION");
    lua_newtable(L);
    // Puts the new empty table below the metatable, so lua_setmetatable pops the metatable and
    // lua_setglobal then pops the table.
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    lua_setglobal(L, "curl");
}
