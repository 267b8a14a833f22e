// Precompiled units: every node kind written at version 6 and read back prints the same tree, the
// writer gives checked trees back in their source form, a unit written, read and compiled runs like
// its source, zlib streams of other makers read the same, hand-made older units read, and the
// malformed units of the table are each refused with their message while the process goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <zlib.h>

#include "files/Base64.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/UnitReader.h"
#include "script/orvex/compiler/UnitWriter.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/runtime/CompilePluginScripts.h"
#include "script/orvex/runtime/OrvexLibrary.h"
#include "script/orvex/runtime/PrecompiledUnit.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

std::string ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(QEL_TEST_DATA) + "/orvex/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CompileResult Parsed(const std::string& source) {
    RegisterOrvexLibrary();
    CheckContext context;
    CompileResult result = ParseSource(source, context);
    EXPECT_TRUE(context.diagnostics.empty())
        << (context.diagnostics.empty() ? "" : context.diagnostics[0].text);
    return result;
}

// The printer leaves enums and extensions out: their parts are printed here.
std::string Printed(const INode& node) {
    if (node.nodeKind == NodeKind::EnumDef) {
        const auto& e = static_cast<const EnumDef&>(node);
        std::string text = std::string("enum ") + GetSymbolName(e.symbol);
        for (const auto& value : e.values)
            text += " " + value.name + "=" + std::to_string(value.value);
        return text + "\n";
    }
    if (node.nodeKind == NodeKind::ExtensionDef) {
        const auto& x = static_cast<const ExtensionDef&>(node);
        std::string text = "extension " + x.typeName + "\n";
        for (const auto& method : x.methods)
            text += method->Print(2);
        return text;
    }
    return node.Print(0);
}

std::string PrintedUnit(const CompileResult& unit) {
    std::string text;
    for (const auto& e : unit.enums)
        text += Printed(*e);
    for (const auto& x : unit.extensions)
        text += Printed(*x);
    for (const auto& c : unit.classes)
        if (c) text += Printed(*c);
    return text;
}

// The unit's bytes as the packed form: size field and zlib stream.
std::string Packed(const std::string& inflated, int level = Z_DEFAULT_COMPRESSION) {
    uLongf size = compressBound(static_cast<uLong>(inflated.size()));
    std::string packed(4 + size, '\0');
    for (int i = 0; i < 4; ++i)
        packed[static_cast<size_t>(i)] = static_cast<char>(inflated.size() >> (8 * i));
    compress2(reinterpret_cast<Bytef*>(packed.data() + 4), &size,
              reinterpret_cast<const Bytef*>(inflated.data()), static_cast<uLong>(inflated.size()), level);
    packed.resize(4 + size);
    return packed;
}

void CollectKinds(INode& node, std::set<NodeKind>& kinds) {
    node.Walk(nullptr, [&](INode*, INode* n) { kinds.insert(n->nodeKind); });
}

