// TFieldValue: one attribute value for the project writer (none, integer, text, boolean,
// number or path) and its escaped attribute text.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class TFieldValue {
public:
    enum Kind : int32_t { kNone = 0, kInteger = 1, kText = 2, kBoolean = 3, kNumber = 4, kPath = 5 };

    TFieldValue() = default;
    explicit TFieldValue(int32_t value) : integer(value), kind(kInteger) {}
    explicit TFieldValue(bool value) : boolean(value ? 1 : 0), kind(kBoolean) {}
    explicit TFieldValue(float value) : number(value), kind(kNumber) {}
    // kind is kText or kPath.
    TFieldValue(Kind textKind, const wxString& value);
    // A path stored relative to a base folder when both are given.
    TFieldValue(const wxString& path, const wxString& baseFolder);

    Kind GetKind() const { return kind; }
    wxString ToText() const;

private:
    int32_t integer = 0;
    wxString text;
    int32_t boolean = 0;
    float number = 0;
    wxString path;
    Kind kind = kNone;
};

// What stands for a character in an attribute value: the entities of '&', '<', '>' and '"',
// character references for line feed, carriage return and tab (a reader turns them into
// blanks when they come raw), nothing for a zero (XML cannot hold it); null for any other.
const char* XmlAttributeEntity(char16_t c);
// Every character replaced by its XmlAttributeEntity.
wxString EscapeXmlAttribute(const wxString& text);
