// LuaCurl: the scripts' HTTP access over libcurl, the global table `curl`. The table is empty;
// its metatable (registered as "Quelvarine.LCURL", its own __index) holds the functions, the
// OPT_ and INFO_ constants and the version fields, and is also the metatable of the easy
// handles that curl.new() makes:
//   local c = curl.new()
//   c:setopt(curl.OPT_URL, url)
//   c:setopt(curl.OPT_WRITEFUNCTION, function(data, chunk) ... end)  -- data: OPT_WRITEDATA
//   local ok, message, code = c:perform()                           -- true, or nil, text, code
//   c:getinfo(curl.INFO_RESPONSE_CODE); c:close()
// A write or header function returning nothing takes the whole chunk; false or a smaller
// count stops the transfer; an error it raises comes out of perform. Peers of secure
// connections are always verified (no option turns that off), nothing of a transfer is
// logged, and redirects lead only to http or https.
#pragma once

struct lua_State;

inline constexpr char kLuaCurlClassName[] = "Quelvarine.LCURL";

// Sets the global `curl`; leaves the stack as it was.
void OpenLuaCurl(lua_State* state);