// Every record kind through the writer and the reader: the sample script that uses most of the
// language, and the kinds only the compiler makes, built by hand.
TEST(PrecompiledUnit, EveryNodeKindRoundTripsAtVersionSix) {
    CompileResult unit = Parsed(ReadTestFile("sample.oq"));
    auto made = std::make_unique<BlockNode>();
    made->statements.push_back(std::make_unique<LocalNode>());
    made->statements.push_back(std::make_unique<NullNode>());
    made->statements.push_back(std::make_unique<ContinueNode>());
    auto defaultValue = std::make_unique<DefaultNode>();
    defaultValue->type = IntType;
    made->statements.push_back(std::move(defaultValue));
    auto tokens = std::make_unique<TokenStreamNode>();
    UnitWriter writer;
    writer.Header();
    for (const auto& e : unit.enums)
        writer.Node(e.get());
    for (const auto& x : unit.extensions)
        writer.Node(x.get());
    for (const auto& c : unit.classes)
        writer.Node(c.get());
    writer.Node(made.get());
    writer.Node(tokens.get()); // writes nothing
    ASSERT_TRUE(writer.error.empty()) << writer.error;

    CompileResult read;
    std::string error;
    ASSERT_TRUE(ReadPrecompiledUnit(Packed(writer.bytes), read, error)) << error;
    // The format carries no initial value of a property.
    for (auto& c : unit.classes)
        for (auto& property : c->fields)
            property->init.reset();
    EXPECT_EQ(PrintedUnit(read), PrintedUnit(unit));
    ASSERT_NE(read.block, nullptr);
    EXPECT_EQ(read.block->Print(0), made->Print(0));

    std::set<NodeKind> kinds;
    for (auto& c : read.classes)
        CollectKinds(*c, kinds);
    for (auto& x : read.extensions)
        CollectKinds(*x, kinds);
    for (auto& e : read.enums)
        kinds.insert(e->nodeKind);
    CollectKinds(*read.block, kinds);
    kinds.insert(NodeKind::TokenStreamNode); // read in UnitFormatTest
    std::string missing;
    for (uint32_t k = 0; k < NodeKindCount; ++k)
        if (!kinds.count(static_cast<NodeKind>(k))) missing += std::string(RecordKindName(k)) + " ";
    EXPECT_EQ(missing, "");
}

// A checked unit is written in its source form: interpolated parts as written, initialiser values,
// closure and coroutine bodies as written, no backing variables and none of the made classes.
TEST(PrecompiledUnit, CheckedTreesAreWrittenInTheirSourceForm) {
    const std::string source =
        "class Enumerator<T> { virtual bool MoveNext() { return false; } virtual void Reset() { } "
        "virtual T Current { get; set; } }\n"
        "class Enumerable<T> { virtual Enumerator<T> GetEnumerator() { return null; } }\n"
        "class Box { int n; int Size { get; set; } }\n"
        "class Main {\n"
        "  static int Twice(int x) { var f = (int y) => y * 2; return f(x); }\n"
        "  static string Text(int x) { return \"x=${x} and ${x|04d}\"; }\n"
        "  static int Made() { Box b = new Box() { n = 4 }; return b.n; }\n"
        "  static Enumerable<int> Count() { yield return 1; yield return 2; }\n"
        "}\n";
    CompileResult oracle = Parsed(source);
    CompileResult checked = Parsed(source);
    ASSERT_TRUE(CheckPluginScripts(checked, source));
    std::string text;
    ASSERT_TRUE(WritePrecompiledUnit(checked, text));
    std::string packed;
    ASSERT_TRUE(DecodePrecompiledText("#" + text, packed));
    CompileResult read;
    std::string error;
    ASSERT_TRUE(ReadPrecompiledUnit(packed, read, error)) << error;
    // The constructors and destructors the passes made are kept; the rest reads as the source.
    auto Named = [](CompileResult& unit, const char* name) -> ClassDef& {
        for (auto& c : unit.classes)
            if (std::string(GetSymbolName(c->symbol)) == name) return *c;
        throw std::runtime_error(name);
    };
    ASSERT_EQ(read.classes.size(), oracle.classes.size()); // no closure or state machine class
    for (const char* name : {"Box", "Main"}) {
        ClassDef& written = Named(read, name);
        ClassDef& source = Named(oracle, name);
        ASSERT_EQ(written.methods.size(), source.methods.size()) << name;
        for (size_t i = 0; i < source.methods.size(); ++i)
            EXPECT_EQ(written.methods[i]->Print(0), source.methods[i]->Print(0));
        ASSERT_EQ(written.memberVariables.size(), source.memberVariables.size())
            << name; // no backing variable
        ASSERT_EQ(written.fields.size(), source.fields.size()) << name;
        for (size_t i = 0; i < source.fields.size(); ++i)
            EXPECT_EQ(written.fields[i]->Print(0), source.fields[i]->Print(0));
    }
    // And it checks again.
    EXPECT_TRUE(CheckPluginScripts(read, ""));
}

