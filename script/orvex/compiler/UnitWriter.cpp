/*
 * Flattens a tree of nodes depth-first into one growing byte buffer, in the layout UnitReader
 * takes apart. The header goes first; then Node writes a record's kind and source span and hands
 * over to Body, which writes the fields in a fixed order and calls Node again for the children.
 * Where the check has rewritten a literal, a call or an interpolated part, the form as written is
 * stored instead of the lowered one. A list too long for its count byte does not stop the writing:
 * it sets error, which has to be looked at before the bytes are used.
 */
#include "script/orvex/compiler/UnitWriter.h"

#include <cstring>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/compiler/UnitFormat.h"

namespace {

// The literal a checked function literal was lowered from: its body and parameters as written.
const FunctionNode& WrittenLiteral(const FunctionNode& literal) {
    // Only the contents come from the inner function: Node has already written the kind and span
    // of the outer literal when this is called.
    return literal.innerFunction ? *literal.innerFunction : literal;
}

// An interpolated part the check replaced by a call of its ToString: the part as written.
const INode* WrittenPart(const StringNode& text, size_t i) {
    // For a part x turned into x.ToString(), the call's callee is an IndexNode whose object is x,
    // and x is what gets stored. The replacedParts flag is what tells this from a ToString call
    // the script wrote itself, which has the same shape and must be kept whole.
    const INode* part = text.parts[i].get();
    // replacedParts may be shorter than parts, so a part beyond its end counts as not replaced.
    if (!part || i >= text.replacedParts.size() || !text.replacedParts[i] ||
        part->nodeKind != NodeKind::FunctionCallNode)
        return part;
    const INode* callee = static_cast<const FunctionCallNode*>(part)->callee.get();
    if (!callee || callee->nodeKind != NodeKind::IndexNode) return part;
    return static_cast<const IndexNode*>(callee)->object.get();
}

} // namespace

// Data must not point into bytes itself, since the reserve can move the buffer before the copy.
// With a capacity of 5000, 4998 bytes used and 4 to add, the request is for 5000 + 4 + 4096 =
// 9100.
void UnitWriter::Append(const void* data, size_t size) {
    // Grows in steps of 4096 bytes beyond the capacity, not by doubling.
    if (bytes.capacity() < bytes.size() + size) bytes.reserve(bytes.capacity() + size + 4096);
    bytes.append(static_cast<const char*>(data), size);
}

// Five bytes that must precede the first record, because a unit without the marker is read as
// version 0.
void UnitWriter::Header() {
    Byte(UnitHeaderMarker);
    Int32(CurrentUnitVersion);
}

void UnitWriter::Byte(uint8_t value) {
    Append(&value, 1);
}

// Least significant byte first, whatever the byte order of the machine: 0x01020304 goes out as 04
// 03 02 01. The shift is done on the unsigned value so that no sign bits are drawn in.
void UnitWriter::Int32(int32_t value) {
    uint8_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    Append(b, 4);
}

// The low half goes first, which together with Int32 makes all eight bytes little-endian.
void UnitWriter::Int64(int64_t value) {
    Int32(static_cast<int32_t>(static_cast<uint64_t>(value)));
    Int32(static_cast<int32_t>(static_cast<uint64_t>(value) >> 32));
}

// Stores the bit pattern and not a converted number, so the value comes back exactly: 1.0f is
// 0x3F800000 and goes out as 00 00 80 3F.
void UnitWriter::Float(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Int32(static_cast<int32_t>(bits));
}

void UnitWriter::Double(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Int64(static_cast<int64_t>(bits));
}

// A four-byte length and then the raw bytes with no terminator, so zeros inside the text survive.
// "abc" takes 7 bytes: 03 00 00 00 61 62 63.
void UnitWriter::String(const std::string& text) {
    Int32(static_cast<int32_t>(static_cast<uint32_t>(text.size())));
    Append(text.data(), text.size());
}

// Stored by name, not by number, so the bytes do not depend on how the symbol table happened to
// number it.
void UnitWriter::Symbol(int16_t symbol) {
    String(GetSymbolName(symbol));
}

// Kind, argument count, arguments, name and reference flag, with the arguments written recursively
// in the same form. A null type is seven zero bytes, exactly the size of a type without arguments
// or name: 1 for the kind, 1 for the count, 4 for the name's length and 1 for the flag.
void UnitWriter::Type(const bpType* type) {
    if (!type) {
        const uint8_t empty[7] = {};
        Append(empty, sizeof empty);
        return;
    }
    Byte(static_cast<uint8_t>(type->kind));
    if (!Count(type->typeArgs.size())) return;
    for (const bpType& argument : type->typeArgs)
        Type(&argument);
    Symbol(type->symbol);
    Byte(type->isRef ? 1 : 0);
}

