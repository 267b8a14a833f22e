/*
 * Rebuilds a syntax tree from the bytes of a precompiled unit. Header settles the version first,
 * since later reads depend on it, and TopLevel then returns one record per call. Record reads a
 * kind byte and a location, and Body passes on to Declaration, Statement or Expression, which read
 * their fields and recurse into child records. The order of the read calls is the file format, so
 * it must match the writer exactly. Errors are sticky: the first one is kept, further reads yield
 * zeros or nulls, and unfinished trees are dropped.
 */
#include "script/orvex/compiler/UnitReader.h"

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

// Indexed by the numeric node kind, so the order must follow NodeKind: IndexNode is 0,
// TokenStreamNode is 46. The names serve error messages only and are not stored in units.
const char* const KindNames[NodeKindCount] = {
    "IndexNode",    "bpCapture",      "bpParam",          "OverloadNode",  "FunctionDef",      "VariableDef",
    "FieldDef",     "IFunctionDef",   "ClassDef",         "StringNode",    "BoolNode",         "IntNode",
    "CharNode",     "FloatNode",      "VarDefNode",       "VarNode",       "FunctionCallNode", "FunctionNode",
    "SwitchNode",   "MapConstructor", "ArrayConstructor", "ReturnNode",    "BlockNode",        "BreakNode",
    "ContinueNode", "WhileNode",      "BranchNode",       "RangeNode",     "NullNode",         "ForeachNode",
    "ForNode",      "AssignNode",     "LocalNode",        "NewNode",       "IsNode",           "AsNode",
    "TernaryNode",  "NewClassNode",   "OptNode",          "DoubleNode",    "ExtensionDef",     "Int64Node",
    "EnumDef",      "DefaultNode",    "IFieldDef",        "StringVarNode", "TokenStreamNode"};

// The type kind codes a type record may carry: those of the type system (15 is none of them).
bool IsTypeKindCode(uint8_t code) {
    return code <= static_cast<uint8_t>(TypeKind::Byte) && code != 15;
}

// One byte each for kind, argument count and ref flag, plus the four-byte length of an empty name.
// These minimum sizes let a reader refuse an impossible count before it loops or allocates.
constexpr int64_t TypeRecordSize = 7;   // the smallest: kind, count, empty name, ref
constexpr int64_t EnumItemSize = 8;     // an empty name and the value
constexpr int64_t TokenRecordSize = 12; // three int32

} // namespace

// A kind outside the table gets a neutral word, so the caller may pass a value straight from the
// data.
const char* RecordKindName(uint32_t kind) {
    return kind < NodeKindCount ? KindNames[kind] : "record";
}

UnitReader::UnitReader(const uint8_t* bytes, size_t count) : data(bytes), size(static_cast<int64_t>(count)) {}

// Keeps the first message, because later failures tend to follow from it. The text names the
// record being read and the position, as in "data cut short in IntNode record at byte 12".
void UnitReader::Fail(const char* what) {
    if (error.empty())
        error = std::string(what) + " in " + record + " record at byte " + std::to_string(position);
}

// The gate before raw reads: nothing may touch data[position] without it. It compares n with the
// bytes left rather than adding n to position, so a huge n cannot overflow. With 4 bytes left, 4
// passes and 5 fails. After a failure it keeps answering false.
bool UnitReader::Has(int64_t n) {
    if (failed()) return false;
    if (n < 0 || n > size - position) {
        Fail("data cut short");
        position = size;
        return false;
    }
    return true;
}

bool UnitReader::Header() {
    version = 0;
    position = 0;
    // Data without the marker is a version 0 unit whose records start at byte 0. The marker 0xFF
    // cannot be mistaken for a record, as it is neither a node kind nor the null marker. A version
    // 6 unit begins FF 06 00 00 00.
    if (size < 5 || data[0] != UnitHeaderMarker) return true;
    position = 1;
    const int32_t stored = Int32();
    // A newer version may lay out its records differently, so it is refused rather than read on a
    // guess. The message is set directly, as no record is being read yet.
    if (stored < 0 || stored > CurrentUnitVersion) {
        error = "unknown unit version " + std::to_string(stored);
        return false;
    }
    version = stored;
    return true;
}

// Null can mean the end of the data, a stored null marker or a failure, so the caller has to look
// at the error state as well.
std::unique_ptr<INode> UnitReader::TopLevel() {
    if (AtEnd()) return nullptr;
    return Node();
}

