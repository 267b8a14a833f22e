// Reading XML element by element against the tree parser: the same elements, names and
// decoded values, or the same refusal at the same place, for every document of a table and
// for every truncation of a small one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/TXmlDocument.h"
#include "files/TXmlPullParser.h"

namespace {

std::string Refusal(const rapidxml::parse_error& error, const char* text) {
    return std::string("refused: ") + error.what() + " at " + std::to_string(error.where<char>() - text);
}

// Each element as <name a=[value]> ... </>. With pass, the content of elements named "skip"
// is left out.
void RenderTree(const rapidxml::xml_node<char>* node, bool pass, std::string& out) {
    for (const auto* child = node->first_node(); child; child = child->next_sibling()) {
        const std::string name(child->name(), child->name_size());
        out += "<" + name;
        for (const auto* attribute = child->first_attribute(); attribute; attribute = attribute->next_attribute())
            out += " " + std::string(attribute->name(), attribute->name_size()) + "=[" +
                   std::string(attribute->value(), attribute->value_size()) + "]";
        out += ">";
        if (!pass || name != "skip") RenderTree(child, pass, out);
        out += "</>";
    }
}

// One byte order mark is passed over before either parser sees the text, as TXmlDocument and
// the project loader do.
size_t MarkSize(const std::string& text) {
    return text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
}

// The tree parser as the project reader used it: the nesting check, then RapidXml without data
// nodes and without a zero written after each name and value.
std::string TreeReading(const std::string& text, bool pass = false) {
    std::string bytes = text + '\0';
    char* start = bytes.data() + MarkSize(text);
    rapidxml::xml_document<char> document;
    try {
        if (MeasureXmlDepth(start, bytes.data() + text.size(), TXmlDocument::kMaxDepth) > TXmlDocument::kMaxDepth)
            throw rapidxml::parse_error("elements nested too deeply", start);
        document.parse<rapidxml::parse_no_data_nodes | rapidxml::parse_no_string_terminators>(start);
    } catch (const rapidxml::parse_error& error) {
        return Refusal(error, bytes.data());
    }
    std::string out;
    RenderTree(&document, pass, out);
    return out;
}

std::string PullReading(const std::string& text, bool pass = false) {
    const std::string bytes = text + '\0';
    TXmlPullParser parser(bytes.data() + MarkSize(text), bytes.data() + text.size());
    std::string out;
    try {
        while (true) {
            const int depth = parser.Depth();
            if (!parser.NextChild()) {
                if (depth == 0) return out;
                out += "</>";
                continue;
            }
            out += "<" + std::string(parser.Name());
            for (const XmlAttributeText& attribute : parser.Attributes())
                out += " " + std::string(attribute.name, attribute.nameSize) + "=[" +
                       std::string(attribute.value, attribute.valueSize) + "]";
            out += ">";
            if (pass && parser.Name() == "skip") {
                parser.PassElement();
                out += "</>";
            }
        }
    } catch (const rapidxml::parse_error& error) {
        return Refusal(error, bytes.data());
    }
}

const std::string kRich =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE r [ <!ENTITY e '>'> ]>\r\n"
    "<r a=\"x &amp; y\" b='&lt;&gt;&quot;&apos;' c=\"&#65;&#x42;&#x1F600;&#xe9;\">\r\n"
    "  <!-- <skip> --><skip q='>' w=\"'\" e='\"'><i/><i x=\"</skip>\"/></skip>\r\n"
    "  <t>text &amp; more <![CDATA[<skip></t>]]></t><?pi <skip> ?><!other <t> >\r\n"
    "  <e x = \"1\" y=\"2\"z='3' /><e></x >tail</r>\r\n<second/>";

} // namespace

TEST(TXmlPullParser, ReadsAndRefusesLikeTheTreeParser) {
    const std::string cases[] = {
        kRich,
        "",
        "  \r\n\t",
        "<!-- only a comment -->",
        "\xEF\xBB\xBF<a/>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<a/>",
        "<a x='&unknown; & &am; &#;'/>",
        "<a x='&#0;b'/>",
        "<a x='&#1a;&#x;'/>",
        "<a x='&#1114112;'/>",
        "<a x='ab&#1114111;&#x110000;'/>",
        "<a x='&#65'/>",
        "<a>data &#1114112;</a>",
        "<a>  &amp;&#99999999;</a>",
        "<a>&#x41</a>",
        "hello",
        "<a/> trailing",
        "<>",
        "</a>",
        "<a></b>",
        "<a",
        "<a b",
        "<a b=",
        "<a b='x",
        "<a b=x/>",
        "<a b='x'/",
        "<a b='x' c>",
        "<a/ >",
        "<a></a",
        "<a></a x>",
        "<a><!-- open</a>",
        "<a><![CDATA[ open</a>",
        "<a><?pi open</a>",
        "<?xml version='1.0'",
        "<!DOCTYPE r [ <!x> ",
        "<!DOCTYPE r [ ]",
        "<!other",
        "<!--> -->" "<a/>",
        "<a>" + std::string(1, '\0') + "</a>",
        "<a/>" + std::string(1, '\0') + "junk",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PullReading(text), TreeReading(text));
    }
    // Names and values of every length around the sixteen bytes looked at together, with the
    // bytes that may stand in a name and those that end one.
    for (size_t n = 1; n < 40; ++n) {
        const std::string name = std::string(n, 'n') + "-.:_9\x01";
        const std::string value = std::string(n, 'v') + "&amp;" + std::string(n, 'w');
        for (const std::string& text :
             {"<" + name + " " + name + "='" + value + "' b=\"" + value + "\"/>", "<" + name + ">" + value + "</" + name + " >",
              "<" + name + "?>", "<a " + name + "!='1'/>", "<a x='" + std::string(n, 'v') + std::string(1, '\0') + "'/>"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(PullReading(text), TreeReading(text));
        }
    }
    // The values come through decoded, as the tree parser gives them.
    EXPECT_NE(TreeReading(kRich).find("c=[AB\xF0\x9F\x98\x80\xC3\xA9]"), std::string::npos);
}

