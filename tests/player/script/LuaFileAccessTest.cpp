// Scripts' io.open, io.lines, file methods, dofile, loadfile and require over the game's
// packed files and the disk, and the paths a script may not name.
#include "PlayerTestGame.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TMemoryBuffer.h"
#include "platform/ContainerMode.h"
#include "platform/NetworkFiles.h"
#include "platform/TDebuggerLink.h"
#include "player/script/LuaSavegameState.h"
#include "tests/platform/CorpusReplay.h"
#include "tests/platform/FakeEditor.h"
#include "tests/player/script/fuzz/LuaFileAccessFuzzStep.h"

namespace {

// Exercises file access from scripts against three sources: a packed container written for the
// test, a temporary folder on disk and a fake editor reached over a local connection. Tests
// prepare a source, run Lua through Eval or Run and compare the text that comes back. The
// container table and the container mode are shared by the whole process, so this reset must run
// after each test, or one test's members would be visible to the next.
void ResetGameFileSet() {
    TComposedFile::ClearMainTable();
    SetContainerMode(false);
}

class LuaFileAccessTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        // mkdtemp fills in the name in place and creates the folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "qelluafiles-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        PlayerGameTest::TearDown();
        // The container is dropped before the folder that holds it is removed.
        ResetGameFileSet();
        std::filesystem::remove_all(folder);
    }
    // A packed game whose main container holds the members, found by their hashed paths.
    void OpenPackedGame(const std::vector<std::pair<wxString, std::string>>& members) {
        TComposedFile writer;
        writer.InitWriterKind(-1, TComposedFile::KindHashed, true);
        // Sized before the loop, so the addresses given to AddData stay valid until Write has run.
        std::vector<TMemoryBuffer> buffers(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            buffers[i].Append(members[i].second.data(), members[i].second.size());
            wxString memberPath;
            writer.AddData(&buffers[i], members[i].first, memberPath, 0);
        }
        const std::string file = folder + "/Main.qel";
        ASSERT_TRUE(writer.Write(true, Utf8ToWxString(file), u"pw", nullptr, nullptr, nullptr));
        // Opened with the password it was written with.
        ASSERT_TRUE(OpenGameContainer(Utf8ToWxString(file), u"pw"));
    }
    void SetGlobal(const char* name, const std::string& value) {
        lua_pushstring(state, value.c_str());
        lua_setglobal(state, name);
    }
    std::string folder;
};

TEST_F(LuaFileAccessTest, PackedMembersReadByEveryFormat) {
    // The text has 18 bytes: "second" starts at offset 6 and "last" at 14, which the seeks below
    // build on.
    OpenPackedGame({{u"scripts\\data.txt", "first\nsecond\r\nlast"}});
    // The member was stored with a backslash; a leading "./" and forward slashes still find it.
    ASSERT_EQ(Run("f = io.open('./scripts/data.txt')"), "ok");
    EXPECT_EQ(Eval("io.type(f)"), "file");
    EXPECT_EQ(Eval("f:read('l')"), "first");
    // A capital L keeps the line ending, here both of its characters.
    EXPECT_EQ(Eval("f:read('L')"), "second\r\n");
    EXPECT_EQ(Eval("f:read()"), "last"); // the rest, not one line
    EXPECT_EQ(Eval("f:read('l')"), "nil");
    // At the end of the file a read by count gives an empty string, while a read by line gives
    // nil.
    EXPECT_EQ(Eval("'[' .. f:read(5) .. ']'"), "[]");
    EXPECT_EQ(Eval("f:seek('set', 6)"), "6");
    EXPECT_EQ(Eval("f:read(6)"), "second");
    EXPECT_EQ(Eval("f:seek('end')"), "18");
    // Reading numbers is not offered on these files; Eval returns the error text.
    EXPECT_NE(Eval("f:read('n')").find("invalid format"), std::string::npos);
    EXPECT_EQ(Eval("f:close()"), "true");
    EXPECT_NE(Eval("f:read()").find("attempt to use a closed file"), std::string::npos);

    // Only the line feed is stripped, so the second line keeps its carriage return.
    EXPECT_EQ(Eval("(function() local t = {} for l in io.lines('scripts/data.txt') do t[#t + 1] = l end "
                   "return table.concat(t, '|') end)()"),
              "first|second\r|last");
    EXPECT_EQ(Eval("(function() local f = io.open('scripts/data.txt') local t = {} "
                   "for l in f:lines() do t[#t + 1] = l end f:close() return #t end)()"),
              "3");
}