// Written, read and compiled again, a unit gives what its source gives, on both back ends.
TEST(PrecompiledUnit, ALoadedUnitRunsLikeItsSource) {
    const std::string source = "class Shape { virtual int Area() { return 0; } }\n"
                               "class Square : Shape { int side; Square(int s) { side = s; } override int "
                               "Area() { return side * side; } }\n"
                               "class Main {\n"
                               "  static int Run() {\n"
                               "    Shape[] shapes = [new Square(2), new Square(3)];\n"
                               "    int total = 0;\n"
                               "    for s in shapes { total += s.Area(); }\n"
                               "    string t = \"n${total}\";\n"
                               "    switch (total) { case 13: total += t.Len; default: total = -1; }\n"
                               "    return total;\n"
                               "  }\n"
                               "}\n";
    for (const bool interpreted : {false, true}) {
        CompiledUnit direct(source, interpreted);
        ASSERT_TRUE(direct.compiled);
        const int64_t expected = direct.Run("Main", "Run");
        EXPECT_EQ(expected, 16);

        CompileResult parsed = Parsed(source);
        std::string text;
        ASSERT_TRUE(WritePrecompiledUnit(parsed, text));
        std::string packed, error;
        ASSERT_TRUE(DecodePrecompiledText(text, packed));
        CompiledUnit loaded("", interpreted);
        loaded.result = CompileResult();
        ASSERT_TRUE(ReadPrecompiledUnit(packed, loaded.result, error)) << error;
        SetScriptInterpreterMode(interpreted);
        ASSERT_TRUE(CompilePluginScripts(loaded.result, ""));
        SetScriptInterpreterMode(false);
        EXPECT_EQ(loaded.Run("Main", "Run"), expected);
    }
}

// Streams made by python3's zlib at levels 0, 1 and 9 and by zlib-flate (package qpdf) of the
// inflated bytes that orvexunit wrote for units/sample.oq.
TEST(PrecompiledUnit, StreamsOfOtherZlibMakersReadTheSame) {
    const std::string inflated = Base64Decode(ReadTestFile("units/sample.inflated.b64"));
    ASSERT_GT(inflated.size(), 100u);
    std::string expected;
    for (const char* maker : {"python-level0", "python-level1", "python-level9", "zlib-flate"}) {
        std::string text = ReadTestFile(std::string("units/sample.") + maker + ".unit");
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        ASSERT_FALSE(text.empty()) << maker;
        std::string packed, again;
        ASSERT_TRUE(DecodePrecompiledText(text, packed)) << maker;
        ASSERT_TRUE(InflatePrecompiledUnit(packed, again)) << maker;
        EXPECT_EQ(again, inflated) << maker;
        CompileResult read;
        std::string error;
        ASSERT_TRUE(ReadPrecompiledUnit(packed, read, error)) << maker << ": " << error;
        if (expected.empty()) expected = PrintedUnit(read);
        EXPECT_EQ(PrintedUnit(read), expected) << maker;
    }
    EXPECT_NE(expected.find("class UnitSample"), std::string::npos);
}

