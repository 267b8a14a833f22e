// Parsing XML documents: byte order marks, syntax errors, and nesting that would exhaust
// the parser's stack.
#include <gtest/gtest.h>

#include <cstring>

#include "files/TXmlDocument.h"
#include "tests/files/FilesTestSupport.h"

namespace {

XmlText XmlDocumentBytes(const std::string& text) {
    return XmlText(text.begin(), text.end());
}

} // namespace

TEST(TXmlDocument, ByteOrderMarkIsSkipped) {
    ScratchDir dir;
    WriteWholeFile(dir.File("bom.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<root a=\"&lt;1&gt;\"/>");
    auto document = LoadXMLDocument(dir.WxFile("bom.xml"));
    ASSERT_TRUE(document);
    auto* root = document->GetFirstNode();
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->name(), "root");
    EXPECT_STREQ(root->first_attribute("a")->value(), "<1>");
}

TEST(TXmlDocument, MissingFileGivesNone) {
    ScratchDir dir;
    EXPECT_FALSE(LoadXMLDocument(dir.WxFile("absent.xml")));
}

TEST(TXmlDocument, TopLevelTextRaisesExpectedAngle) {
    TXmlDocument document;
    try {
        document.Parse(XmlDocumentBytes("  hello"));
        FAIL() << "no parse error";
    } catch (const rapidxml::parse_error& error) {
        EXPECT_STREQ(error.what(), "expected <");
        EXPECT_EQ(error.where<char>() - document.GetText().data(), 2);
    }
}

TEST(TXmlDocument, DeepNestingIsRefusedBeforeParsing) {
    // Each start tag opens a level; the quoted end tags and comments must not close one.
    for (const char* level : {"<a>", "<a x=\"</a>\">", "<a x='</a>'>", "<a y='\"' x=\"'></a>\">",
                              "<a><!-- </a> -->", "<a><?p </a> ?>"}) {
        SCOPED_TRACE(level);
        std::string deep;
        for (int i = 0; i < 100000; ++i)
            deep += level;
        EXPECT_GT(MeasureXmlDepth(deep.c_str(), TXmlDocument::kMaxDepth), TXmlDocument::kMaxDepth);
        TXmlDocument document;
        EXPECT_THROW(document.Parse(XmlDocumentBytes(deep)), rapidxml::parse_error);
    }
    TXmlDocument document;

    std::string fine;
    for (int i = 0; i < TXmlDocument::kMaxDepth; ++i)
        fine += "<a>";
    for (int i = 0; i < TXmlDocument::kMaxDepth; ++i)
        fine += "</a>";
    EXPECT_NO_THROW(document.Parse(XmlDocumentBytes(fine)));
}

TEST(TXmlDocument, DepthIsCountedLikeTheParserWalksIt) {
    struct Case {
        const char* text;
        int depth;
    } cases[] = {
        {"<a><b/><c></c></a>", 2},     {"<a x='>' y=\"<b>\"><b></b></a>", 2},
        {"<!-- <a><a><a> --><a/>", 0}, {"<![CDATA[<a><a>]]><a>", 1},
        {"<?pi <a><a> ?><a><b>", 2},   {"<!DOCTYPE x [ <!ENTITY e '>'> ]><a><b><c>", 3},
        {"<!other <a> ><a>", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeasureXmlDepth(c.text, 100), c.depth) << c.text;
}

TEST(TXmlDocument, DepthDoesNotDependOnWhereTheMarkupFalls) {
    // Every byte that matters lands on every place of the scan's blocks in turn, with tags,
    // quotes and comments of several lengths, shorter and longer than a block.
    for (size_t lead = 0; lead < 64; ++lead) {
        for (size_t pad : {0, 1, 7, 30, 70}) {
            const std::string fill(pad, 'v');
            const std::string text = std::string(lead, ' ') + "<a x='" + fill + "></q>'><b " + fill +
                                     "/><c y=\"" + fill + "<z>\" w='\"'><!--" + fill + "<e>--><d" + fill +
                                     "></d" + fill + "></c ></a>" + fill;
            EXPECT_EQ(MeasureXmlDepth(text.c_str(), 100), 3) << text;
        }
    }
}