// A function of a script file the game ran is the game's own: a savegame brings it back.
TEST_F(LuaFileAccessTest, FunctionsOfTheGamesScriptFilesComeBackFromASavegame) {
    // The _savefunctions_ entry sits in the table whose function is to be saved.
    OpenPackedGame({{u"quests.lua", "quests = {_savefunctions_ = true,\n  done = function(n) return n .. ' done' end}\n"}});
    ASSERT_EQ(Run("dofile('quests.lua')"), "ok");
    StoreLuaState(game);
    // Removed after storing, so the call below can only work if restoring brought the function
    // back.
    ASSERT_EQ(Run("quests.done = nil"), "ok");
    RestoreLuaState(game);
    EXPECT_EQ(Eval("quests.done('intro')"), "intro done");
}

TEST_F(LuaFileAccessTest, ScriptsLoadFromThePackedGame) {
    OpenPackedGame({{u"a.b.lua", "return 'from file'"},
                    {u"scripts\\two.lua", "counter = (counter or 0) + 1 return counter, 'two'"},
                    {u"bad.lua", "return ("},
                    {u"fails.lua", "error('stopped here')"}});
    // Both a preloaded module and a packed file bear this name; the file wins. Its dot stays a dot
    // instead of becoming a folder separator.
    ASSERT_EQ(Run("package.preload['a.b'] = function() return 'preloaded' end"), "ok");
    EXPECT_EQ(Eval("require('a.b')"), "from file");

    EXPECT_EQ(Eval("type(loadfile('scripts/two.lua'))"), "function");
    EXPECT_EQ(Eval("counter"), "nil"); // loading does not run it
    // First run of the script, which sets counter to 1; the dofile below makes it 2.
    EXPECT_EQ(Eval("select(2, loadfile('scripts/two.lua')())"), "two");
    EXPECT_EQ(Eval("select('#', dofile('scripts/two.lua'))"), "2");
    EXPECT_EQ(Eval("counter"), "2");
    // The empty table given as environment has no counter, so the script starts from 0 and returns
    // 1, and the global one stays at 2.
    EXPECT_EQ(Eval("loadfile('scripts/two.lua', 't', {})()"), "1"); // its own environment
    EXPECT_EQ(Eval("counter"), "2");
    // An absolute path below this folder is looked up by its remainder, so the packed member
    // answers although no such folder is needed on disk.
    SetGlobal("localResourcesDir", "/opt/game/res");
    EXPECT_EQ(Eval("select(2, dofile('/opt/game/res/scripts/two.lua'))"), "two");

    EXPECT_EQ(Eval("select(2, loadfile('missing.lua'))"), "cannot open missing.lua");
    // A missing file gives no results and no error, unlike loadfile, which gives nil and a
    // message.
    EXPECT_EQ(Eval("select('#', dofile('missing.lua'))"), "0");
    EXPECT_EQ(Eval("select('#', dofile('fails.lua'))"), "0"); // logged; the caller goes on
    // The error names the script by its path, so authors can find the line.
    EXPECT_NE(Eval("select(2, loadfile('bad.lua'))").find("bad.lua:1:"), std::string::npos);
    // A module that exists but does not compile is reported differently from one that was not
    // found.
    EXPECT_NE(Run("require('bad')").find("error loading module 'bad':\n\t"), std::string::npos);
    EXPECT_NE(Run("require('nope')").find("\n\tno file 'nope'"), std::string::npos);
}

