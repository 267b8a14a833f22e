// The markup scan against a plain walk byte by byte: every document of a table, at every
// place of the scan's 64-byte blocks, whole and cut short after every byte, gives the same
// depth and the same element ends both ways; so do long elements, which the scan walks in two
// halves at once, wherever their middle falls.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "files/XmlMarkupScan.h"

namespace {

// Where a section that starts with "<!" or "<?" at `at` ends, as the parser passes it.
size_t PassSection(const std::string& text, size_t at) {
    auto past = [&](size_t from, const char* terminator) {
        const size_t found = text.find(terminator, from);
        return found == std::string::npos ? text.size() : found + std::string(terminator).size();
    };
    if (text.compare(at, 2, "<?") == 0) return past(at + 2, "?>");
    if (text.compare(at, 4, "<!--") == 0) return past(at + 4, "-->");
    if (text.compare(at, 9, "<![CDATA[") == 0) return past(at + 9, "]]>");
    if (text.compare(at, 9, "<!DOCTYPE") == 0 && at + 9 < text.size() &&
        std::string(" \t\r\n").find(text[at + 9]) != std::string::npos) {
        int brackets = 0;
        for (size_t i = at + 9; i < text.size(); ++i) {
            if (text[i] == '[') ++brackets;
            if (text[i] == ']' && brackets > 0) --brackets;
            if (text[i] == '>' && brackets == 0) return i + 1;
        }
        return text.size();
    }
    return past(at + 2, ">");
}

// Calls atTag with 1, 0 or -1 at the '>' of each start, empty or end tag from `from` on, until
// it returns true; gives the offset just past that '>', or the text's size.
template <class AtTag> size_t WalkByteByByte(const std::string& text, size_t from, AtTag atTag) {
    enum { kOutside, kStartTag, kEndTag } where = kOutside;
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        if (where == kOutside) {
            if (c != '<') continue;
            if (next == '!' || next == '?') {
                i = PassSection(text, i) - 1;
                continue;
            }
            where = next == '/' ? kEndTag : kStartTag;
        } else if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            const int change = where == kEndTag ? -1 : text[i - 1] != '/';
            where = kOutside;
            if (atTag(change)) return i + 1;
        }
    }
    return text.size();
}

int PlainDepth(const std::string& text, int limit) {
    int depth = 0;
    int deepest = 0;
    WalkByteByByte(text, 0, [&](int change) {
        depth = std::max(0, depth + change);
        deepest = std::max(deepest, depth);
        return deepest > limit;
    });
    return deepest;
}

size_t PlainElementEnd(const std::string& text, size_t content) {
    int depth = 1;
    return WalkByteByByte(text, content, [&](int change) { return (depth += change) == 0; });
}

// Where the content of each start tag begins, as the byte walk finds them.
std::vector<size_t> ContentStarts(const std::string& text) {
    const auto atStart = [](int change) { return change == 1; };
    std::vector<size_t> starts;
    for (size_t at = WalkByteByByte(text, 0, atStart); at < text.size();
         at = WalkByteByByte(text, at, atStart))
        starts.push_back(at);
    return starts;
}

// Values, tags and sections longer and shorter than a block, both quotes inside each other,
// '<' and '>' in values and text, tags that span blocks, and the bytes the scan compares
// alike with the quotes ('#', '&').
const std::string kLong(70, 'v');
const std::vector<std::string> kDocuments = {
    "<r><Link parentLink=\"T\" id=\"1\" tableId=\"0\" LinkAny=\"F\"/>\n\t<Link parentLink=\"T\" id=\"22\"/>"
    "<f>\n</f><g a=\"" +
        kLong + "\" b=\"x\"></g></r>",
    "<a x='>' y=\"<b>\"><b></b><c q=\"it's\" s='say \"hi\"'>text \"quoted\" 'too' > here</c></a>",
    "<a><!-- <b> \"'\" </a> --><c/><![CDATA[ </a> <d> \" ]]><e></e><?pi </a> '?><f x='1'/></a>",
    "<!DOCTYPE r [ <!ENTITY e '>'> [<x>] ]><r><!other <a> ><s t=\"" + kLong + "'" + kLong + "\">" + kLong +
        "</s ></r>",
    "<r a=\"" + kLong + ">" + kLong + "\"><q b='" + kLong + "\"" + kLong + "'/><p c=\">\" d='>'></p></r>",
    "<r>" + std::string(61, ' ') + "<a><b/></a>" + std::string(63, '\t') + "<c d=\"/\"/><e f='/'></e></r>",
    "<r><a b=\"x\" / ><c/ ></c/></r><s></s>",
    "<r a=\"&amp; #1 &#34;\" b='&#39;#'>&lt; # &gt; &<s c=\"#\"/>#</r>",
};

