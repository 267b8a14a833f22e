// Real Lua files that Debian ships (Penlight, LuaRocks, LuaSocket): what Lua's own loader
// accepts parses without a diagnostic, and the same files with one token deleted get the
// loader's verdict, apart from checks the loader makes beyond the grammar.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "script/luascope/LuaScriptTree.h"
#include "script/luascope/ResolveLuaScopes.h"

namespace {

std::vector<std::string> CorpusFiles() {
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/lua", error))
        if (entry.path().extension() == ".lua")
            files.insert(std::filesystem::canonical(entry.path(), error).string());
    return {files.begin(), files.end()};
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
    const std::vector<std::string> files = CorpusFiles();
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

} // namespace
