// Parsing XML text in place with a bound on its nesting, and loading XML files.
#include "files/TXmlDocument.h"

#include <cstring>

#include "platform/wxFile.h"

namespace {

// Skips to just past the terminator; returns the end of the text when it never comes.
const char* SkipPast(const char* p, const char* terminator) {
    const char* found = std::strstr(p, terminator);
    return found ? found + std::strlen(terminator) : p + std::strlen(p);
}

// Skips a start or end tag to just past its '>', honouring quoted attribute values; sets
// selfClosing when the tag ends with "/>".
const char* SkipTag(const char* p, bool& selfClosing) {
    while (true) {
        const char* stop = std::strpbrk(p, "\"'>");
        if (!stop) return p + std::strlen(p);
        if (*stop == '>') {
            selfClosing = stop > p && stop[-1] == '/';
            return stop + 1;
        }
        const char* close = std::strchr(stop + 1, *stop);
        if (!close) return stop + std::strlen(stop);
        p = close + 1;
    }
}

// A document type declaration ends at the first '>' outside its bracketed blocks.
const char* SkipDoctype(const char* p) {
    while (*p && *p != '>') {
        if (*p != '[') {
            ++p;
            continue;
        }
        int depth = 1;
        for (++p; *p && depth > 0; ++p) {
            if (*p == '[')
                ++depth;
            else if (*p == ']')
                --depth;
        }
    }
    return *p ? p + 1 : p;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Larger files are no XML document the engine reads.
constexpr int64_t kMaxDocumentSize = int64_t(1) << 31;

} // namespace

int MeasureXmlDepth(const char* text, int limit) {
    int depth = 0;
    int deepest = 0;
    const char* p = text;
    while ((p = std::strchr(p, '<')) != nullptr) {
        if (p[1] == '!' && std::strncmp(p, "<!--", 4) == 0) {
            p = SkipPast(p + 4, "-->");
        } else if (p[1] == '!' && std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = SkipPast(p + 9, "]]>");
        } else if (p[1] == '!' && std::strncmp(p, "<!DOCTYPE", 9) == 0 && IsXmlSpace(p[9])) {
            p = SkipDoctype(p + 9);
        } else if (p[1] == '?') {
            p = SkipPast(p + 2, "?>");
        } else if (p[1] == '!') {
            p = SkipPast(p + 2, ">");
        } else if (p[1] == '/') {
            bool ignored = false;
            p = SkipTag(p + 2, ignored);
            if (depth > 0) --depth;
        } else {
            bool selfClosing = false;
            p = SkipTag(p + 1, selfClosing);
            if (!selfClosing && ++depth > deepest) {
                deepest = depth;
                if (deepest > limit) break;
            }
        }
    }
    return deepest;
}

void ParseXmlInPlace(rapidxml::xml_document<char>& document, char* text, int flags) {
    document.clear();
    if (MeasureXmlDepth(text, TXmlDocument::kMaxDepth) > TXmlDocument::kMaxDepth)
        throw rapidxml::parse_error("elements nested too deeply", text);
    // RapidXml takes its flags as a template argument: the two sets the engine uses.
    if (flags == rapidxml::parse_no_data_nodes)
        document.parse<rapidxml::parse_no_data_nodes>(text);
    else
        document.parse<0>(text);
}

void TXmlDocument::Parse(std::vector<char>&& source, int flags) {
    document.clear();
    text = std::move(source);
    text.push_back('\0');
    char* start = text.data();
    if (text.size() >= 4 && static_cast<unsigned char>(start[0]) == 0xEF &&
        static_cast<unsigned char>(start[1]) == 0xBB && static_cast<unsigned char>(start[2]) == 0xBF)
        start += 3;
    ParseXmlInPlace(document, start, flags);
}

void TXmlDocument::Clear() {
    document.clear();
    text.clear();
    text.shrink_to_fit();
}

std::unique_ptr<TXmlDocument> LoadXMLDocument(const wxString& path) {
    wxFile file;
    if (!file.Open(path, u"rb")) return nullptr;
    const int64_t length = file.Length();
    if (length < 0 || length > kMaxDocumentSize) return nullptr;
    std::vector<char> bytes(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length))
        return nullptr;
    auto document = std::make_unique<TXmlDocument>();
    document->Parse(std::move(bytes), 0);
    return document;
}