// The scan's depth within the limits and the end of every element's content, against the walk.
void ExpectScanAgrees(const std::string& text, std::initializer_list<int> limits) {
    SCOPED_TRACE(text);
    for (int limit : limits)
        ASSERT_EQ(MeasureXmlDepth(text.c_str(), text.c_str() + text.size(), limit), PlainDepth(text, limit));
    for (size_t content : ContentStarts(text))
        ASSERT_EQ(SkipXmlElementContent(text.c_str() + content, text.c_str() + text.size()) - text.c_str(),
                  static_cast<ptrdiff_t>(PlainElementEnd(text, content)))
            << content;
}

TEST(XmlMarkupScan, AgreesWithTheByteWalkWhereverTheMarkupFalls) {
    for (const std::string& document : kDocuments)
        for (size_t lead = 0; lead < 64; ++lead)
            ExpectScanAgrees(std::string(lead, ' ') + document, {100, 1});
}

TEST(XmlMarkupScan, AgreesWithTheByteWalkOnEveryTruncation) {
    // The cut falls at every place of a block in turn.
    for (const std::string& document : kDocuments)
        for (size_t length = 0; length <= document.size(); ++length)
            ExpectScanAgrees(std::string(length % 64, ' ') + document.substr(0, length), {100});
}

std::string Repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

ptrdiff_t ScannedEnd(const std::string& text, size_t content) {
    return SkipXmlElementContent(text.c_str() + content, text.c_str() + text.size()) - text.c_str();
}

// Over half a megabyte of project-like lines, so that two of them make an element long enough
// to be walked in halves.
const std::string kLines = Repeated("\t<o a=\"1\" b=\"x\"><Link parentLink=\"T\" id=\"12\"/></o>\n", 12000);

TEST(XmlMarkupScan, LongElementsEndWhereTheByteWalkEndsThem) {
    // The middle of the root's content falls between tags, in a value, a comment, a section
    // or a value in single quotes that hold markup, each long enough to hold it.
    const std::string markup = Repeated("<x></r>", 40);
    const std::string middles[] = {"<m/>", "<v a=\"" + markup + "\"/>", "<!--" + markup + "-->",
                                   "<![CDATA[" + markup + "]]>", "<t b='" + markup + "'>text > </t>"};
    for (const std::string& middle : middles)
        for (size_t lead : {0, 5}) {
            const std::string text = std::string(lead, ' ') + "<r>" + kLines + middle + kLines + "</r><s></s>";
            SCOPED_TRACE(middle.substr(0, 12) + " " + std::to_string(lead));
            const size_t root = lead + 3;
            EXPECT_EQ(ScannedEnd(text, root), static_cast<ptrdiff_t>(PlainElementEnd(text, root)));
            // An element that ends long before the middle of the text after it.
            const size_t first = text.find('>', root) + 1;
            EXPECT_EQ(ScannedEnd(text, first), static_cast<ptrdiff_t>(PlainElementEnd(text, first)));
            // A text that ends before the root does.
            const std::string cut = text.substr(0, text.size() - 11);
            EXPECT_EQ(ScannedEnd(cut, root), static_cast<ptrdiff_t>(cut.size()));
        }
}

TEST(XmlMarkupScan, LongElementsNestedDeepAtTheMiddleEndWhereTheByteWalkEndsThem) {
    // Nested more deeply at the middle than the second half's walk keeps levels for, and less.
    for (size_t levels : {100, 5000}) {
        const std::string text = "<r>" + Repeated("<d>", levels) + kLines + Repeated("</d>", levels) + kLines + "</r>";
        SCOPED_TRACE(levels);
        EXPECT_EQ(ScannedEnd(text, 3), static_cast<ptrdiff_t>(PlainElementEnd(text, 3)));
        EXPECT_EQ(ScannedEnd(text, 3), static_cast<ptrdiff_t>(text.size()));
        EXPECT_EQ(ScannedEnd(text, 6), static_cast<ptrdiff_t>(PlainElementEnd(text, 6)));
    }
}

} // namespace