// The count here takes four bytes and has no limit of 255, unlike the type arguments inside Type.
// The two forms are not interchangeable.
void UnitWriter::TypeList(const ::TypeList& types) {
    Int32(static_cast<int32_t>(types.size()));
    for (const bpType& type : types)
        Type(&type);
}

void UnitWriter::SymbolList(const ::SymbolList& symbols) {
    if (!Count(symbols.size())) return;
    for (int16_t symbol : symbols)
        Symbol(symbol);
}

void UnitWriter::StringList(const std::vector<std::string>& texts) {
    if (!Count(texts.size())) return;
    for (const std::string& text : texts)
        String(text);
}

// Writes the one-byte count that precedes a list and says whether the entries may follow. For 300
// entries it writes 0 and returns false; the caller must then skip them all, or they would be
// taken for the fields after the list. Only the first such error is kept.
bool UnitWriter::Count(size_t count) {
    if (count > MaxUnitListCount) {
        if (error.empty())
            error = "a list of " + std::to_string(count) + " entries cannot be stored (at most 255)";
        Byte(0);
        return false;
    }
    Byte(static_cast<uint8_t>(count));
    return true;
}

// A null child still takes one marker byte, so its place in the parent's layout is kept. The two
// kinds skipped below write nothing at all, not even the marker, so whoever writes a count ahead
// of them has to leave them out of it.
void UnitWriter::Node(const INode* node) {
    if (!node) {
        Byte(NullNodeMarker);
        return;
    }
    // Generated member variables are left out entirely; token tables are the reader's to keep.
    if (node->nodeKind == NodeKind::VariableDef && static_cast<const VariableDef*>(node)->isBackingVariable)
        return;
    if (node->nodeKind == NodeKind::TokenStreamNode) return;
    Byte(static_cast<uint8_t>(node->nodeKind));
    Int32(node->span.first);
    Int32(node->span.last);
    Body(*node);
}

