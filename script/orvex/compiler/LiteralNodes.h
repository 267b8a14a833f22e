// Literal nodes of the syntax tree and the member name of an IndexNode.
#pragma once

#include <string>

#include "script/orvex/compiler/INode.h"

class IntNode : public INode {
public:
    IntNode(int32_t value, const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    int32_t value;
    uint8_t asFloat = 0; // set by the check where a float is expected
};

class Int64Node : public INode {
public:
    explicit Int64Node(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    int64_t value = 0;
};

class FloatNode : public INode {
public:
    explicit FloatNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    float value = 0;
};

class DoubleNode : public INode {
public:
    explicit DoubleNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    double value = 0;
};

class CharNode : public INode {
public:
    explicit CharNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint32_t value = 0; // the first UTF-16 unit of the literal
};

class BoolNode : public INode {
public:
    BoolNode(bool value, const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t value;
};

class NullNode : public INode {
public:
    explicit NullNode(const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;
};

// A string literal, plain or interpolated: the fixed text and the ${...} parts.
class StringNode : public INode {
public:
    StringNode(std::string text, const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    uint8_t checkStarted = 0;
    uint8_t isWide = 0;
    std::string text; // UTF-8
    std::vector<bool> replacedParts; // parts the check replaced by a call of ToString
    std::vector<std::unique_ptr<INode>> parts;
    std::vector<std::string> formats; // the format text of each part

protected:
    void WalkChildren(const WalkVisitor& visitor) override;
};

// The member name in a.name.
class StringVarNode : public INode {
public:
    StringVarNode(int16_t symbol, const SourceSpan& span = NoSpan);
    const bpType* GetType() const override;
    std::unique_ptr<INode> Clone(const SymbolList& params, const TypeList& args) const override;

    int16_t symbol;
};
