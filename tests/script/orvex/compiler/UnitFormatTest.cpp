// The byte format of precompiled units on nodes built by hand: record framing, the header, the
// empty type, the fields older versions lack, and the reader's refusal of malformed records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/UnitReader.h"
#include "script/orvex/compiler/UnitWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The writer collects its output in a string, and its characters may be signed. Copying them to
// uint8_t turns a char of -1 into 255, so a written 0xFF compares equal to the 0xFF in the
// expected lists.
Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Only a pointer and a length are handed over, not the vector itself, so callers keep the bytes in
// a named object until the last read is done.
UnitReader ReaderOf(const Bytes& bytes) {
    return UnitReader(bytes.data(), bytes.size());
}

TEST(UnitFormat, IntegerLiteralRecordAndHeader) {
    UnitWriter writer;
    writer.Header();
    // A marker byte 0xFF comes first, then the version as four bytes with the lowest first, here
    // 6.
    EXPECT_EQ(BytesOf(writer.bytes), (Bytes{0xFF, 0x06, 0x00, 0x00, 0x00}));
    writer.bytes.clear();
    IntNode five(5, SourceSpan{7, 7, 0});
    writer.Node(&five);
    // Kind 11, then first token 7, last token 7 and the value 5 as four bytes each, and one
    // closing byte, 14 bytes in all.
    EXPECT_EQ(BytesOf(writer.bytes), (Bytes{0x0B, 0x07, 0, 0, 0, 0x07, 0, 0, 0, 0x05, 0, 0, 0, 0x00}));
}

TEST(UnitFormat, AbsentTypeIsSevenZeroBytesAndReadsBackAsVoid) {
    UnitWriter writer;
    writer.Type(nullptr);
    // The parentheses matter: Bytes(7, 0) is seven zeros, while braces would make the two bytes 7
    // and 0.
    EXPECT_EQ(BytesOf(writer.bytes), Bytes(7, 0));
    // A var declaration: the empty type reads back as no type given.
    VarDefNode declared(nullptr, InternSymbol("x"), std::make_unique<IntNode>(1));
    // A second writer is needed because the first already holds the seven type bytes, which would
    // stand before the header.
    UnitWriter unit;
    unit.Header();
    unit.Node(&declared);
    const Bytes bytes = BytesOf(unit.bytes);
    UnitReader reader = ReaderOf(bytes);
    ASSERT_TRUE(reader.Header());
    auto node = reader.TopLevel();
    ASSERT_NE(node, nullptr) << reader.error;
    EXPECT_EQ(static_cast<VarDefNode&>(*node).type, nullptr);
    // Comparing the printed text also covers the name and the initial value, which the type check
    // above says nothing about.
    EXPECT_EQ(node->Print(0), declared.Print(0));
}

// Without the marker a stream is version 0 from its first byte: four null literals.
TEST(UnitFormat, StreamWithoutHeaderIsVersionZero) {
    const Bytes bytes{28, 28, 28, 28};
    UnitReader reader = ReaderOf(bytes);
    // Header must succeed without using up a byte here; if it swallowed the first 28, only three
    // nodes would be counted below.
    ASSERT_TRUE(reader.Header());
    EXPECT_EQ(reader.version, 0);
    int nodes = 0;
    while (!reader.AtEnd())
        if (auto node = reader.TopLevel()) nodes += node->nodeKind == NodeKind::NullNode;
    EXPECT_EQ(nodes, 4);
    EXPECT_FALSE(reader.failed());
}