uint8_t UnitReader::Byte() {
    if (!Has(1)) return 0;
    return data[position++];
}

// Assembles the number from little-endian bytes, whatever the byte order of the machine: 2C 01 00
// 00 gives 300. The bytes are widened to unsigned before the shift, so the top one cannot overflow
// a signed int.
int32_t UnitReader::Int32() {
    if (!Has(4)) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t{data[position + i]} << (8 * i);
    position += 4;
    return static_cast<int32_t>(value);
}

// The low half is stored first, and two separate statements fix that order. Going through uint32_t
// keeps the sign bit of the low half from spreading into the high half.
int64_t UnitReader::Int64() {
    const auto low = static_cast<uint32_t>(Int32());
    const auto high = static_cast<uint32_t>(Int32());
    return static_cast<int64_t>(uint64_t{high} << 32 | low);
}

float UnitReader::Float() {
    const auto bits = static_cast<uint32_t>(Int32());
    float value;
    // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double UnitReader::Double() {
    const auto bits = static_cast<uint64_t>(Int64());
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string UnitReader::String() {
    // Taken as unsigned, so a length of FF FF FF FF becomes 4294967295 and is refused by Has
    // before a string is allocated.
    const auto length = static_cast<uint32_t>(Int32());
    if (!Has(length)) return {};
    std::string text(reinterpret_cast<const char*>(data + position), length);
    position += length;
    return text;
}

// Units store names as text, because symbol ids depend on the order in which a process met its
// names. While a FindOnlySymbols is alive on the thread, a name the table does not hold throws
// SymbolNotInterned out through the reader.
int16_t UnitReader::Symbol() {
    const std::string text = String();
    return text.empty() ? int16_t(0) : InternSymbol(text);
}

// Reads kind, argument count, the arguments recursively, then name and ref flag. A type with two
// plain unnamed arguments takes at least 21 bytes, 7 for itself and 7 for each argument.
bpType UnitReader::Type() {
    bpType type;
    const uint8_t kind = Byte();
    if (!IsTypeKindCode(kind)) {
        Fail("type code out of range");
        return type;
    }
    type.kind = static_cast<TypeKind>(kind);
    const uint8_t count = Byte();
    if (!Has(count * TypeRecordSize)) return type;
    // Shares its depth counter with Record, so types nested inside nodes count towards the same
    // limit. After the failure the loop does not run, and the decrement below still balances the
    // count.
    if (++depth > MaxRecordDepth) Fail("records nested too deep");
    for (uint8_t i = 0; i < count && !failed(); ++i)
        type.typeArgs.push_back(Type());
    --depth;
    type.symbol = Symbol();
    type.isRef = Flag();
    return type;
}

// There is no null marker for types: an unnamed Void without arguments or ref stands for a type
// that was not written, and comes back as null.
std::unique_ptr<bpType> UnitReader::OptionalType() {
    bpType type = Type();
    if (type.kind == TypeKind::Void && type.typeArgs.empty() && !type.symbol && !type.isRef) return nullptr;
    return std::make_unique<bpType>(std::move(type));
}

// The count is a four-byte number here, unlike the one-byte counts of the other lists, so it is
// checked against the bytes left before looping. The product is formed in 64 bits and cannot wrap.
// The leading :: is needed because the method's name hides the type's.
TypeList UnitReader::TypeList() {
    ::TypeList types;
    const auto count = static_cast<uint32_t>(Int32());
    if (!Has(int64_t{count} * TypeRecordSize)) return types;
    for (uint32_t i = 0; i < count && !failed(); ++i)
        types.push_back(Type());
    return types;
}

SymbolList UnitReader::SymbolList() {
    ::SymbolList symbols;
    const uint8_t count = Byte();
    for (uint8_t i = 0; i < count && !failed(); ++i)
        symbols.push_back(Symbol());
    return symbols;
}

std::vector<std::string> UnitReader::StringList() {
    std::vector<std::string> texts;
    const uint8_t count = Byte();
    for (uint8_t i = 0; i < count && !failed(); ++i)
        texts.push_back(String());
    return texts;
}

// A null marker becomes a null entry instead of being skipped, so the positions stay true for
// lists that are paired by index, such as case bodies.
std::vector<std::unique_ptr<INode>> UnitReader::NodeList() {
    std::vector<std::unique_ptr<INode>> nodes;
    const uint8_t count = Byte();
    for (uint8_t i = 0; i < count && !failed(); ++i)
        nodes.push_back(Record(true));
    return nodes;
}

// Takes the node over and returns it as a T. The cast is unchecked, so kind must be the node kind
// that belongs to T. A null passes through as an absent field; a wrong kind fails, as in "IntNode
// where a BlockNode belongs", and the node is destroyed.
template <class T> std::unique_ptr<T> UnitReader::Checked(std::unique_ptr<INode> node, NodeKind kind) {
    if (!node) return nullptr;
    if (node->nodeKind != kind) {
        Fail((std::string(KindNames[static_cast<uint32_t>(node->nodeKind)]) + " where a " +
              KindNames[static_cast<uint32_t>(kind)] + " belongs")
                 .c_str());
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(node.release()));
}

// For a single field that must be of one kind or absent. Null is a valid result, so whoever uses
// the field has to allow for it.
template <class T> std::unique_ptr<T> UnitReader::NodeOf(NodeKind kind) {
    return Checked<T>(Record(false), kind);
}

// Absent entries of a list of one kind are dropped: the passes expect declarations there.
template <class T> std::vector<std::unique_ptr<T>> UnitReader::ListOf(NodeKind kind) {
    std::vector<std::unique_ptr<T>> nodes;
    const uint8_t count = Byte();
    // Each element is read completely before its kind is checked, so a dropped null leaves the
    // position right for the next one.
    for (uint8_t i = 0; i < count && !failed(); ++i)
        if (auto node = Checked<T>(Record(true), kind)) nodes.push_back(std::move(node));
    return nodes;
}

std::unique_ptr<INode> UnitReader::Record(bool asListElement) {
    const uint8_t kind = Byte();
    // The null marker, 100, lies outside the node kinds, so it has to be tested before the range
    // check below. It stands alone, with no location after it.
    if (failed() || kind == NullNodeMarker) return nullptr;
    if (kind >= NodeKindCount) {
        Fail(("unknown record kind " + std::to_string(kind)).c_str());
        return nullptr;
    }
    SourceSpan span = NoSpan;
    // A token table in a single-node field carries no location.
    if (version >= 6 && (asListElement || kind != static_cast<uint8_t>(NodeKind::TokenStreamNode))) {
        span.first = Int32();
        span.last = Int32();
    }
    // The outer name is put back once the body is read, so an error in a later field of the parent
    // names the parent and not its last child.
    const char* outer = record;
    record = KindNames[kind];
    std::unique_ptr<INode> node;
    // Reading recurses on the native stack, and this limit stops deeply nested data from
    // exhausting it.
    if (++depth > MaxRecordDepth)
        Fail("records nested too deep");
    else
        node = Body(static_cast<NodeKind>(kind), span);
    --depth;
    record = outer;
    // A body may return a half-filled node after an error. Dropping it here keeps such nodes out
    // of the tree.
    if (failed()) return nullptr;
    return node;
}

// A kind not listed here goes to Expression, whose default case reads a FunctionNode. A new kind
// therefore needs its own case in the right reader, and a line here if it is a declaration or
// statement.
std::unique_ptr<INode> UnitReader::Body(NodeKind kind, const SourceSpan& span) {
    switch (kind) {
    case NodeKind::bpCapture:
    case NodeKind::bpParam:
    case NodeKind::OverloadNode:
    case NodeKind::FunctionDef:
    case NodeKind::VariableDef:
    case NodeKind::FieldDef:
    case NodeKind::IFunctionDef:
    case NodeKind::ClassDef:
    case NodeKind::ExtensionDef:
    case NodeKind::EnumDef:
    case NodeKind::IFieldDef:
    case NodeKind::TokenStreamNode:
        return Declaration(kind, span);
    case NodeKind::VarDefNode:
    case NodeKind::SwitchNode:
    case NodeKind::ReturnNode:
    case NodeKind::BlockNode:
    case NodeKind::BreakNode:
    case NodeKind::ContinueNode:
    case NodeKind::WhileNode:
    case NodeKind::BranchNode:
    case NodeKind::ForeachNode:
    case NodeKind::ForNode:
    case NodeKind::AssignNode:
        return Statement(kind, span);
    default:
        return Expression(kind, span);
    }
}

std::unique_ptr<INode> UnitReader::Declaration(NodeKind kind, const SourceSpan& span) {
    switch (kind) {
    case NodeKind::bpCapture: {
        // C++ does not fix the order in which call arguments are evaluated, so fields are read
        // into locals first and at most one read stays inside the call. The same pattern is used
        // throughout these readers.
        const int16_t symbol = Symbol();
        const uint8_t modifier = Flag();
        return std::make_unique<bpCapture>(symbol, modifier, Int32(), span);
    }
    case NodeKind::bpParam: {
        // The type comes first in the stream although the constructor takes the symbol first.
        bpType type = Type();
        return std::make_unique<bpParam>(Symbol(), type, span);
    }
    // The constructor takes no location, so it is set afterwards. The set stores raw pointers,
    // which is why each function is released from its unique_ptr.
    case NodeKind::OverloadNode: {
        auto set = std::make_unique<OverloadNode>();
        set->span = span;
        // Kept in stream order: the set was written newest first.
        for (auto& function : ListOf<FunctionDef>(NodeKind::FunctionDef))
            set->functions.push_back(function.release());
        return set;
    }
    case NodeKind::FunctionDef: {
        auto f = std::make_unique<FunctionDef>(span);
        f->role = Int32();
        if (f->role < RoleFunction || f->role > RoleStaticDestructor) Fail("function kind out of range");
        f->symbol = Symbol();
        // From version 5 on there is one four-byte modifier. Older units hold two bytes, virtual
        // and override, and if both are set virtual wins. No older unit can yield abstract.
        if (version >= 5) {
            const int32_t modifier = Int32();
            if (modifier < ModifierNone || modifier > ModifierAbstract) Fail("modifier out of range");
            f->modifier = static_cast<uint8_t>(modifier);
        } else {
            const uint8_t isVirtual = Byte();
            const uint8_t isOverride = Byte();
            f->modifier = isVirtual ? ModifierVirtual : isOverride ? ModifierOverride : ModifierNone;
        }
        f->isStatic = Flag();
        f->params = ListOf<bpParam>(NodeKind::bpParam);
        // Each initializer is a name followed by its own list of argument nodes.
        const uint8_t count = Byte();
        for (uint8_t i = 0; i < count && !failed(); ++i) {
            const int16_t symbol = Symbol();
            f->initializers.push_back(FunctionDef::Initializer{symbol, NodeList()});
        }
        f->templateParams = SymbolList();
        f->returnType = Type();
        f->body = Node();
        return f;
    }
    case NodeKind::VariableDef: {
        // A null type means the declaration was stored without one.
        auto type = OptionalType();
        auto v = std::make_unique<VariableDef>(Symbol(), std::move(type), -1);
        v->span = span;
        v->init = Node();
        v->isStatic = Flag();
        // CollectHeldFields treats the value 2 as a weak reference.
        v->referenceKind = Int32();
        v->isOutlet = Flag();
        return v;
    }
    case NodeKind::FieldDef: {
        auto p = std::make_unique<FieldDef>(span);
        p->type = Type();
        p->symbol = Symbol();
        p->isVirtual = Flag();
        p->isOverride = Flag();
        p->isStatic = Flag();
        // Not stored, but derived as the opposite of isStatic.
        p->isInstance = p->isStatic ? 0 : 1;
        p->isAutoProperty = Flag();
        p->isReadOnly = Flag();
        p->getter = NodeOf<FunctionDef>(NodeKind::FunctionDef);
        p->setter = NodeOf<FunctionDef>(NodeKind::FunctionDef);
        return p;
    }
    case NodeKind::IFunctionDef: {
        const int16_t symbol = Symbol();
        // The parameters lie between the name and the return type, so they are read before the
        // node is made, as its constructor call reads the type.
        auto params = ListOf<bpParam>(NodeKind::bpParam);
        auto f = std::make_unique<IFunctionDef>(symbol, Type());
        f->span = span;
        f->params = std::move(params);
        return f;
    }
    case NodeKind::ClassDef: {
        auto cls = std::make_unique<ClassDef>(span);
        cls->symbol = Symbol();
        // The flags are not in the order they joined the format: sealed, from version 4, precedes
        // struct, from version 2. A version 1 class goes straight from its name to the interface
        // flag, and both fields keep their defaults.
        if (version >= 4) cls->isSealed = Flag();
        if (version >= 2) cls->isStruct = Flag();
        cls->isInterface = Flag();
        cls->interfaceMethods = ListOf<IFunctionDef>(NodeKind::IFunctionDef);
        cls->fields = ListOf<FieldDef>(NodeKind::FieldDef);
        cls->memberVariables = ListOf<VariableDef>(NodeKind::VariableDef);
        cls->methods = ListOf<FunctionDef>(NodeKind::FunctionDef);
        // All constructors sit in one overload set, while the destructor and the static pair are
        // single functions. Any of the four may be null.
        cls->constructors = NodeOf<OverloadNode>(NodeKind::OverloadNode);
        cls->destructor = NodeOf<FunctionDef>(NodeKind::FunctionDef);
        cls->staticConstructor = NodeOf<FunctionDef>(NodeKind::FunctionDef);
        cls->staticDestructor = NodeOf<FunctionDef>(NodeKind::FunctionDef);
        if (version >= 5) {
            cls->bases = TypeList();
            cls->interfaceProperties = ListOf<IFieldDef>(NodeKind::IFieldDef);
        } else {
            // Before version 5 a base was just a name, so it becomes a class type without
            // arguments, and interface properties did not exist in the format.
            for (const std::string& name : StringList())
                cls->bases.emplace_back(TypeKind::Class, false,
                                        name.empty() ? int16_t(0) : InternSymbol(name));
        }
        cls->templateParams = SymbolList();
        return cls;
    }
    case NodeKind::ExtensionDef: {
        auto extension = std::make_unique<ExtensionDef>(span);
        extension->span = span;
        // Kept as text and not interned, unlike the names of classes and functions.
        extension->typeName = String();
        if (version >= 5) extension->templateParamNames = StringList();
        extension->methods = ListOf<FunctionDef>(NodeKind::FunctionDef);
        return extension;
    }
    case NodeKind::EnumDef: {
        auto e = std::make_unique<EnumDef>(span);
        e->symbol = Symbol();
        const int32_t count = Int32();
        if (count < 0) Fail("negative item count");
        // After a negative count Has returns false because the reader has already failed, so this
        // line also ends that case and the first message stays.
        if (!Has(int64_t{count} * EnumItemSize)) return nullptr;
        for (int32_t i = 0; i < count && !failed(); ++i) {
            std::string name = String();
            // The number is kept twice, as a plain value and as an IntNode without a location.
            const int32_t value = Int32();
            e->values.push_back(
                EnumDef::Value{std::move(name), value, std::make_unique<IntNode>(value, NoSpan)});
        }
        return e;
    }
    case NodeKind::IFieldDef: {
        auto p = std::make_unique<IFieldDef>(span);
        p->symbol = Symbol();
        p->type = Type();
        p->isReadOnly = Flag();
        return p;
    }
    default: { // the token table, kept as three int32 per token
        auto tokens = std::make_unique<TokenStreamNode>(span);
        const int32_t count = Int32();
        if (count < 0) Fail("negative token count");
        if (!Has(int64_t{count} * TokenRecordSize)) return nullptr;
        // The check above has shown that count times 12 bytes are really there, so the reservation
        // is bounded by the size of the data.
        tokens->tokens.reserve(static_cast<size_t>(count) * 3);
        // Counts in 64 bits, since three times a large count may not fit in an int32. Two tokens
        // give six numbers.
        for (int64_t i = 0; i < int64_t{count} * 3; ++i)
            tokens->tokens.push_back(Int32());
        return tokens;
    }
    }
}

std::unique_ptr<INode> UnitReader::Statement(NodeKind kind, const SourceSpan& span) {
    switch (kind) {
    case NodeKind::VarDefNode: {
        auto type = OptionalType();
        const int16_t symbol = Symbol();
        auto init = Node();
        // The last number is read inside the call, after the three locals have fixed the order of
        // the rest.
        return std::make_unique<VarDefNode>(std::move(type), symbol, std::move(init), span, Int32());
    }
    case NodeKind::SwitchNode: {
        auto s = std::make_unique<SwitchNode>(span);
        s->value = Node();
        // First come the value lists, one per case, then all bodies in one list, then the default
        // body, which is null if the switch has none.
        const uint8_t count = Byte();
        for (uint8_t i = 0; i < count && !failed(); ++i)
            s->caseValues.push_back(NodeList());
        s->caseBodies = NodeList();
        s->defaultBody = NodeOf<BlockNode>(NodeKind::BlockNode);
        // The generator walks bodies beside values: the two lists must pair up.
        if (s->caseBodies.size() != s->caseValues.size()) Fail("case bodies not matching the cases");
        return s;
    }
    case NodeKind::ReturnNode: {
        auto value = Node();
        // The yield flag joined the format in version 4; older units read as a plain return, and a
        // break likewise keeps its default of 0.
        const uint8_t isYield = version >= 4 ? Flag() : 0;
        return std::make_unique<ReturnNode>(std::move(value), isYield, span);
    }
    case NodeKind::BlockNode: {
        auto block = std::make_unique<BlockNode>(span);
        block->statements = NodeList();
        return block;
    }
    case NodeKind::BreakNode: {
        auto b = std::make_unique<BreakNode>(span);
        if (version >= 4) b->isYield = Flag();
        return b;
    }
    // Has no fields beyond its location. The target of a continue or break is not stored and stays
    // null until the tree is checked.
    case NodeKind::ContinueNode:
        return std::make_unique<ContinueNode>(span);
    case NodeKind::WhileNode: {
        auto condition = Node();
        auto body = Node();
        return std::make_unique<WhileNode>(std::move(condition), std::move(body), span, Flag());
    }
    case NodeKind::BranchNode: {
        auto condition = Node();
        auto thenBlock = NodeOf<BlockNode>(NodeKind::BlockNode);
        // A null marker here means there is no "else".
        auto elseBlock = NodeOf<BlockNode>(NodeKind::BlockNode);
        return std::make_unique<BranchNode>(std::move(condition), std::move(thenBlock), std::move(elseBlock),
                                            span);
    }
    case NodeKind::ForeachNode: {
        auto loop = std::make_unique<ForeachNode>(span);
        // The stream holds no variable type and no protocol members, so a loop just read still has
        // to be checked before those are used.
        loop->variable = Symbol();
        loop->collection = Node();
        loop->body = NodeOf<BlockNode>(NodeKind::BlockNode);
        return loop;
    }
    case NodeKind::ForNode: {
        auto init = NodeList();
        // The condition and the step come back null when the loop was written without them, each
        // taking one marker byte.
        auto condition = Node();
        auto step = Node();
        auto body = NodeOf<BlockNode>(NodeKind::BlockNode);
        return std::make_unique<ForNode>(std::move(init), std::move(condition), std::move(step),
                                         std::move(body), span);
    }
    default: { // AssignNode: the value is stored before the target
        auto value = Node();
        auto target = Node();
        return std::make_unique<AssignNode>(std::move(target), std::move(value), span);
    }
    }
}

std::unique_ptr<INode> UnitReader::Expression(NodeKind kind, const SourceSpan& span) {
    switch (kind) {
    case NodeKind::IndexNode: {
        auto object = Node();
        auto member = Node();
        const uint8_t byName = Flag();
        auto access = std::make_unique<IndexNode>(std::move(object), std::move(member), span, byName);
        access->typeArgs = TypeList();
        // One stored flag sets both fields. Units before version 3 lack it, and both keep their
        // defaults.
        if (version >= 3) access->writtenWithRef = access->wantsReference = Flag();
        return access;
    }
    case NodeKind::StringNode: {
        // The wide flag precedes the text and is missing in version 0. Reading it there would take
        // the first byte of the text's length and shift everything after it.
        const uint8_t isWide = version >= 1 ? Flag() : 0;
        auto text = std::make_unique<StringNode>(String(), span);
        text->isWide = isWide;
        text->parts = NodeList();
        text->formats = StringList();
        return text;
    }
    case NodeKind::BoolNode:
        return std::make_unique<BoolNode>(Flag(), span);
    case NodeKind::IntNode: {
        auto literal = std::make_unique<IntNode>(Int32(), span);
        // The literal stays an integer in the stream, with a flag that marks its use as a float.
        literal->asFloat = Flag();
        return literal;
    }
    case NodeKind::CharNode: {
        auto literal = std::make_unique<CharNode>(span);
        literal->value = static_cast<uint32_t>(Int32());
        return literal;
    }
    case NodeKind::FloatNode: {
        auto literal = std::make_unique<FloatNode>(span);
        literal->value = Float();
        return literal;
    }
    case NodeKind::DoubleNode: {
        auto literal = std::make_unique<DoubleNode>(span);
        literal->value = Double();
        return literal;
    }
    case NodeKind::Int64Node: {
        auto literal = std::make_unique<Int64Node>(span);
        literal->value = Int64();
        return literal;
    }
    case NodeKind::NullNode:
        return std::make_unique<NullNode>(span);
    case NodeKind::VarNode: {
        auto name = std::make_unique<VarNode>(Symbol(), span);
        name->writtenWithRef = name->wantsReference = Flag();
        return name;
    }
    case NodeKind::StringVarNode:
        return std::make_unique<StringVarNode>(Symbol(), span);
    case NodeKind::LocalNode:
        return std::make_unique<LocalNode>(span);
    case NodeKind::FunctionCallNode: {
        // The callee is read into a local, so its record is consumed before the argument list that
        // follows it.
        auto callee = Node();
        auto call = std::make_unique<FunctionCallNode>(std::move(callee), NodeList(), span);
        call->insertedNullArgument = 1; // a stored call carries the argument the check inserts
        return call;
    }
    case NodeKind::TernaryNode: {
        auto t = std::make_unique<TernaryNode>(span);
        t->condition = Node();
        t->whenTrue = Node();
        t->whenFalse = Node();
        return t;
    }
    case NodeKind::OptNode: {
        auto o = std::make_unique<OptNode>(span);
        o->left = Node();
        o->right = Node();
        return o;
    }
    case NodeKind::RangeNode: {
        auto r = std::make_unique<RangeNode>(span);
        r->rangeKind = Int32();
        if (r->rangeKind < 0 || r->rangeKind > 2) Fail("range operator out of range");
        // The upper end is stored before the lower one, so swapping these two lines would turn the
        // ranges around without any error.
        r->to = Node();
        r->from = Node();
        return r;
    }
    case NodeKind::IsNode:
    case NodeKind::AsNode: {
        // Both kinds have the same fields and derive from VarDefNode, so one path fills them
        // through the base pointer.
        std::unique_ptr<VarDefNode> test;
        if (kind == NodeKind::IsNode)
            test = std::make_unique<IsNode>(span);
        else
            test = std::make_unique<AsNode>(span);
        test->symbol = Symbol();
        // Read with Type and not OptionalType, so an is or as test has a type object even when the
        // stored type is a bare Void.
        test->type = std::make_unique<bpType>(Type());
        test->init = Node();
        test->localIndex = -1;
        return test;
    }
    case NodeKind::NewNode: {
        auto made = std::make_unique<NewNode>(span);
        made->type = Type();
        made->args = NodeList();
        const uint8_t count = Byte();
        for (uint8_t i = 0; i < count && !failed(); ++i) {
            const int16_t symbol = Symbol();
            auto value = Record(true);
            // NodeList lets null entries through, but a named initializer needs a value, so a null
            // marker is an error here.
            if (!value && !failed()) Fail("initialiser without a value");
            made->initializers.push_back(NewNode::Initializer{symbol, std::move(value)});
        }
        return made;
    }
    case NodeKind::NewClassNode: {
        auto made = std::make_unique<NewClassNode>(span);
        made->classDef = NodeOf<ClassDef>(NodeKind::ClassDef).release(); // owned while the type is unresolved
        // Units before version 4 store no arguments, which leaves the list empty.
        if (version >= 4) made->args = NodeList();
        return made;
    }
    case NodeKind::ArrayConstructor: {
        auto literal = std::make_unique<ArrayConstructor>(span);
        literal->items = NodeList();
        return literal;
    }
    case NodeKind::MapConstructor: {
        auto literal = std::make_unique<MapConstructor>(span);
        // Keys and values are two separate lists paired by index. Three keys with two values would
        // leave a key without a partner, so the sizes are compared once both are read.
        literal->keys = NodeList();
        literal->values = NodeList();
        if (literal->keys.size() != literal->values.size()) Fail("keys not matching the values");
        return literal;
    }
    case NodeKind::DefaultNode: {
        auto d = std::make_unique<DefaultNode>(span);
        d->type = Type();
        return d;
    }
    default: { // FunctionNode
        auto literal = std::make_unique<FunctionNode>(span);
        // The body comes before the parameters, captures and return type, the reverse of a
        // FunctionDef, where the body is last.
        literal->body = Node();
        literal->params = ListOf<bpParam>(NodeKind::bpParam);
        literal->captures = ListOf<bpCapture>(NodeKind::bpCapture);
        literal->returnType = Type();
        return literal;
    }
    }
}
