// Real Lua files that Debian ships (Penlight, LuaRocks, LuaSocket, and the editor runtime of
// neovim-runtime when it is installed): what Lua's own loader accepts parses without a
// diagnostic, and the same files with one token deleted get the loader's verdict, apart from
// checks the loader makes beyond the grammar. The global reads and writes of a sample, by the
// scope tree and by the index scan, are compared with luacheck's global warnings, a weak
// oracle: the differences are printed.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "script/luascope/LuaScriptTree.h"
#include "script/luascope/ResolveLuaScopes.h"
#include "script/luascope/ScanLuaScript.h"
#include "tests/platform/CommandOutput.h"
#include "tests/platform/TempFolder.h"

namespace {

// The packages' own file lists; a package that is not installed lists nothing.
std::vector<std::string> PackageLuaFiles(const char* packages) {
    std::set<std::string> files;
    std::istringstream listing(CommandOutput(std::string("dpkg -L ") + packages + " 2>/dev/null"));
    std::string line;
    std::error_code error;
    while (std::getline(listing, line))
        if (std::filesystem::path(line).extension() == ".lua" && std::filesystem::is_regular_file(line, error))
            files.insert(std::filesystem::canonical(line, error).string());
    return {files.begin(), files.end()};
}

const std::vector<std::string>& CorpusFiles() {
    static const std::vector<std::string> files = PackageLuaFiles("lua-penlight luarocks lua-socket neovim-runtime");
    return files;
}

// A fixed sample keeps the external checks short: luacheck takes about 60 ms a file, the scan
// beside the compiler's listing about 50 ms on a sanitizer build.
const std::vector<std::string>& SampleFiles() {
    static const std::vector<std::string> sample = [] {
        std::vector<std::string> files = CorpusFiles();
        std::shuffle(files.begin(), files.end(), std::mt19937(82));
        files.resize(std::min<size_t>(files.size(), 40));
        return files;
    }();
    return sample;
}

std::string ReadCorpusFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What luac -p does: load without running.
bool LoaderAccepts(const std::string& text, std::string& message) {
    lua_State* state = luaL_newstate();
    const bool ok = luaL_loadbuffer(state, text.data(), text.size(), "=corpus") == LUA_OK;
    if (!ok) message = lua_tostring(state, -1);
    lua_close(state);
    return ok;
}

// Errors of the compiler's checks rather than of the grammar.
bool IsCompilerCheck(const std::string& message) {
    for (const char* check :
         {"break outside", "no visible label", "unknown attribute", "jumps into the scope",
          "outside a vararg", "attempt to assign to const", "multiple to-be-closed", "already defined"})
        if (message.find(check) != std::string::npos) return true;
    return false;
}

TEST(LuaCorpus, AcceptedFilesGiveNoDiagnostic) {
    const std::vector<std::string>& files = CorpusFiles();
    ASSERT_GE(files.size(), 100u)
        << "lua-penlight, luarocks and lua-socket are installed by tools/install-deps.sh";
    for (const std::string& file : files) {
        const std::string text = ReadCorpusFile(file);
        std::string message;
        ASSERT_TRUE(LoaderAccepts(text, message)) << file << ": " << message;
        LuaScriptTree tree = BuildLuaScriptTree(text);
        ASSERT_NE(tree.root, nullptr) << file;
        EXPECT_TRUE(tree.diagnostics.empty()) << file << ": " << tree.diagnostics[0].message;
        ResolveLuaScopes(nullptr, tree.root.get());
    }
}

TEST(LuaCorpus, OneDeletedTokenGetsTheLoadersVerdict) {
    std::mt19937 random(82);
    int compared = 0, compilerChecks = 0;
    std::vector<std::string> differences;
    for (const std::string& file : CorpusFiles()) {
        const std::string text = ReadCorpusFile(file);
        const TTokenStream::TokenList tokens = LexLuaScript(text);
        std::vector<const antlr4::Token*> code;
        for (const auto& token : tokens)
            if (token->getChannel() == antlr4::Token::DEFAULT_CHANNEL &&
                token->getType() != antlr4::Token::EOF)
                code.push_back(token.get());
        if (code.empty()) continue;
        for (int round = 0; round < 3; round++) {
            const antlr4::Token* gone =
                code[std::uniform_int_distribution<size_t>(0, code.size() - 1)(random)];
            std::string mutated = text;
            mutated.replace(gone->getStartIndex(), gone->getStopIndex() + 1 - gone->getStartIndex(), " ");
            std::string message;
            const bool loader = LoaderAccepts(mutated, message);
            const bool ours = BuildLuaScriptTree(mutated).diagnostics.empty();
            compared++;
            if (loader == ours) continue;
            if (!loader && IsCompilerCheck(message)) {
                compilerChecks++;
                continue;
            }
            differences.push_back(file + " without '" + gone->getText() + "' at byte " +
                                  std::to_string(gone->getStartIndex()) +
                                  (loader ? ": accepted by the loader" : ": loader says " + message));
        }
    }
    EXPECT_GT(compared, 300);
    std::string list;
    for (const std::string& difference : differences)
        list += difference + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " of " << compared << " differ ("
                                     << compilerChecks << " compiler checks allowed):\n"
                                     << list;
}

// "line name r" or "line name w" for each global read or written.
using GlobalAccesses = std::set<std::string>;

std::string Access(size_t line, const std::string& name, bool write) {
    return std::to_string(line) + " " + name + (write ? " w" : " r");
}

GlobalAccesses ScopeTreeGlobals(const std::string& text) {
    GlobalAccesses accesses;
    LuaScriptTree tree = BuildLuaScriptTree(text);
    if (tree.root == nullptr) return accesses;
    ResolveLuaScopes(nullptr, tree.root.get());
    const auto line = [&](const LNode* node) { return tree.tokens[size_t(node->start)]->getLine(); };
    for (const auto& global : tree.root->globals) {
        for (const LVarNode* reference : global->references)
            accesses.insert(Access(line(reference), global->name, false));
        for (const LNode* assignment : global->assignments)
            accesses.insert(Access(line(assignment), global->name, true));
    }
    return accesses;
}

// luacheck's global warnings per file: 113 reads an undefined global, 111 sets one, 112 sets a
// field of one (which the scope tree counts as an assignment of the global). Files it cannot
// parse are left out.
std::map<std::string, GlobalAccesses> LuacheckGlobals(const std::vector<std::string>& files) {
    // luacheck reads inline options ("-- luacheck: globals io") even when its configuration turns
    // them off, so it checks copies in which they are plain comments.
    TempFolder folder;
    std::map<std::string, std::string> originals;
    std::string command = "luacheck";
    for (size_t i = 0; i < files.size(); i++) {
        const std::string copy = folder.Os(std::to_string(i) + ".lua");
        std::string text = ReadCorpusFile(files[i]);
        for (size_t at = text.find("luacheck:"); at != std::string::npos; at = text.find("luacheck:", at))
            text[at + 8] = '-';
        std::ofstream(copy, std::ios::binary) << text;
        originals[copy] = files[i];
        command += " '" + copy + "'";
    }
    command += " --no-config --std none --formatter plain --codes 2>/dev/null";
    static const std::regex warning(R"re(^(.*):(\d+):\d+: \((W11[123]|E\d+)\) [^']*'([^']*)')re");
    std::map<std::string, GlobalAccesses> globals;
    std::set<std::string> unparsed;
    for (const std::string& file : files)
        globals[file];
    std::istringstream output(CommandOutput(command));
    std::string text;
    std::smatch match;
    while (std::getline(output, text)) {
        if (!std::regex_search(text, match, warning)) {
            if (const size_t colon = text.find(':'); text.find("(E") != std::string::npos && colon != std::string::npos)
                unparsed.insert(originals[text.substr(0, colon)]);
            continue;
        }
        const std::string& file = originals[match[1]];
        if (match[3].str()[0] == 'E')
            unparsed.insert(file);
        else
            globals[file].insert(Access(std::stoul(match[2]), match[4], match[3] != "W113"));
    }
    for (const std::string& file : unparsed)
        globals.erase(file);
    return globals;
}

// Prints how one reading of the sample's globals differs from luacheck's; returns the
// accesses both report.
size_t CompareWithLuacheck(const char* reading, const std::map<std::string, GlobalAccesses>& oracle,
                           GlobalAccesses (*globals)(const std::string& text)) {
    size_t same = 0, onlyOurs = 0, onlyLuacheck = 0;
    std::vector<std::string> examples;
    for (const auto& [file, theirs] : oracle) {
        const GlobalAccesses ours = globals(ReadCorpusFile(file));
        for (const std::string& access : ours)
            if (theirs.count(access)) {
                same++;
            } else if (++onlyOurs <= 4) {
                examples.push_back(file + ": " + access + " (" + reading + " only)");
            }
        for (const std::string& access : theirs)
            if (!ours.count(access) && ++onlyLuacheck <= 4) examples.push_back(file + ": " + access + " (luacheck only)");
    }
    std::string list;
    for (const std::string& example : examples)
        list += "  " + example + "\n";
    std::printf("global accesses of %zu files, %s: %zu agree, %zu only in the %s, %zu only in luacheck\n%s",
                oracle.size(), reading, same, onlyOurs, reading, onlyLuacheck, list.c_str());
    return same;
}

// The project index's scan: a path of one name is a global.
GlobalAccesses IndexScanGlobals(const std::string& text) {
    GlobalAccesses accesses;
    std::vector<std::string> modules;
    ScanLuaScript(
        text,
        [&](const std::vector<std::string>& path, int32_t line, bool assignment) {
            if (path.size() == 1) accesses.insert(Access(size_t(line), path[0], assignment));
        },
        modules);
    return accesses;
}

// The scope tree follows the editor's simpler scoping (a local is visible in its own values,
// blocks open no scope, "function t.f" makes t global), so it differs more than the scan.
TEST(LuaCorpus, GlobalAccessesBesideLuacheck) {
    if (CommandOutput("command -v luacheck").empty()) GTEST_SKIP() << "lua-check is not installed";
    const std::vector<std::string>& sample = SampleFiles();
    const std::map<std::string, GlobalAccesses> oracle = LuacheckGlobals(sample);
    ASSERT_GE(oracle.size(), sample.size() / 2) << "luacheck parsed too few files";
    EXPECT_GT(CompareWithLuacheck("scope tree", oracle, ScopeTreeGlobals), 0u);
    EXPECT_GT(CompareWithLuacheck("index scan", oracle, IndexScanGlobals), 0u);
}

using LinesByName = std::map<std::string, std::set<int>>;

// The lines of each global the compiler reads (GETTABUP) or writes (SETTABUP) through _ENV.
// In a function with more than 255 constants the key is loaded into a register first (LOADK);
// those lines are kept apart.
struct CompilerGlobals {
    explicit CompilerGlobals(const std::string& file) {
        static const std::regex access(R"re(\[(\d+)\]\s+(GETTABUP|SETTABUP|LOADK)\s.*; (_ENV )?"([^"]+)")re");
        std::istringstream listing(CommandOutput("luac5.4 -l -l -p '" + file + "'"));
        std::string line;
        std::smatch match;
        while (std::getline(listing, line)) {
            if (!std::regex_search(line, match, access)) continue;
            const int number = std::stoi(match[1]);
            if (match[2] == "LOADK") {
                loaded[match[4]].insert(number);
                continue;
            }
            if (match[3].length() == 0) continue;
            any[match[4]].insert(number);
            if (match[2] == "SETTABUP") written[match[4]].insert(number);
        }
    }
    LinesByName any, written, loaded;
};

// The index scan follows Lua's scoping exactly: every line on which the compiler reads or
// writes a global is a line the scan reports the global on, and no other.
TEST(LuaCorpus, IndexScanFindsTheCompilersGlobalAccesses) {
    size_t compared = 0;
    std::vector<std::string> differences;
    for (const std::string& file : SampleFiles()) {
        CompilerGlobals compiler(file);
        LinesByName& any = compiler.any;
        LinesByName reported, assigned;
        std::vector<std::string> modules;
        ASSERT_TRUE(ScanLuaScript(
            ReadCorpusFile(file),
            [&](const std::vector<std::string>& path, int32_t line, bool assignment) {
                if (path.size() != 1) return;
                reported[path[0]].insert(line);
                if (assignment) assigned[path[0]].insert(line);
            },
            modules))
            << file;
        for (const auto& [name, lines] : reported)
            any[name]; // names the compiler never accesses differ as an empty set
        for (auto& [name, lines] : any) {
            compared++;
            std::set<int>& scanned = reported[name];
            std::set<int>& stored = compiler.written[name];
            for (int line : compiler.loaded[name])
                if (scanned.count(line) && !lines.count(line)) lines.insert(line);
            // The store of a value over several lines is listed on the line where the value ends.
            for (int line : std::set<int>(stored)) {
                if (scanned.count(line)) continue;
                const auto before = std::find_if(scanned.rbegin(), scanned.rend(), [&](int at) {
                    return at < line && !lines.count(at) && assigned[name].count(at);
                });
                if (before == scanned.rend()) continue;
                lines.erase(line);
                stored.erase(line);
                lines.insert(*before);
                stored.insert(*before);
            }
            if (scanned == lines &&
                std::includes(assigned[name].begin(), assigned[name].end(), stored.begin(), stored.end()))
                continue;
            std::string text = file + " " + name + ": compiler";
            for (int line : lines)
                text += " " + std::to_string(line) + (stored.count(line) ? "=" : "");
            text += ", scan";
            for (int line : scanned)
                text += " " + std::to_string(line) + (assigned[name].count(line) ? "=" : "");
            differences.push_back(text);
        }
    }
    EXPECT_GT(compared, 250u);
    std::string list;
    for (size_t i = 0; i < differences.size() && i < 20; i++)
        list += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " of " << compared << " globals differ:\n" << list;
}

} // namespace
