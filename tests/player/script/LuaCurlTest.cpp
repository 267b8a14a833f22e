// The `curl` table against a local HTTP server: bodies and headers through script
// functions, status codes, redirects, posted bytes, failures reported as values, errors
// raised by callbacks, closed handles, the options that are not offered and secure peers
// that fail verification.
#include "tests/player/script/LocalHttpServer.h"
#include "tests/player/script/LocalTlsServer.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// Drives the curl table from Lua against local servers, one HTTP server per test. The fixture
// defines a script function, get, that makes a handle, collects the body through a write callback,
// performs the transfer and returns the results with the body and the handle. Tests adjust a
// request by passing a setup function, and pick single results out with select: 3 is the error
// code, 4 the body and 5 the handle.
class LuaCurlTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        // An empty path gives the address without a final slash, so scripts can append "/hello"
        // and the like.
        lua_pushstring(state, server.Url("").c_str());
        lua_setglobal(state, "base");
        // get(path [, setup]) -> perform's results followed by the body and the handle.
        ASSERT_EQ(Run("function get(path, setup)\n"
                      "  local c = curl.new()\n"
                      "  local parts = {}\n"
                      "  c:setopt(curl.OPT_URL, base .. path)\n"
                      "  c:setopt(curl.OPT_WRITEFUNCTION, function(t, chunk) t[#t + 1] = chunk end)\n"
                      "  c:setopt(curl.OPT_WRITEDATA, parts)\n"
                      "  if setup then setup(c) end\n"
                      "  local ok, message, code = c:perform()\n"
                      "  return ok, message, code, table.concat(parts), c\n"
                      "end"),
                  "ok");
    }

    LocalHttpServer server;
};

TEST_F(LuaCurlTest, TheGlobalIsAnEmptyTableAnsweredByItsMetatable) {
    // The names are answered by the metatable, so walking the table itself finds nothing.
    EXPECT_EQ(Eval("next(curl)"), "nil");
    EXPECT_EQ(Eval("getmetatable(curl) == debug.getregistry()['Quelvarine.LCURL']"), "true");
    EXPECT_EQ(Eval("getmetatable(curl).__index == getmetatable(curl)"), "true");
    EXPECT_EQ(Eval("math.type(curl.OPT_URL)"), "integer");
    EXPECT_EQ(Eval("curl._CURLVERSION:match('^libcurl/') ~= nil"), "true");
    EXPECT_EQ(Eval("getmetatable(curl.new()) == getmetatable(curl)"), "true");
    // Nothing turns off the verification of secure peers or prints request headers.
    EXPECT_EQ(Eval("curl.OPT_SSL_VERIFYPEER"), "nil");
    EXPECT_EQ(Eval("curl.OPT_SSL_VERIFYHOST"), "nil");
    EXPECT_EQ(Eval("curl.OPT_VERBOSE"), "nil");
    // Giving an option as a bare number does not get past the list of offered ones.
    EXPECT_NE(Run("curl.new():setopt(64, 0)").find("unsupported option"), std::string::npos);
}