TEST_F(LuaFileAccessTest, MissingFilesAnswerNilWithTheMessage) {
    OpenPackedGame({});
    // The second and third results are the message and the error number, as in standard Lua.
    EXPECT_EQ(Eval("table.concat({select(2, io.open('nope.txt'))}, '|')"),
              "nope.txt: No such file or directory|2");
    // io.lines has no way to return a failure, so it raises the same message.
    EXPECT_NE(Run("for l in io.lines('nope.txt') do end").find("nope.txt: No such file"), std::string::npos);
    EXPECT_NE(Run("io.open()").find("bad argument #1"), std::string::npos);
}

TEST_F(LuaFileAccessTest, WritesGoToTheGamesFolderAndReadBack) {
    // Naming the folder here is what lets scripts use absolute paths inside it.
    SetGlobal("localAppDir", folder);
    SetGlobal("dir", folder);
    // Here write returns the file itself, which allows chained calls, and the number 12 is written
    // as text.
    ASSERT_EQ(Run("local f = assert(io.open(dir .. '/out.txt', 'w')) "
                  "assert(f:write('a', 'b', 12):write('\\nz') == f) f:flush() f:setvbuf('no') f:close()"),
              "ok");
    // Read back without Lua, so a mistake shared by the script's reading and writing cannot hide.
    std::ifstream written(folder + "/out.txt");
    std::string content((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "ab12\nz");
    EXPECT_EQ(Eval("io.open(dir .. '/out.txt'):read('a')"), "ab12\nz");
    // Another handle's standard functions are untouched.
    EXPECT_EQ(Eval("(function() local t = io.tmpfile() t:write('x\\ny') t:seek('set') "
                   "local l = t:read() t:close() return l end)()"),
              "x");
}

TEST_F(LuaFileAccessTest, PathsOutsideTheGamesFoldersAreRefused) {
    SetGlobal("localAppDir", folder);
    // This one really exists, so the nil for it below cannot come from a missing file.
    std::ofstream(folder + "/../qel-outside.txt") << "secret";
    // Parent steps at the front, in the middle and with a backslash, then absolute paths in both
    // the Unix and the drive letter form.
    const char* refused[] = {"../qel-outside.txt", "scripts/../../x.txt", "..\\x.txt", "/etc/passwd",
                             "C:\\Windows\\win.ini"};
    for (const char* path : refused) {
        SetGlobal("path", path);
        // The message must be the denial and not "No such file", for reading and writing alike.
        EXPECT_EQ(Eval("select(2, io.open(path))"), std::string(path) + ": Permission denied") << path;
        EXPECT_EQ(Eval("select(2, io.open(path, 'w'))"), std::string(path) + ": Permission denied") << path;
        EXPECT_EQ(Eval("select('#', dofile(path))"), "0") << path;
        EXPECT_EQ(Eval("(loadfile(path))"), "nil") << path;
    }
    // Starts with the allowed folder but climbs out of it, so comparing the beginning of the path
    // is not enough.
    SetGlobal("path", folder + "/../qel-outside.txt");
    EXPECT_EQ(Eval("(io.open(path))"), "nil");
    EXPECT_NE(Run("require('../../etc/passwd')").find("no file"), std::string::npos);
    std::filesystem::remove(folder + "/../qel-outside.txt");
}

// The game's files served by a fake editor, as the player's "net" switch has it.
class LuaNetworkFilesTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        editor =
            std::make_unique<FakeEditor>([this](FakeEditor& e, const FakeEditorRequest& r) { Serve(e, r); });
        // The editor must be listening before the link is made, and the link must stand before
        // file requests are switched over to it.
        ASSERT_TRUE(TDebuggerLink::Connect("127.0.0.1", editor->Port()));
        SetNetworkFilesSwitch(true);
    }
    void TearDown() override {
        // Undone in reverse order, so no file request is sent over a closed link.
        SetNetworkFilesSwitch(false);
        TDebuggerLink::Disconnect(); // before the peer goes
        editor.reset();
        PlayerGameTest::TearDown();
    }
    // "OPEN" payloads are "<length>;<path>;"; a served file comes whole with its answer.
    void Serve(FakeEditor& e, const FakeEditorRequest& r) {
        // Other requests, such as those for closing, get no answer but are still recorded by the
        // fake.
        if (r.code != "OPEN") return;
        // For "16;scripts/data.txt;" the path starts at 3 and has 20 - 3 - 1 = 16 characters; the
        // last semicolon is left out.
        const size_t start = r.payload.find(';') + 1;
        const std::string path = r.payload.substr(start, r.payload.size() - start - 1);
        const auto it = served.find(path);
        // An empty answer tells the player that there is no such file.
        if (it == served.end()) return e.Answer("OPEN", "");
        e.Answer("OPEN", "7;" + std::to_string(it->second.size()) + ";" + it->second);
    }
    // Payloads of one request code, in the order in which the fake recorded them.
    std::vector<std::string> Asked(const char* code) {
        std::vector<std::string> payloads;
        for (const FakeEditorRequest& r : editor->Requests())
            if (r.code == code) payloads.push_back(r.payload);
        return payloads;
    }
    // Written before the first request, read on the fake's thread.
    std::map<std::string, std::string> served = {{"scripts/data.txt", "first\nlast"},
                                                 {"a.b.lua", "return 'from the editor'"},
                                                 {"two.lua", "return 1, 'two'"}};
    std::unique_ptr<FakeEditor> editor;
};

