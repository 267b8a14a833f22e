// UnitReader: reads the node records of a precompiled unit's inflated bytes, versions 0 to 6.
// The bytes come from games and their block containers, so nothing in them is trusted: every
// count and length is checked against the bytes left, records nest at most MaxRecordDepth deep,
// and an unknown version, record kind or type code, a record of the wrong kind where a field
// needs a certain one, or a record cut short stops the reading with an error naming the record.
// The unit is then to be dropped whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "script/orvex/compiler/INode.h"

class UnitReader {
public:
    static constexpr int32_t MaxRecordDepth = 2000;

    UnitReader(const uint8_t* data, size_t size);

    // The header: version 0 with no marker, else the stored version; false for an unknown one.
    bool Header();
    bool AtEnd() const { return failed() || position >= size; }
    bool failed() const { return !error.empty(); }
    // The next top-level record; null for the null marker, and after an error.
    std::unique_ptr<INode> TopLevel();

    int32_t version = 0;
    std::string error; // the first malformation met

private:
    std::unique_ptr<INode> Record(bool asListElement);
    std::unique_ptr<INode> Body(NodeKind kind, const SourceSpan& span);
    std::unique_ptr<INode> Declaration(NodeKind kind, const SourceSpan& span);
    std::unique_ptr<INode> Statement(NodeKind kind, const SourceSpan& span);
    std::unique_ptr<INode> Expression(NodeKind kind, const SourceSpan& span);

    void Fail(const char* what);
    // Whether n more bytes are there; fails the reading when not.
    bool Has(int64_t n);
    uint8_t Byte();
    uint8_t Flag() { return Byte() ? 1 : 0; }
    int32_t Int32();
    int64_t Int64();
    float Float();
    double Double();
    std::string String();
    int16_t Symbol();
    bpType Type();
    std::unique_ptr<bpType> OptionalType(); // the empty type reads as none
    ::TypeList TypeList();
    ::SymbolList SymbolList();
    std::vector<std::string> StringList();
    std::unique_ptr<INode> Node() { return Record(false); }
    std::vector<std::unique_ptr<INode>> NodeList();
    // A field that holds a record of one kind: another kind fails the reading.
    template <class T> std::unique_ptr<T> NodeOf(NodeKind kind);
    template <class T> std::vector<std::unique_ptr<T>> ListOf(NodeKind kind);
    template <class T> std::unique_ptr<T> Checked(std::unique_ptr<INode> node, NodeKind kind);

    const char* record = "unit"; // the record being read, for the error

    const uint8_t* data;
    int64_t size;
    int64_t position = 0;
    int32_t depth = 0;
};

// The class name of a record kind ("IntNode"), "record" for an unknown one.
const char* RecordKindName(uint32_t kind);
