// The project-index scan of Lua scripts, the string-literal listing, and scans running on
// several threads beside an analysis.
#include <gtest/gtest.h>

#include <thread>

#include "script/luascope/LuaScriptTree.h"
#include "script/luascope/ScanLuaScript.h"

namespace {

struct Scan {
    explicit Scan(const std::string& text) {
        ok = ScanLuaScript(
            text,
            [this](const std::vector<std::string>& path, int32_t line, bool assignment) {
                std::string joined;
                for (const auto& name : path)
                    joined += (joined.empty() ? "" : ".") + name;
                occurrences.push_back(joined + "@" + std::to_string(line) + (assignment ? "=" : ""));
            },
            modules);
    }
    bool ok;
    std::vector<std::string> occurrences;
    std::vector<std::string> modules;
};

using Strings = std::vector<std::string>;

TEST(ScanLuaScript, ReportsGlobalsAndFieldPaths) {
    // Occurrences come grouped by name, with fields after the name they belong to, and not by
    // line: a@5= stands before a.b@4=. The local l is not listed.
    Scan scan("local l = 1\nprint(g)\ng = 2\na.b.c = l\nfunction a.f() end\n");
    EXPECT_TRUE(scan.ok);
    EXPECT_EQ(scan.occurrences,
              (Strings{"print@2", "g@2", "g@3=", "a@4=", "a@5=", "a.b@4=", "a.b.c@4=", "a.f@5="}));

    // A syntax error still counts as scanned, while the deep nesting below gives false and no
    // occurrences.
    Scan broken("x = = 1\ny.z = 2");
    EXPECT_TRUE(broken.ok);
    EXPECT_FALSE(broken.occurrences.empty());

    Scan deep("x = " + std::string(100000, '{'));
    EXPECT_FALSE(deep.ok);
    EXPECT_TRUE(deep.occurrences.empty());
}

// The index follows Lua's own scoping, not the editor's simpler one.
TEST(ScanLuaScript, LocalsAreVisibleAsInLua) {
    // A path ends at an index in brackets or at a call: t[k].x = 1 reports t as read and a.b(x).c
    // = 1 reports a.b as read, because the assigned field lies beyond. The until condition still
    // sees the body's locals; an else branch does not see those of then.
    const struct {
        const char* text;
        Strings occurrences;
    } cases[] = {
        {"local x = x", {"x@1"}},
        {"local print = print\nprint(1)", {"print@1"}},
        {"do local y = 1 end\ny = 2", {"y@2="}},
        {"for i = 1, i do end\nprint(i)", {"i@1", "i@2", "print@2"}},
        {"for k, v in pairs(k) do print(v) end", {"pairs@1", "k@1", "print@1"}},
        {"local t = {}\nfunction t.f() end\nfunction g.h() end", {"g@3=", "g.h@3="}},
        {"function o:m() return self end\nprint(self)", {"o@1=", "o.m@1=", "print@2", "self@2"}},
        {"if c then local z = 1 else z = 2 end", {"c@1", "z@1="}},
        {"repeat local r = 1 until r\nreturn r", {"r@2"}},
        {"local function f() return f end", {}},
        {"local f = function() return f end", {"f@1"}},
        {"a.b(x).c = 1", {"x@1", "a@1", "a.b@1"}},
        {"getmetatable('').__mod = f", {"getmetatable@1", "f@1"}},
        {"t[k].x = 1", {"k@1", "t@1"}},
        {"t[1], u.v = 1, 2", {"t@1", "u@1=", "u.v@1="}},
        {"t['x'].y = 1\nt.z:m(1)", {"t@1", "t@2", "t.z@2", "t.z.m@2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scan(c.text).occurrences, c.occurrences) << c.text;
}

TEST(ScanLuaScript, RequiredModulesAreLiteralArgumentsOfTheGlobalRequire) {
    // Names arrive without quotes. A shadowed require, a field named require, a computed argument
    // and an empty name give nothing.
    const struct {
        const char* text;
        Strings modules;
    } cases[] = {
        {"require('m')", {"m"}},
        {"require 'm'", {"m"}},
        {"local r = require('m')", {"m"}},
        {"intro = require('scripts/intro')", {"scripts/intro"}},
        {"require(\"a.b\") require([[c]]) x.require('n')", {"a.b", "c"}},
        {"function f() require('inner') end", {"inner"}},
        {"f(function() require('argument') end)", {"argument"}},
        {"local require = f\nrequire('local')", {}},
        {"require('a' .. b) require(name) require('')", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scan(c.text).modules, c.modules) << c.text;
}

TEST(ForEachLuaStringLiteral, ListsEveryLiteralWithItsQuotes) {
    Strings literals;
    // The ]] inside [==[c]]]==] does not end it, since the closing bracket needs the same number
    // of = signs.
    ForEachLuaStringLiteral("print(\"a\", 'b\\'', [==[c]]]==]) -- 'not'\nx = [[d]]",
                            [&](const std::string& literal) { literals.push_back(literal); });
    EXPECT_EQ(literals, (Strings{"\"a\"", "'b\\''", "[==[c]]]==]", "[[d]]"}));
}

// The project index's workers scan while the main thread analyses: every scan of a script gives
// the same occurrences. (A race on the runtime's shared caches is rare; this is a stress run.)
TEST(ScanLuaScript, RunsOnWorkersBesideAnAnalysis) {
    std::vector<std::string> scripts;
    for (int i = 0; i < 8; i++) {
        std::string script;
        for (int line = 0; line < 40; line++)
            script += "local v" + std::to_string(line * i) + " = t" + std::to_string(i) + ".f" +
                      std::to_string(line) + "(a .. b, {x = " + std::to_string(line) + "}) or not c[" +
                      std::to_string(i) + "]\n";
        scripts.push_back(script);
    }
    // One slot per worker, sized before the threads start, so they write without a lock; the slots
    // are read after the joins.
    std::vector<size_t> counts(scripts.size());
    std::vector<std::thread> workers;
    for (size_t w = 0; w < scripts.size(); w++)
        workers.emplace_back([&, w] {
            for (int round = 0; round < 5; round++) {
                Scan scan(scripts[w]);
                counts[w] = scan.occurrences.size();
            }
        });
    // EXPECT keeps going after a failure; an ASSERT would return with the threads still joinable,
    // and destroying those ends the program.
    for (int round = 0; round < 20; round++)
        EXPECT_NE(BuildLuaScriptTree(scripts[round % scripts.size()]).root, nullptr);
    for (auto& worker : workers)
        worker.join();
    // The scripts differ in their numbers alone, so their counts must agree.
    for (size_t count : counts)
        EXPECT_EQ(count, counts[0]);
}

} // namespace