// Version 4 stores a function's modifier as the flags (virtual, override).
TEST(UnitFormat, VersionFourModifierPairs) {
    // When both flags are set, virtual wins: {1, 1} gives the same modifier as {1, 0}.
    const std::pair<Bytes, uint8_t> cases[] = {{{1, 0}, ModifierVirtual},
                                               {{1, 1}, ModifierVirtual},
                                               {{0, 1}, ModifierOverride},
                                               {{0, 0}, ModifierNone}};
    for (const auto& [flags, modifier] : cases) {
        Bytes bytes{0xFF, 4, 0, 0, 0, 4};   // header, FunctionDef record
        bytes.insert(bytes.end(), 4, 0xFF); // function kind -1
        // A string is a four-byte length followed by its characters, so "f" takes five bytes.
        for (uint8_t b : {1, 0, 0, 0, int('f')})
            bytes.push_back(uint8_t(b)); // name "f"
        bytes.insert(bytes.end(), flags.begin(), flags.end());
        bytes.insert(bytes.end(), 4, 0); // static, parameters, initialisers, template names
        for (int i = 0; i < 7; ++i)
            bytes.push_back(0); // result type void
        // The byte 100 stands where a record kind would and means that the node is absent; the
        // IndexNode case below uses it twice.
        bytes.push_back(100);   // no body
        UnitReader reader = ReaderOf(bytes);
        ASSERT_TRUE(reader.Header());
        auto node = reader.TopLevel();
        ASSERT_NE(node, nullptr) << reader.error;
        EXPECT_EQ(static_cast<FunctionDef&>(*node).modifier, modifier);
        // Having nothing left over shows that version 4 takes exactly two bytes for the modifier.
        // Reading one or three would shift every later field.
        EXPECT_TRUE(reader.AtEnd());
    }
}

// A token table has no location in a single-node field, and has one as a list element.
TEST(UnitFormat, TokenStreamLocationRule) {
    // The count after kind 46 is 1, yet three integers follow and all three are expected in
    // tokens, so the count is in groups of three.
    const Bytes single{0xFF, 6, 0, 0, 0, 46, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    UnitReader reader = ReaderOf(single);
    ASSERT_TRUE(reader.Header());
    auto tokens = reader.TopLevel();
    ASSERT_NE(tokens, nullptr) << reader.error;
    EXPECT_EQ(static_cast<TokenStreamNode&>(*tokens).tokens, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(reader.AtEnd());
    // In a block's statement list the same record carries first and last token first.
    const Bytes listed{0xFF, 6,  0, 0, 0, 22, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                       1,    46, 4, 0, 0, 0,  5,    0,    0,    0,    0,    0,    0,    0};
    UnitReader inList = ReaderOf(listed);
    ASSERT_TRUE(inList.Header());
    auto block = inList.TopLevel();
    ASSERT_NE(block, nullptr) << inList.error;
    // The block's own span is written as -1 and -1, then a single byte gives the number of
    // statements, here 1. The element's span 4 and 5 comes before its group count of 0.
    const auto& statements = static_cast<BlockNode&>(*block).statements;
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0]->span.first, 4);
    EXPECT_EQ(statements[0]->span.last, 5);
    EXPECT_TRUE(inList.AtEnd());
}