TEST_F(LuaCurlTest, BodiesStatusAndRedirects) {
    struct Case {
        const char* call;
        const char* expected; // ok, code, body, response code
    };
    // Each expected text is ok, error code, body length, response code and body. A 404 is a
    // success to curl and has no error code; with OPT_FAILONERROR the same page gives nil and 22,
    // with an empty body, hence the space at the end.
    const Case cases[] = {
        {"get('/hello')", "true nil 11 200 hello world"},
        {"get('/missing')", "true nil 12 404 no such page"},
        {"get('/moved')", "true nil 9 302 elsewhere"},
        {"get('/moved', function(c) c:setopt(curl.OPT_FOLLOWLOCATION, true) end)", "true nil 11 200 hello world"},
        {"get('/missing', function(c) c:setopt(curl.OPT_FAILONERROR, 1) end)", "nil 22 0 404 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string code = std::string("local ok, m, code, body, h = ") + c.call +
                                 "\nreturn tostring(ok) .. ' ' .. tostring(code) .. ' ' .. #body .. ' ' .. "
                                 "h:getinfo(curl.INFO_RESPONSE_CODE) .. ' ' .. body";
        ASSERT_EQ(luaL_dostring(state, code.c_str()), LUA_OK) << lua_tostring(state, -1);
        EXPECT_EQ(std::string(lua_tostring(state, -1)), c.expected);
        // The chunk leaves its result on the stack; clearing it keeps the next case at index -1
        // and the stack from growing.
        lua_settop(state, 0);
    }
    // One hop, from /moved to /hello. The option takes the number 1 here and true in the table
    // above.
    EXPECT_EQ(Eval("select(5, get('/moved', function(c) c:setopt(curl.OPT_FOLLOWLOCATION, 1) end))"
                   ":getinfo(curl.INFO_REDIRECT_COUNT)"),
              "1");
    EXPECT_EQ(Eval("select(5, get('/hello')):getinfo(curl.INFO_CONTENT_TYPE)"), "text/plain");
}

TEST_F(LuaCurlTest, LargeBodiesArriveInChunksInOrder) {
    // The setup replaces both the write function and its table, so the body that get returns is
    // empty and the test joins its own parts instead.
    ASSERT_EQ(Run("chunks = 0\n"
                  "local _, _, _, body = get('/big', function(c)\n"
                  "  local parts = {}\n"
                  "  c:setopt(curl.OPT_WRITEDATA, parts)\n"
                  "  c:setopt(curl.OPT_WRITEFUNCTION, function(t, s) chunks = chunks + 1; t[#t + 1] = s end)\n"
                  "  collected = parts\n"
                  "end)\n"
                  "big = table.concat(collected)"),
              "ok");
    EXPECT_EQ(Eval("#big"), "200000");
    // More than one call of the callback, or the order of chunks would not be tested.
    EXPECT_NE(Eval("chunks"), "1");
    // Lua counts from 1, so byte 252 is index 251, where the pattern starts again at 0, and byte
    // 200000 is index 199999, which gives 203. A lost or misplaced chunk would shift these values.
    EXPECT_EQ(Eval("big:byte(1) .. ' ' .. big:byte(252) .. ' ' .. big:byte(200000)"),
              "0 0 " + std::to_string(199999 % 251));
}

TEST_F(LuaCurlTest, RequestsCarryPostedBytesHeadersAndAgent) {
    // The zero byte in the middle shows that the data is sent by its length and not cut at the
    // first zero.
    EXPECT_EQ(Eval("select(4, get('/echo', function(c) c:setopt(curl.OPT_POSTFIELDS, 'a\\0b=c') end)) == 'a\\0b=c'"),
              "true");
    EXPECT_EQ(Eval("select(4, get('/header', function(c) c:setopt(curl.OPT_HTTPHEADER, {'X-Probe: seven'}) end))"),
              "seven");
    EXPECT_EQ(Eval("select(4, get('/agent', function(c) c:setopt(curl.OPT_USERAGENT, 'Quelvarine') end))"),
              "Quelvarine");
    // Header lines arrive one per call with their line breaks, the status line first.
    ASSERT_EQ(Run("lines = {}\n"
                  "get('/header', function(c)\n"
                  "  c:setopt(curl.OPT_HEADERFUNCTION, function(t, line) t[#t + 1] = line end)\n"
                  "  c:setopt(curl.OPT_HEADERDATA, lines)\n"
                  "end)"),
              "ok");
    EXPECT_EQ(Eval("lines[1]"), "HTTP/1.0 200 OK\r\n");
    EXPECT_EQ(Eval("table.concat(lines):find('X-Reply: 42', 1, true) ~= nil"), "true");
    // A single entry that is not a string makes the whole list fail, even after a valid one.
    EXPECT_NE(Run("curl.new():setopt(curl.OPT_HTTPHEADER, {'a', 5})").find("strings expected"), std::string::npos);
}

TEST_F(LuaCurlTest, FailuresComeBackAsValuesAndCallbackErrorsAreRaised) {
    // A port nobody listens on: bind one, note it, close it.
    const int closedPort = [] {
        // The probe is destroyed when the lambda returns, which closes its listener and frees the
        // port.
        LocalHttpServer probe;
        return probe.GetPort();
    }();
    const std::string refused = "local c = curl.new(); c:setopt(curl.OPT_URL, 'http://127.0.0.1:" +
                                std::to_string(closedPort) + "/'); local ok, m, code = c:perform(); " +
                                "return tostring(ok) .. ' ' .. code .. ' ' .. type(m)";
    ASSERT_EQ(luaL_dostring(state, refused.c_str()), LUA_OK);
    EXPECT_EQ(std::string(lua_tostring(state, -1)), "nil 7 string");
    lua_settop(state, 0);

    // A function that takes nothing stops the transfer with a write error.
    EXPECT_EQ(Eval("select(3, get('/hello', function(c) c:setopt(curl.OPT_WRITEFUNCTION, function() return false "
                   "end) end))"),
              "23");
    // An error raised in a callback comes out of perform; the handle still works afterwards.
    ASSERT_EQ(Run("h = curl.new(); h:setopt(curl.OPT_URL, base .. '/hello')\n"
                  "h:setopt(curl.OPT_WRITEFUNCTION, function() error('refused by script') end)\n"
                  "okCall, message = pcall(h.perform, h)\n"
                  "h:setopt(curl.OPT_WRITEFUNCTION, nil)\n"
                  "again = h:perform()"),
              "ok");
    EXPECT_EQ(Eval("okCall"), "false");
    EXPECT_NE(Eval("message").find("refused by script"), std::string::npos);
    EXPECT_EQ(Eval("again"), "true");
    // Closing twice is allowed; performing after closing raises an error.
    EXPECT_EQ(Run("h:close(); h:close()"), "ok");
    EXPECT_NE(Run("h:perform()").find("curl handle is closed"), std::string::npos);
    // The curl table shares the metatable of the handles but is no handle, so perform must not
    // accept it.
    EXPECT_NE(Run("curl.perform(curl)").find("Quelvarine.LCURL expected"), std::string::npos);
}

TEST_F(LuaCurlTest, SecurePeersAreVerified) {
    LocalTlsServer tls;
    // Needs a working openssl tool; without one the test fails here instead of passing on some
    // other connection error.
    ASSERT_TRUE(tls.IsRunning());
    lua_pushstring(state, tls.Url().c_str());
    lua_setglobal(state, "secure");
    // A self-signed certificate: refused before any byte of the body arrives.
    EXPECT_EQ(Eval("select(3, (function() local c = curl.new(); c:setopt(curl.OPT_URL, secure)\n"
                   "  c:setopt(curl.OPT_WRITEFUNCTION, function() error('body seen') end)\n"
                   "  return c:perform() end)())"),
              "60");
}

TEST_F(LuaCurlTest, EscapeAndUnescapeRoundTrip) {
    // The slash and the zero byte are escaped as well, and both survive the way back.
    EXPECT_EQ(Eval("curl.escape('a b&c/\\0')"), "a%20b%26c%2F%00");
    EXPECT_EQ(Eval("curl.unescape('a%20b%26c%2F%00') == 'a b&c/\\0'"), "true");
}

} // namespace