TEST(TXmlPullParser, EveryTruncationReadsOrIsRefusedLikeTheTreeParser) {
    for (size_t length = 0; length <= kRich.size(); ++length) {
        const std::string text = kRich.substr(0, length);
        ASSERT_EQ(PullReading(text), TreeReading(text)) << length;
    }
}

TEST(TXmlPullParser, PassingOverAnElementByItsMarkupEndsWhereParsingItDoes) {
    for (const std::string& text :
         {kRich, std::string("<r><skip><skip></skip><skip/></skip><n/><skip a='/>'/><n/></r>")}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PullReading(text, true), TreeReading(text, true));
    }
}

TEST(TXmlPullParser, DeepNestingIsRefusedWithoutRecursion) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const std::string refusal = PullReading(deep);
    EXPECT_EQ(refusal.rfind("refused: elements nested too deeply", 0), 0u) << refusal;
    EXPECT_EQ(TreeReading(deep).rfind("refused: elements nested too deeply", 0), 0u);
    // As deep as the tree parser takes, and empty elements one level below.
    std::string fine;
    for (int i = 0; i < TXmlDocument::kMaxDepth; ++i)
        fine += "<a>";
    fine += "<b/>";
    for (int i = 0; i < TXmlDocument::kMaxDepth; ++i)
        fine += "</a>";
    EXPECT_EQ(PullReading(fine), TreeReading(fine));
    EXPECT_EQ(PullReading(fine).find("refused"), std::string::npos);
}

// Start tags written as the project writer writes them are read sixty-four bytes at a time;
// every other form is read byte by byte from where that stops. Documents whose tags mix both,
// at every place of a sixteen-byte block and with names and values that end on either side of
// a block's edge, read and are refused exactly as the tree parser reads and refuses them.
TEST(TXmlPullParser, TagsReadByBlocksMatchTheTreeParserAtEveryAlignment) {
    const std::string plain = "<Link parentLink=\"T\" id=\"123\" tableId=\"0\" LinkAny=\"F\"/>";
    std::vector<std::string> documents = {
        "<r>" + plain + plain + plain + "</r>",
        "<r a=\"1\" b=\"x &amp; y\" c=\"2\" d='3' e=\"4\"\tf=\"5\"  g=\"6\" h =\"7\" i= \"8\" j=\"9\">" + plain + "</r>",
        "<r a=\"\" b=\"\" c=\"\x01\" d\x01=\"1\" e\x02f=\"2\" -=\"3\" 9=\"4\" a:b.c-d_e=\"5\"/>" + plain,
        "<r a=\"x>y\" b=\"'\" c=\"</r>\" d=\"&#65;\" e=\"&lt;\" f=\"\"/>",
        "<r a=\"1\" b=\"2\"c=\"3\" d=\"4\"/>",
        "<r a=\"1\" b=\"2\" =\"3\" d=\"4\"/>",
        "<r a=\"1\" b=\"2\" c!=\"3\" d=\"4\"/>",
        "<r a=\"1\" b=\"2\" c=3 d=\"4\"/>",
        "<r a=\"1\" b=\"2\" c=\"3 d=\"4\"/>",
        "<r a=\"1\" b=\"2\" c=\"3\" d=\"4\"",
        "<r a=\"1\" b=\"2\" c=\"3\" d=\"4\" /",
        std::string("<r a=\"1\" b=\"2\" c=\"3") + '\0' + "\" d=\"4\"/>",
    };
    // Values and names of every length, so that each ends at every place of a block.
    for (size_t n = 0; n < 70; ++n) {
        documents.push_back("<r a=\"" + std::string(n, 'v') + "\" b=\"" + std::string(70 - n, 'w') + "\" c=\"1\" d=\"2\" e=\"3\"/>");
        documents.push_back("<r " + std::string(n + 1, 'n') + "=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\"/>");
        documents.push_back("<r a=\"1\" b=\"" + std::string(n, 'v') + "&amp;\" c=\"" + std::string(n, 'v') + "\"/>");
        documents.push_back("<r a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"" + std::string(n, 'v'));
    }
    for (const std::string& document : documents) {
        // A leading run of spaces moves the document through the places of a block.
        for (size_t shift = 0; shift < 16; ++shift) {
            const std::string text = std::string(shift, ' ') + document;
            SCOPED_TRACE(text);
            ASSERT_EQ(PullReading(text), TreeReading(text));
        }
    }
    // The plain forms are read at all, with their values as written.
    EXPECT_NE(PullReading("<r>" + plain + "</r>").find("<Link parentLink=[T] id=[123] tableId=[0] LinkAny=[F]>"),
              std::string::npos);
}
