// The unit tool as a command: a source written as a unit that loads and runs like the source, the
// errors of a bad source or command line, and a failed write that leaves the old unit in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/UnloadPluginScripts.h"
#include "script/orvex/unittool/UnitTool.h"

namespace {

class UnitTool : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvexunit_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        for (const char* name : {"a.oq", "a.unit", "a.unit.tmp"})
            std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name) << text;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int Run(std::vector<std::string> arguments) {
        std::vector<const char*> argv{"orvexunit"};
        for (const auto& a : arguments)
            argv.push_back(a.c_str());
        out.str("");
        errors.str("");
        return RunUnitTool(static_cast<int>(argv.size()), argv.data(), out, errors);
    }
    std::string folder;
    std::ostringstream out, errors;
};

TEST_F(UnitTool, WritesAUnitThatRunsLikeItsSource) {
    Write("a.oq", "class ToolMain { static int Run() { int[] a = [4, 5, 6]; int s = 0; "
                  "for x in a[1...2] { s = s * 10 + x; } return s; } }\n");
    ASSERT_EQ(Run({"-o", folder + "/a.unit", folder + "/a.oq"}), 0) << errors.str();
    const std::string text = Read("a.unit");
    ASSERT_EQ(text.substr(0, 1), "#");
    std::string packed, error;
    ASSERT_TRUE(DecodePrecompiledText(text, packed));
    CompileResult unit;
    ASSERT_TRUE(ReadPrecompiledUnit(packed, unit, error)) << error;
    ASSERT_TRUE(CompilePluginScripts(unit, ""));
    ASSERT_EQ(unit.classes.size(), 1u);
    FunctionDef* run = nullptr;
    for (auto& m : unit.classes[0]->methods)
        if (std::string(GetSymbolName(m->symbol)) == "Run") run = m.get();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Run(), 56);
    UnloadPluginScripts(unit); // its records for stack traces go before its nodes
    // Without -o the text goes to standard output.
    ASSERT_EQ(Run({folder + "/a.oq"}), 0);
    EXPECT_EQ(out.str(), text + "\n");
}

TEST_F(UnitTool, ErrorsWriteNothing) {
    Write("a.unit", "#old");
    Write("a.oq", "class Broken { static int Run() { return missing; } }\n");
    EXPECT_EQ(Run({"-o", folder + "/a.unit", folder + "/a.oq"}), 1);
    EXPECT_NE(errors.str().find("has errors"), std::string::npos) << errors.str();
    Write("a.oq", "class Broken { static int Run( { }\n");
    EXPECT_EQ(Run({"-o", folder + "/a.unit", folder + "/a.oq"}), 1);
    EXPECT_NE(errors.str().find("a.oq: "), std::string::npos) << errors.str();
    EXPECT_EQ(Read("a.unit"), "#old");
    EXPECT_EQ(Run({folder + "/none.oq"}), 2);
    EXPECT_NE(errors.str().find("cannot read"), std::string::npos);
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{}, {"-o"}, {"-x", "a.oq"}, {"a.oq", "b.oq"}, {"-b", "-p", "a.oq"}}) {
        EXPECT_EQ(Run(wrong), 2);
        EXPECT_NE(errors.str().find("usage: orvexunit"), std::string::npos);
    }
    Write("a.oq", "class Fine { }\n");
    EXPECT_EQ(Run({"-o", folder + "/no/such/folder/a.unit", folder + "/a.oq"}), 2);
    EXPECT_NE(errors.str().find("cannot write"), std::string::npos);
}

// A game's unit is only parsed: its classes may name the game's library, and a body is a
// statement list; both are written with their token table, a suspending call with the argument the
// check puts in front; syntax errors still write nothing.
TEST_F(UnitTool, GameUnitsAreParsedAndWrittenWithTheirTokens) {
    struct Case {
        const char* mode;
        const char* source;
        size_t classes;
        bool block;
    } cases[] = {
        {"-p", "class Mover : SceneBehaviour { override void Update(float d) { } }\n", 1, false},
        {"-b", "Values.Index(\"Score\").Int = 7;\n", 0, true},
        {"-b", "Delay(100); Done();\n", 0, true},
    };
    for (const Case& c : cases) {
        Write("a.oq", c.source);
        ASSERT_EQ(Run({c.mode, "-o", folder + "/a.unit", folder + "/a.oq"}), 0) << c.source << errors.str();
        std::string packed, error;
        ASSERT_TRUE(DecodePrecompiledText(Read("a.unit"), packed)) << c.source;
        CompileResult unit;
        ASSERT_TRUE(ReadPrecompiledUnit(packed, unit, error)) << c.source << error;
        EXPECT_EQ(unit.classes.size(), c.classes) << c.source;
        EXPECT_EQ(unit.block != nullptr, c.block) << c.source;
        EXPECT_EQ(unit.tokenStreams.size(), 1u) << c.source;
    }
    Write("a.unit", "#old");
    Write("a.oq", "Values.Index(;\n");
    EXPECT_EQ(Run({"-b", "-o", folder + "/a.unit", folder + "/a.oq"}), 1);
    EXPECT_EQ(Read("a.unit"), "#old");
}

} // namespace