// Units of the older versions, made by hand: the fields each version lacks keep their defaults.
TEST(PrecompiledUnit, OlderVersionsRead) {
    auto Str = [](const std::string& s) {
        std::string b(4, '\0');
        b[0] = static_cast<char>(s.size());
        return b + s;
    };
    const std::string type7(7, '\0');
    // class Old : Enumerable { } with one method "int F() { return 3; }": versions 0 to 5.
    for (int version = 0; version <= 5; ++version) {
        std::string body = Str("Old");
        if (version >= 4) body += '\0';   // sealed
        if (version >= 2) body += '\0';   // struct
        body += std::string("\0\0\0", 3); // interface, interface methods, properties
        body += '\0';                     // member variables
        std::string function = std::string(4, '\xFF') + Str("F");
        function += version >= 5 ? std::string(4, '\0') : std::string(2, '\0');
        function += std::string(4, '\0'); // static, parameters, initialisers, templates
        function += std::string("\x05\0", 2) + std::string(4, '\0') + '\0'; // int
        function += std::string("\x16\x01\x15\x0B\x03\0\0\0\0", 9);         // { return 3; }
        if (version >= 4) function += '\0';                                 // yield flag
        body += std::string("\x01\x04", 2) + function;                      // methods
        body += std::string(4, '\x64');                                     // no constructors etc.
        if (version >= 5)
            body += std::string("\x01\0\0\0\x0C\0", 6) + Str("Enumerable") + '\0' + '\0';
        else
            body += '\x01' + Str("Enumerable");
        body += '\0'; // template parameters
        std::string unit = version > 0 ? std::string("\xFF", 1) + std::string(1, static_cast<char>(version)) +
                                             std::string(3, '\0')
                                       : std::string();
        unit += '\x08' + body;
        CompileResult read;
        std::string error;
        ASSERT_TRUE(ReadPrecompiledUnit(Packed(unit), read, error)) << version << ": " << error;
        ASSERT_EQ(read.classes.size(), 1u) << version;
        const ClassDef& cls = *read.classes[0];
        ASSERT_EQ(cls.bases.size(), 1u);
        EXPECT_EQ(cls.bases[0].kind, TypeKind::Class);
        EXPECT_STREQ(GetSymbolName(cls.bases[0].symbol), "Enumerable");
        ASSERT_EQ(cls.methods.size(), 1u);
        EXPECT_EQ(cls.methods[0]->span.first, -1);
        EXPECT_EQ(cls.methods[0]->Print(0), "int F()\n{\n  return 3;\n}\n") << version;
    }
}

