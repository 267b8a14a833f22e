// TXmlDocument: an XML document parsed in place by RapidXml, together with the text it
// points into, and the nesting check that keeps hostile input from exhausting the stack.
#pragma once

#include <cstddef>
#include <memory>

#include <rapidxml/rapidxml.hpp>

#include "files/XmlMarkupScan.h"
#include "files/XmlText.h"
#include "platform/wxString.h"

class TXmlDocument {
public:
    // Deeper documents are refused before RapidXml, which recurses per level, sees them.
    static constexpr int kMaxDepth = 256;

    rapidxml::xml_document<char>& GetDocument() { return document; }
    rapidxml::xml_node<char>* GetFirstNode() { return document.first_node(); }
    // The text the nodes point into, with its terminating zero byte.
    const XmlText& GetText() const { return text; }

    // Takes the text (a terminating zero is appended) and parses it; a UTF-8 byte order mark
    // is skipped. Throws rapidxml::parse_error with the position in the text.
    void Parse(XmlText&& source);
    void Clear();

private:
    XmlText text;
    rapidxml::xml_document<char> document;
};

// Parses zero-terminated, writable text in place after checking its nesting; throws
// rapidxml::parse_error. Entity and character references are decoded.
void ParseXmlInPlace(rapidxml::xml_document<char>& document, char* text);

// Reads a whole file and parses it; none when the file cannot be opened or read. A syntax
// error throws rapidxml::parse_error.
std::unique_ptr<TXmlDocument> LoadXMLDocument(const wxString& path);