// Neither field names nor record lengths are stored, so the order and width of the writes in each
// case are the format itself. Changing one means changing the reader in step and telling the two
// layouts apart by version.
void UnitWriter::Body(const INode& node) {
    switch (node.nodeKind) {
    case NodeKind::IndexNode: {
        const auto& n = static_cast<const IndexNode&>(node);
        Node(n.object.get());
        Node(n.member.get());
        Byte(n.memberByName);
        TypeList(n.typeArgs);
        Byte(n.writtenWithRef);
        break;
    }
    case NodeKind::bpCapture: {
        const auto& n = static_cast<const bpCapture&>(node);
        Symbol(n.symbol);
        Byte(n.hasModifier);
        Int32(n.referenceKind);
        break;
    }
    case NodeKind::bpParam: {
        const auto& n = static_cast<const bpParam&>(node);
        Type(&n.type);
        Symbol(n.symbol);
        break;
    }
    case NodeKind::OverloadNode:
        NodeList(static_cast<const OverloadNode&>(node).functions);
        break;
    case NodeKind::FunctionDef: {
        const auto& n = static_cast<const FunctionDef&>(node);
        Int32(n.role);
        Symbol(n.symbol);
        Int32(n.modifier);
        Byte(n.isStatic);
        NodeList(n.params);
        if (Count(n.initializers.size()))
            for (const auto& initializer : n.initializers) {
                Symbol(initializer.symbol);
                NodeList(initializer.args);
            }
        SymbolList(n.templateParams);
        Type(&n.returnType);
        // Here the generated body wins over the written one, the reverse of what is done for calls
        // and function literals.
        Node(n.generatedBody ? n.generatedBody.get() : n.body.get());
        break;
    }
    case NodeKind::VariableDef: {
        const auto& n = static_cast<const VariableDef&>(node);
        Type(n.type.get());
        Symbol(n.symbol);
        Node(n.init.get());
        Byte(n.isStatic);
        Int32(n.referenceKind);
        Byte(n.isOutlet);
        break;
    }
    case NodeKind::FieldDef: {
        const auto& n = static_cast<const FieldDef&>(node);
        Type(&n.type);
        Symbol(n.symbol);
        Byte(n.isVirtual);
        Byte(n.isOverride);
        Byte(n.isStatic);
        Byte(n.isAutoProperty);
        Byte(n.isReadOnly);
        // The accessors of an automatic property are made again by the declaration passes.
        Node(n.isAutoProperty ? nullptr : n.getter.get());
        // An automatic property still gets two null markers, so the record has the same fields
        // either way.
        Node(n.isAutoProperty ? nullptr : n.setter.get());
        break;
    }
    case NodeKind::IFunctionDef: {
        const auto& n = static_cast<const IFunctionDef&>(node);
        Symbol(n.symbol);
        NodeList(n.params);
        Type(&n.returnType);
        break;
    }
    case NodeKind::ClassDef: {
        const auto& n = static_cast<const ClassDef&>(node);
        Symbol(n.symbol);
        Byte(n.isSealed);
        Byte(n.isStruct);
        Byte(n.isInterface);
        NodeList(n.interfaceMethods);
        NodeList(n.fields);
        // Counts what Node will really write. With three variables of which one is a backing
        // variable, the count is 2; the loop passes all three and Node drops the third. A null
        // entry counts, as it produces a marker. The limit of 255 thus applies to the written ones
        // only.
        size_t written = 0;
        for (const auto& variable : n.memberVariables)
            written += variable && variable->isBackingVariable ? 0 : 1;
        if (Count(written))
            for (const auto& variable : n.memberVariables)
                Node(variable.get());
        NodeList(n.methods);
        Node(n.constructors.get());
        Node(n.destructor.get());
        Node(n.staticConstructor.get());
        Node(n.staticDestructor.get());
        TypeList(n.bases);
        NodeList(n.interfaceProperties);
        SymbolList(n.templateParams);
        break;
    }
    case NodeKind::StringNode: {
        const auto& n = static_cast<const StringNode&>(node);
        Byte(n.isWide);
        String(n.text);
        if (Count(n.parts.size()))
            for (size_t i = 0; i < n.parts.size(); ++i)
                Node(WrittenPart(n, i));
        StringList(n.formats);
        break;
    }
    case NodeKind::BoolNode:
        Byte(static_cast<const BoolNode&>(node).value ? 1 : 0);
        break;
    case NodeKind::IntNode:
        Int32(static_cast<const IntNode&>(node).value);
        Byte(static_cast<const IntNode&>(node).asFloat);
        break;
    case NodeKind::CharNode:
        Int32(static_cast<int32_t>(static_cast<const CharNode&>(node).value));
        break;
    case NodeKind::FloatNode:
        Float(static_cast<const FloatNode&>(node).value);
        break;
    case NodeKind::VarDefNode: {
        const auto& n = static_cast<const VarDefNode&>(node);
        Type(n.typeInferred ? nullptr : n.type.get()); // "var" stays "var"
        Symbol(n.symbol);
        Node(n.init.get());
        Int32(n.referenceKind);
        break;
    }
    case NodeKind::VarNode:
        Symbol(static_cast<const VarNode&>(node).symbol);
        Byte(static_cast<const VarNode&>(node).writtenWithRef);
        break;
    case NodeKind::FunctionCallNode: {
        const auto& n = static_cast<const FunctionCallNode&>(node);
        // writtenCallee is set only where the callee was replaced; otherwise callee itself is
        // still the written form.
        Node(n.writtenCallee ? n.writtenCallee.get() : n.callee.get());
        NodeList(n.args);
        break;
    }
    case NodeKind::FunctionNode: {
        const FunctionNode& n = WrittenLiteral(static_cast<const FunctionNode&>(node));
        Node(n.body.get());
        NodeList(n.params);
        if (Count(n.captures.size()))
            for (const auto& capture : n.captures)
                Node(capture.get());
        Type(&n.returnType);
        break;
    }
    case NodeKind::SwitchNode: {
        const auto& n = static_cast<const SwitchNode&>(node);
        Node(n.value.get());
        // One count for the cases, then a node list of values for each. Cases with the values {1,
        // 2} and {3} give the count 2, a list of two and a list of one. The bodies follow as a
        // separate list.
        if (Count(n.caseValues.size()))
            for (const auto& values : n.caseValues)
                NodeList(values);
        NodeList(n.caseBodies);
        Node(n.defaultBody.get());
        break;
    }
    case NodeKind::MapConstructor:
        NodeList(static_cast<const MapConstructor&>(node).keys);
        NodeList(static_cast<const MapConstructor&>(node).values);
        break;
    case NodeKind::ArrayConstructor:
        NodeList(static_cast<const ArrayConstructor&>(node).items);
        break;
    case NodeKind::ReturnNode:
        Node(static_cast<const ReturnNode&>(node).value.get());
        Byte(static_cast<const ReturnNode&>(node).isYield);
        break;
    case NodeKind::BlockNode:
        NodeList(static_cast<const BlockNode&>(node).statements);
        break;
    case NodeKind::BreakNode:
        Byte(static_cast<const BreakNode&>(node).isYield);
        break;
    case NodeKind::WhileNode: {
        const auto& n = static_cast<const WhileNode&>(node);
        Node(n.condition.get());
        Node(n.body.get());
        Byte(n.isDoWhile);
        break;
    }
    case NodeKind::BranchNode: {
        const auto& n = static_cast<const BranchNode&>(node);
        Node(n.condition.get());
        Node(n.thenBlock.get());
        Node(n.elseBlock.get());
        break;
    }
    case NodeKind::RangeNode: {
        const auto& n = static_cast<const RangeNode&>(node);
        // The upper end is stored before the lower one, and AssignNode likewise stores its value
        // before its target.
        Int32(n.rangeKind);
        Node(n.to.get());
        Node(n.from.get());
        break;
    }
    case NodeKind::ForeachNode: {
        const auto& n = static_cast<const ForeachNode&>(node);
        Symbol(n.variable);
        Node(n.collection.get());
        Node(n.body.get());
        break;
    }
    case NodeKind::ForNode: {
        const auto& n = static_cast<const ForNode&>(node);
        NodeList(n.init);
        Node(n.condition.get());
        Node(n.step.get());
        Node(n.body.get());
        break;
    }
    case NodeKind::AssignNode:
        Node(static_cast<const AssignNode&>(node).value.get());
        Node(static_cast<const AssignNode&>(node).target.get());
        break;
    case NodeKind::NewNode: {
        const auto& n = static_cast<const NewNode&>(node);
        Type(&n.type);
        NodeList(n.args);
        // The check turns each initialiser into an assignment of the value as written.
        const bool assigned = !n.initializers.empty() && n.initializers.front().value &&
                              n.initializers.front().value->nodeKind == NodeKind::AssignNode;
        if (Count(n.initializers.size()))
            for (const auto& initializer : n.initializers) {
                Symbol(initializer.symbol);
                // An entry x that became an assignment of 5 is stored as the symbol x followed by
                // the node for 5; the assignment's target is not written.
                const INode* value = initializer.value.get();
                if (assigned && value && value->nodeKind == NodeKind::AssignNode)
                    value = static_cast<const AssignNode*>(value)->value.get();
                Node(value);
            }
        break;
    }
    case NodeKind::IsNode:
    case NodeKind::AsNode: {
        // Both kinds are read through VarDefNode by an unchecked cast, so their classes must stay
        // derived from it. The symbol comes before the type here, the other way round from a
        // VarDefNode record.
        const auto& n = static_cast<const VarDefNode&>(node);
        Symbol(n.symbol);
        Type(n.type.get());
        Node(n.init.get());
        break;
    }
    case NodeKind::TernaryNode: {
        const auto& n = static_cast<const TernaryNode&>(node);
        Node(n.condition.get());
        Node(n.whenTrue.get());
        Node(n.whenFalse.get());
        break;
    }
    case NodeKind::NewClassNode:
        // The class is embedded as a complete ClassDef record ahead of the constructor arguments.
        Node(static_cast<const NewClassNode&>(node).classDef);
        NodeList(static_cast<const NewClassNode&>(node).args);
        break;
    case NodeKind::OptNode:
        Node(static_cast<const OptNode&>(node).left.get());
        Node(static_cast<const OptNode&>(node).right.get());
        break;
    case NodeKind::DoubleNode:
        Double(static_cast<const DoubleNode&>(node).value);
        break;
    case NodeKind::ExtensionDef: {
        const auto& n = static_cast<const ExtensionDef&>(node);
        String(n.typeName);
        StringList(n.templateParamNames);
        NodeList(n.methods);
        break;
    }
    case NodeKind::Int64Node:
        Int64(static_cast<const Int64Node&>(node).value);
        break;
    case NodeKind::EnumDef: {
        const auto& n = static_cast<const EnumDef&>(node);
        Symbol(n.symbol);
        // A four-byte count, so an enum may have more than 255 values.
        Int32(static_cast<int32_t>(n.values.size()));
        for (const auto& value : n.values) {
            String(value.name);
            Int32(value.value);
        }
        break;
    }
    case NodeKind::DefaultNode:
        Type(&static_cast<const DefaultNode&>(node).type);
        break;
    case NodeKind::IFieldDef: {
        const auto& n = static_cast<const IFieldDef&>(node);
        Symbol(n.symbol);
        Type(&n.type);
        Byte(n.isReadOnly);
        break;
    }
    case NodeKind::StringVarNode:
        Symbol(static_cast<const StringVarNode&>(node).symbol);
        break;
    // No fields: such a record is just its kind and span, 1 + 4 + 4 = 9 bytes. TokenStreamNode is
    // turned away by Node before it gets here. The switch has no default, so a kind without a case
    // would also be written as those 9 bytes, with its fields lost.
    case NodeKind::TokenStreamNode:
    case NodeKind::NullNode:
    case NodeKind::ContinueNode:
    case NodeKind::LocalNode:
        break;
    }
}