TEST_F(LuaNetworkFilesTest, ScriptsOpenAndLoadTheEditorsFiles) {
    EXPECT_EQ(Eval("io.open('scripts/data.txt'):read('a')"), "first\nlast");
    EXPECT_EQ(
        Eval("(function() local f = io.open('scripts/data.txt') local a, b, c = f:read('l'), f:read('l'), "
             "f:read('l') f:close() return a .. '|' .. b .. '|' .. tostring(c) end)()"),
        "first|last|nil");
    ASSERT_EQ(Run("package.preload['a.b'] = function() return 'preloaded' end"), "ok");
    EXPECT_EQ(Eval("require('a.b')"), "from the editor");
    EXPECT_EQ(Asked("OPEN")[0], "16;scripts/data.txt;"); // the path as the script wrote it
    // Index 2, because scripts/data.txt was opened twice before the module.
    EXPECT_EQ(Asked("OPEN")[2], "7;a.b.lua;");           // the module's own name, dots kept
    EXPECT_EQ(Eval("select(2, dofile('two.lua'))"), "two");
    EXPECT_EQ(Eval("select(2, loadfile('missing.lua'))"), "cannot open missing.lua");
    EXPECT_EQ(Eval("select(2, io.open('missing.txt'))"), "missing.txt: No such file or directory");
    // Every opened file was closed again on the editor's side.
    ASSERT_EQ(Run("collectgarbage()"), "ok");
    // Closing requests arrive on the fake's thread, so the test waits for up to about a second.
    for (int i = 0; i < 100 && Asked("CLOS").size() < 4; ++i)
        usleep(10000);
    // Two opens of data.txt, the module and two.lua make four; the two missing files were never
    // opened and need no closing.
    EXPECT_EQ(Asked("CLOS").size(), 4u);
}

} // namespace

// Runs stored inputs through the fuzzing step as an ordinary test. The lower bound of 4 makes a
// replay without inputs fail instead of passing unnoticed.
TEST(LuaFileAccessCorpus, EveryInputReplaysCleanly) {
    EXPECT_GE(ReplayCorpus("lua/file-access-corpus", FuzzLuaFileAccessInput), 4);
}