// A malformed unit is refused whole with its message; nothing is read out of bounds (ASan), and
// the next unit loads as ever.
TEST(PrecompiledUnit, MalformedUnitsAreRefused) {
    CompileResult sample = Parsed("class PrecompiledTiny { int v; static int Get() { return 7; } }\n");
    std::string text;
    ASSERT_TRUE(WritePrecompiledUnit(sample, text));
    std::string good;
    ASSERT_TRUE(DecodePrecompiledText(text, good));
    std::string inflated;
    ASSERT_TRUE(InflatePrecompiledUnit(good, inflated));
    auto WithSize = [&](uint32_t size) {
        std::string packed = good;
        for (int i = 0; i < 4; ++i)
            packed[static_cast<size_t>(i)] = static_cast<char>(size >> (8 * i));
        return packed;
    };
    // A valid zlib stream of 1 GB of zeros, made in pieces.
    std::string zeros;
    {
        z_stream z{};
        deflateInit(&z, 9);
        std::string chunk(1 << 20, '\0');
        std::string out(1 << 16, '\0');
        for (int i = 0; i < 1024; ++i) {
            z.next_in = reinterpret_cast<Bytef*>(chunk.data());
            z.avail_in = static_cast<uInt>(chunk.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, i == 1023 ? Z_FINISH : Z_NO_FLUSH);
                zeros.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
    }
    std::string random(300, '\0');
    uint32_t state = 12345;
    for (char& c : random)
        c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    const struct {
        const char* name;
        std::string packed;
        const char* message;
    } cases[] = {
        {"SizeFieldTooSmall", WithSize(static_cast<uint32_t>(inflated.size() - 1)),
         "decompressing code failed"},
        {"SizeFieldTooLarge", WithSize(static_cast<uint32_t>(inflated.size() + 1)),
         "decompressing code failed"},
        {"SizeFieldHuge", WithSize(0xFFFFFFFFu), "decompressing code failed"},
        {"FewerThanFourBytes", good.substr(0, 3), "decompressing code failed"},
        {"TruncatedStream", good.substr(0, good.size() - 5), "decompressing code failed"},
        {"GigabyteOfZerosTrueSize", std::string("\0\0\0\x40", 4) + zeros, "decompressing code failed"},
        {"GigabyteOfZerosSmallSize", std::string("\0\x10\0\0", 4) + zeros, "decompressing code failed"},
        {"RandomBytes", random, "decompressing code failed"},
        {"KindPastTheTable", Packed(std::string("\xFF\x06\0\0\0\x2F", 6)), "unknown record kind 47"},
        {"UnknownVersion", Packed(std::string("\xFF\x09\0\0\0\x1C", 6)), "unknown unit version 9"},
        {"TruncatedCount", Packed(inflated.substr(0, 20)), "cut short in ClassDef record"},
        {"StringLengthLies", Packed(std::string("\xFF\x06\0\0\0\x08\0\0\0\0\0\0\0\0\xF0\xFF\xFF\x0F", 18)),
         "cut short in ClassDef record"},
        {"TypeCodePastTheTable", Packed(std::string("\xFF\x05\0\0\0\x2B\x7F\0\0\0\0\0\0", 13)),
         "type code out of range"},
    };
    for (const auto& c : cases) {
        CompileResult read;
        std::string error;
        EXPECT_FALSE(ReadPrecompiledUnit(c.packed, read, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(read.classes.empty()) << c.name;
        CapturedLog log;
        LoadPrecompiledUnit(c.packed);
        EXPECT_NE(log.Text().find(c.message), std::string::npos) << c.name;
    }
    // Text that is not Base64, or too short for the size field.
    std::string packed;
    EXPECT_FALSE(DecodePrecompiledText("#" + text + "\x01\xFE junk", packed));
    EXPECT_FALSE(DecodePrecompiledText("#QUJD", packed)); // three bytes
    EXPECT_TRUE(DecodePrecompiledText("#" + text, packed));
    // The process goes on: the good unit still loads into the library.
    LoadPrecompiledUnit(good);
    ClassDef** tiny = LibraryClassMap().Find(InternSymbol("PrecompiledTiny"));
    ASSERT_NE(tiny, nullptr);
    EXPECT_TRUE((*tiny)->isChecked);
}

// A library unit may carry a token table: it is read and dropped, and the unit's classes are
// entered among the built-in classes and checked.
TEST(PrecompiledUnit, ALibraryUnitWithATokenTableLoads) {
    CompileResult unit = Parsed("class LibraryShape { int Sides() { return 4; } }\n");
    UnitWriter writer;
    writer.Header();
    writer.bytes += std::string("\x2E\x01\0\0\0\x07\0\0\0\x01\0\0\0\x02\0\0\0", 17);
    writer.Node(unit.classes[0].get());
    CapturedLog log;
    LoadPrecompiledUnit(Packed(writer.bytes));
    EXPECT_EQ(log.Text(), "");
    ClassDef** shape = LibraryClassMap().Find(InternSymbol("LibraryShape"));
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE((*shape)->isChecked);
    ASSERT_EQ((*shape)->methods.size(), 1u);
    EXPECT_STREQ(GetSymbolName((*shape)->methods[0]->symbol), "Sides");
}

TEST(PrecompiledUnit, WriterLeavesOutMadeClassesAndRefusesLongLists) {
    CompileResult unit = Parsed("class Plain { }\n");
    unit.classes.push_back(std::make_unique<ClassDef>());
    unit.classes.back()->symbol = InternSymbol("ScopeNode12");
    std::string text, packed, error;
    ASSERT_TRUE(WritePrecompiledUnit(unit, text));
    ASSERT_TRUE(DecodePrecompiledText(text, packed));
    CompileResult read;
    ASSERT_TRUE(ReadPrecompiledUnit(packed, read, error)) << error;
    ASSERT_EQ(read.classes.size(), 1u);
    EXPECT_STREQ(GetSymbolName(read.classes[0]->symbol), "Plain");

    std::string many = "class Wide {\n";
    for (int i = 0; i < 256; ++i)
        many += "  int v" + std::to_string(i) + ";\n";
    many += "}\n";
    CompileResult wide = Parsed(many);
    CapturedLog log;
    std::string refused = "unchanged";
    EXPECT_FALSE(WritePrecompiledUnit(wide, refused));
    EXPECT_EQ(refused, "unchanged");
    EXPECT_NE(log.Text().find("256 entries"), std::string::npos) << log.Text();
}

} // namespace
