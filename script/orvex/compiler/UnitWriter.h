// UnitWriter: appends the records of syntax-tree nodes to the inflated bytes of a precompiled
// unit, version 6 framing (kind, first and last token, body). Where the check rewrote a node,
// the source form is written back: interpolated parts as written, the values of new-expression
// initialisers, function-literal and coroutine bodies as written, "var" for inferred types;
// generated member variables and the accessors of automatic properties are left out. A list longer than a count byte holds is refused: the writer records an error and the
// unit must not be used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/orvex/compiler/INode.h"

class UnitWriter {
public:
    std::string bytes;
    std::string error; // the first refusal, empty while the bytes are sound

    void Header();
    // The node's record, or the null marker.
    void Node(const INode* node);

    void Byte(uint8_t value);
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Float(float value);
    void Double(double value);
    void String(const std::string& text);
    void Symbol(int16_t symbol);
    void Type(const bpType* type);
    void TypeList(const ::TypeList& types);
    void SymbolList(const ::SymbolList& symbols);
    void StringList(const std::vector<std::string>& texts);
    template <class List> void NodeList(const List& list) {
        if (!Count(list.size())) return;
        for (const auto& node : list)
            Node(Raw(node));
    }
    // One count byte; false (and an error) past 255 entries.
    bool Count(size_t count);

private:
    static const INode* Raw(const INode* node) { return node; }
    template <class T> static const INode* Raw(const std::unique_ptr<T>& node) { return node.get(); }
    void Append(const void* data, size_t size);
    void Body(const INode& node);
};