TEST(UnitFormat, OlderVersionsCarryNoLocationAndNoYieldFlag) {
    // Kind 21 is directly followed by its operand, kind 11 with the value 9 and a closing byte. No
    // spans are stored, and no byte for the yield flag, so the reader has to fill in -1 and false
    // itself.
    const Bytes bytes{0xFF, 3, 0, 0, 0, 21, 11, 9, 0, 0, 0, 0}; // return 9; version 3
    UnitReader reader = ReaderOf(bytes);
    ASSERT_TRUE(reader.Header());
    auto node = reader.TopLevel();
    ASSERT_NE(node, nullptr) << reader.error;
    EXPECT_EQ(node->span.first, -1);
    EXPECT_EQ(node->Print(0), "return 9");
    EXPECT_FALSE(static_cast<ReturnNode&>(*node).isYield);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(UnitFormat, WriterRefusesListsPastACountByte) {
    BlockNode block;
    for (int i = 0; i < 256; ++i)
        block.statements.push_back(std::make_unique<ContinueNode>());
    UnitWriter writer;
    writer.Node(&block);
    // A list's length is stored in one byte, where 256 would wrap to 0 and the statements would be
    // read back as something else. The writer reports the length instead.
    EXPECT_NE(writer.error.find("256"), std::string::npos) << writer.error;
    // 255 is the largest length that fits. It is tried on a new writer, since the first one keeps
    // its error.
    block.statements.pop_back();
    UnitWriter fits;
    fits.Node(&block);
    EXPECT_TRUE(fits.error.empty());
}

// Each malformation stops the reading with an error naming the record; nothing is returned.
TEST(UnitFormat, MalformedRecordsAreRefused) {
    // Several cases claim far more than they hold: the string gives a length of 0x7FFFFFFF with
    // one byte left, the enum a count of 0x0FFFFFFF with none. Kind 46 is the token table, so 47
    // is the first number past the known kinds.
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"UnknownVersion", {0xFF, 7, 0, 0, 0, 28}, "unknown unit version 7"},
        {"NegativeVersion", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 28}, "unknown unit version -1"},
        {"KindPastTheTable", {0xFF, 5, 0, 0, 0, 47}, "unknown record kind 47"},
        {"StringLongerThanTheData",
         {0xFF, 5, 0, 0, 0, 15, 0xFF, 0xFF, 0xFF, 0x7F, 'x'},
         "cut short in VarNode"},
        {"TruncatedInteger", {0xFF, 5, 0, 0, 0, 11, 5, 0}, "cut short in IntNode"},
        {"TruncatedList", {0xFF, 5, 0, 0, 0, 22, 3, 28}, "cut short in BlockNode"},
        {"TypeListCountLies",
         {0xFF, 5, 0, 0, 0, 0, 100, 100, 0, 0xFF, 0xFF, 0xFF, 0xFF},
         "cut short in IndexNode"},
        {"TypeCodePastTheTable",
         {0xFF, 5, 0, 0, 0, 43, 99, 0, 0, 0, 0, 0, 0},
         "type code out of range in DefaultNode"},
        {"EnumCountLies",
         {0xFF, 5, 0, 0, 0, 42, 1, 0, 0, 0, 'E', 0xFF, 0xFF, 0xFF, 0x0F},
         "cut short in EnumDef"},
        {"NegativeTokenCount", {0xFF, 5, 0, 0, 0, 46, 0xFF, 0xFF, 0xFF, 0xFF}, "negative token count"},
        {"WrongKindInATypedField",
         {0xFF, 5, 0, 0, 0, 29, 1, 0, 0, 0, 'x', 28, 28},
         "NullNode where a BlockNode"},
    };
    for (const auto& c : cases) {
        UnitReader reader = ReaderOf(c.bytes);
        bool any = false;
        // A bad version may already fail in Header, which skips the loop. The loop has no exit of
        // its own on an error, so a failed reader must come to report AtEnd or the test would
        // hang.
        if (reader.Header())
            while (!reader.AtEnd())
                any |= reader.TopLevel() != nullptr;
        EXPECT_FALSE(any) << c.name;
        EXPECT_NE(reader.error.find(c.error), std::string::npos) << c.name << ": " << reader.error;
    }
}

TEST(UnitFormat, NestingIsBounded) {
    // Each byte 21 opens a return whose operand is the next record, so the depth grows by one per
    // byte. Without a limit, 100000 levels of recursion could exhaust the stack; the expected text
    // also tells the limit apart from merely running out of data.
    Bytes bytes{0xFF, 5, 0, 0, 0};
    for (int i = 0; i < 100000; ++i)
        bytes.insert(bytes.end(), {21}); // return return return ...
    UnitReader reader = ReaderOf(bytes);
    ASSERT_TRUE(reader.Header());
    EXPECT_EQ(reader.TopLevel(), nullptr);
    EXPECT_NE(reader.error.find("nested too deep"), std::string::npos) << reader.error;
}

} // namespace
