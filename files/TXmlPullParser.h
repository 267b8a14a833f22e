// TXmlPullParser: reads XML text one element at a time, as its reader asks for them, without
// building a tree and without changing the text. It accepts and refuses what RapidXml does
// when it makes no data nodes, with the same messages at the same places, and keeps
// TXmlDocument's nesting bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An attribute of the current start tag; its value has its references turned into characters.
struct XmlAttributeText {
    const char* name;
    size_t nameSize;
    const char* value;
    size_t valueSize;
};

class TXmlPullParser {
public:
    // The text ends in a zero byte at end and stays unchanged while it is read; a UTF-8 byte
    // order mark at its start is skipped. A zero before end ends the text as well, for all
    // but PassElement, which may pass over it.
    TXmlPullParser(const char* text, const char* end);

    // Enters the next child element of the current element (at depth 0, the next top-level
    // element): true with its name and attributes ready. False once the current element ends,
    // its end tag read, or at depth 0 once the text ends. Throws rapidxml::parse_error.
    bool NextChild();
    // Reads over what is left of the current element, its end tag included.
    void SkipElement();
    // Passes over what is left of the current element, its end tag included, by its markup
    // alone: for an element that another reading of the text parses.
    void PassElement();
    // Reads over what is left of the elements entered down to the given depth. The usual
    // cases, nothing left or an empty element just entered, end here without a call.
    void SkipTo(int level) {
        if (depth <= level) return;
        if (empty && depth == level + 1) {
            empty = false;
            --depth;
            return;
        }
        SkipDeeperThan(level);
    }
    // Reads over the rest of the text, refusing what the tree parser refuses.
    void SkipRest();

    // The elements entered and not yet ended.
    int Depth() const { return depth; }
    std::string_view Name() const { return std::string_view(name, nameSize); }
    const char* NameData() const { return name; }
    size_t NameSize() const { return nameSize; }
    // Valid until the next call that reads on.
    const std::vector<XmlAttributeText>& Attributes() const { return attributes; }

private:
    void SkipDeeperThan(int level);
    // Reads the start tag whose name starts at `at`; returns the place just past it.
    const char* ReadStartTag(const char* at);
    // Reads the attribute whose name starts at `at`; returns the place just past its value.
    const char* ReadAttribute(const char* at);

    const char* p;
    const char* end;
    int depth = 0;
    // The current element was written as <name/>: it ends at the next call.
    bool empty = false;
    const char* name = nullptr;
    size_t nameSize = 0;
    std::vector<XmlAttributeText> attributes;
    // The values of the current start tag that held references, decoded, and which
    // attribute's value starts where in it.
    std::string decoded;
    std::vector<std::pair<size_t, size_t>> placed;
};
