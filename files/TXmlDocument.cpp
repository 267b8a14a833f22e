// Parsing XML text in place with a bound on its nesting, and loading XML files.
#include "files/TXmlDocument.h"

#include <cstdint>
#include <cstring>

#include "platform/wxFile.h"

namespace {

// Larger files are no XML document the engine reads.
constexpr int64_t kMaxDocumentSize = int64_t(1) << 31;

void ParseWithin(rapidxml::xml_document<char>& document, char* text, const char* end) {
    // Cleared before the depth check, so refused text leaves an empty document and not the nodes
    // of an earlier parse.
    document.clear();
    // A depth of exactly kMaxDepth still passes; 257 is refused.
    if (MeasureXmlDepth(text, end, TXmlDocument::kMaxDepth) > TXmlDocument::kMaxDepth)
        throw rapidxml::parse_error("elements nested too deeply", text);
    // The parser writes into the text and its nodes point there, so the text must outlive the
    // document's use.
    document.parse<0>(text);
}

} // namespace

void ParseXmlInPlace(rapidxml::xml_document<char>& document, char* text) {
    ParseWithin(document, text, text + std::strlen(text));
}

void TXmlDocument::Parse(XmlText&& source) {
    // The old nodes go before the text they point into is replaced.
    document.clear();
    text = std::move(source);
    // Appending may move the buffer, so this precedes taking start.
    text.push_back('\0');
    char* start = text.data();
    // Four bytes are the three of the mark plus the zero just appended.
    if (text.size() >= 4 && static_cast<unsigned char>(start[0]) == 0xEF &&
        static_cast<unsigned char>(start[1]) == 0xBB && static_cast<unsigned char>(start[2]) == 0xBF)
        start += 3;
    ParseWithin(document, start, text.data() + text.size() - 1);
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
    XmlText bytes(static_cast<size_t>(length));
    // An empty file skips the read and is parsed as empty text; a short read counts as failure.
    if (length > 0 && file.Read(bytes.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length))
        return nullptr;
    auto document = std::make_unique<TXmlDocument>();
    document->Parse(std::move(bytes));
    return document;
}
