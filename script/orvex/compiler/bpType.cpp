// Script types: construction, comparison, text form and template substitution.
#include "script/orvex/compiler/bpType.h"

#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/INode.h"
#include "script/orvex/compiler/SymbolTable.h"

// Compares, prints, rewrites and measures types as trees: a kind and a symbol with nested
// typeArgs. Equality, text and substitution recurse through those arguments, while subclass checks
// and struct sizes also need the classDef pointer, which the constructors leave null. A freshly
// built type can therefore be compared and printed at once, but has to be resolved before the
// other answers mean anything.
bpType VoidType;
bpType BoolType(TypeKind::Bool);
bpType IntType(TypeKind::Int);
bpType ByteType(TypeKind::Byte);
bpType CharType(TypeKind::Char);
bpType FloatType(TypeKind::Float);
bpType DoubleType(TypeKind::Double);
bpType LongType(TypeKind::Long);
bpType StringType(TypeKind::String);
bpType WStringType(TypeKind::Struct, false, SymWString);
bpType NullType(TypeKind::Class, false, SymNull);
bpType EnumBaseType(TypeKind::Enum);
bpType IntPtrType(TypeKind::IntPtr);

bpType::bpType(TypeKind kind, bool isRef, int16_t symbol) : kind(kind), isRef(isRef ? 1 : 0), symbol(symbol) {}

bpType bpType::InitWithElement(TypeKind kind, const bpType& element) {
    bpType t(kind);
    t.typeArgs.push_back(element);
    return t;
}

bpType bpType::InitWithMovedElement(TypeKind kind, bpType&& element) {
    bpType t(kind);
    t.typeArgs.push_back(std::move(element));
    return t;
}

bpType bpType::InitWith2(TypeKind kind, const bpType& a, const bpType& b) {
    bpType t(kind);
    t.typeArgs.reserve(2);
    t.typeArgs.push_back(a);
    t.typeArgs.push_back(b);
    return t;
}

bpType bpType::InitWith3(TypeKind kind, const bpType& a, const bpType& b, const bpType& c) {
    bpType t(kind);
    t.typeArgs.reserve(3);
    t.typeArgs.push_back(a);
    t.typeArgs.push_back(b);
    t.typeArgs.push_back(c);
    return t;
}

bool IsRefCountedKind(TypeKind kind) {
    return kind == TypeKind::Class || kind == TypeKind::Array || kind == TypeKind::Func;
}

bool IsCompositeValueKind(TypeKind kind) {
    return kind == TypeKind::String || kind == TypeKind::Struct || kind == TypeKind::Range;
}

// The numbers are TypeKind codes: Bool to String (4 to 11), Struct, FuncPtr to Range (16 to 19)
// and Byte. Renumbering the enum would change the answer without a compile error. Func counts both
// here and in IsRefCountedKind, so the two are not opposites.
bool IsValueKind(TypeKind kind) {
    auto k = static_cast<uint8_t>(kind);
    return (k >= 4 && k <= 11) || k == 13 || (k >= 16 && k <= 19) || k == 22;
}

// Codes 4 to 7 are Bool, Int, Char and Float, and 10 is Enum; Byte is left out.
bool IsScalar32Kind(TypeKind kind) {
    auto k = static_cast<uint8_t>(kind);
    return (k >= 4 && k <= 7) || k == 10;
}

bool IsFunctionKind(TypeKind kind) {
    return kind == TypeKind::FuncPtr || kind == TypeKind::MemFuncPtr || kind == TypeKind::Func;
}

bool bpType::Equals(const bpType& other) const {
    if (kind != other.kind || typeArgs.size() != other.typeArgs.size()) return false;
    for (size_t i = 0; i < typeArgs.size(); ++i)
        if (!typeArgs[i].Equals(other.typeArgs[i])) return false;
    // For other kinds the arguments decide: int[] and float[] differ at the element. The object
    // and null case makes the result depend on the side it is called on, also inside nested
    // arguments, so operands must not be swapped.
    if (other.kind == TypeKind::Class || other.kind == TypeKind::Struct || other.kind == TypeKind::IntPtr)
        return symbol == other.symbol || (symbol == SymObject && other.symbol == SymNull);
    return true;
}

bool bpType::MatchesNode(const INode* node) const {
    if (!node) return false;
    // The node's kind is tested, not its type: the literal 3 matches a float, an int variable does
    // not.
    if (kind == TypeKind::Float && node->nodeKind == NodeKind::IntNode) return true;
    const bpType* type = node->GetType();
    return type && Equals(*type);
}

bool bpType::IsAssignableFromType(const bpType* source) const {
    if (!source) return false;
    if (Equals(*source)) return true;
    // Beyond equality the resolved declarations decide, so an unresolved type is assignable only
    // when equal, and structs never reach the class checks.
    if (!classDef || !source->classDef || !IsRefCountedKind(kind) || !IsRefCountedKind(source->kind)) return false;
    const ClassDef* target = classDef;
    const ClassDef* from = source->classDef;
    if (target == from) return true;
    for (const ClassDef* i : from->interfaces)
        if (i == target) return true;
    if (from->isArrayClass && target->elementType.classDef == target) return true;
    return CheckContext::IsSubclassOf(target, from);
}

bool bpType::IsAssignableFromNode(const INode* node) const {
    if (!node) return false;
    // Needed before the type check, which would see only int against float and refuse the literal.
    if (MatchesNode(node)) return true;
    return IsAssignableFromType(node->GetType());
}

bool bpType::SameParameters(const bpType& other) const {
    if (kind != other.kind || typeArgs.size() != other.typeArgs.size()) return false;
    // Writing i + 1 keeps an empty list from wrapping the unsigned size around.
    // Func<int,string,bool> and Func<int,string,void> agree, since only int and string are
    // compared.
    for (size_t i = 0; i + 1 < typeArgs.size(); ++i)
        if (!typeArgs[i].Equals(other.typeArgs[i])) return false;
    return true;
}

bool bpType::SameSignatureIgnoringThis(const bpType& other) const {
    // A class or struct is compared without its template arguments.
    if (other.kind == TypeKind::Class || other.kind == TypeKind::Struct)
        return kind == other.kind && symbol == other.symbol;
    if (other.kind == TypeKind::IntPtr && kind == TypeKind::IntPtr) return symbol == other.symbol;
    if (kind != other.kind || typeArgs.empty() || typeArgs.size() != other.typeArgs.size()) return false;
    // Both receivers must be classes, but may differ: MemFuncPtr<Dog,int,void> matches
    // MemFuncPtr<Cat,int,void>. The loop from 1 includes the return type, unlike SameParameters.
    if (typeArgs[0].kind != TypeKind::Class || other.typeArgs[0].kind != TypeKind::Class) return false;
    for (size_t i = 1; i < typeArgs.size(); ++i)
        if (!typeArgs[i].Equals(other.typeArgs[i])) return false;
    return true;
}

namespace {

// Kinds that AppendTo writes itself, such as Class, Array or Range, give an empty string here, and
// KindName passes it on.
const char* KindText(TypeKind kind) {
    switch (kind) {
    case TypeKind::Void: return "void";
    case TypeKind::Infer:
    case TypeKind::Flow: return "<>";
    case TypeKind::Any: return "any";
    case TypeKind::Bool: return "bool";
    case TypeKind::Int: return "int";
    case TypeKind::Char: return "char";
    case TypeKind::Float: return "float";
    case TypeKind::Double: return "double";
    case TypeKind::Long: return "long";
    case TypeKind::String: return "string";
    case TypeKind::TypeValue: return "type";
    case TypeKind::Byte: return "byte";
    default: return static_cast<uint8_t>(kind) == 23 ? "<>" : "";
    }
}

// The arguments' texts after open, separated by commas, and the closing '>'.
void AppendArguments(std::string& out, const char* open, const TypeList& args) {
    out += open;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ',';
        // The caller's omitRef reaches only the outermost type; a ref on an argument is still
        // written, as in Func<ref int,void>.
        args[i].AppendTo(out, false);
    }
    out += '>';
}

} // namespace

std::string bpType::KindName(TypeKind kind) {
    return KindText(kind);
}

std::string bpType::ToString(bool omitRef) const {
    std::string text;
    AppendTo(text, omitRef);
    return text;
}

// Written into one string: type names are built for every link name and template use.
void bpType::AppendTo(std::string& out, bool omitRef) const {
    const char* name = GetSymbolName(symbol);
    // Structs, type values, object and a bare Array are written without it.
    auto ref = [&] {
        if (isRef && !omitRef) out += "ref ";
    };
    switch (kind) {
    case TypeKind::Class:
        if (symbol == SymNull) {
            out += "object";
            return;
        }
        ref();
        out += name;
        if (!typeArgs.empty()) AppendArguments(out, "<", typeArgs);
        return;
    case TypeKind::Struct:
        out += name;
        if (!typeArgs.empty()) AppendArguments(out, "<", typeArgs);
        return;
    case TypeKind::Array:
        if (typeArgs.size() != 1) {
            out += "Array";
            return;
        }
        ref();
        // The element writes itself first, so an array of int[] gives int[][].
        typeArgs[0].AppendTo(out, false);
        out += "[]";
        return;
    case TypeKind::FuncPtr: ref(); AppendArguments(out, "FuncPtr<", typeArgs); return;
    case TypeKind::MemFuncPtr: ref(); AppendArguments(out, "MemFuncPtr<", typeArgs); return;
    case TypeKind::Func: ref(); AppendArguments(out, "Func<", typeArgs); return;
    case TypeKind::Range: ref(); out += "range"; return;
    case TypeKind::TypeValue: out += "Class<"; out += name; out += '>'; return;
    case TypeKind::IntPtr: ref(); out += symbol ? name : "IntPtr"; return;
    case TypeKind::Enum: ref(); out += name; return;
    default: ref(); out += KindText(kind); return;
    }
}

std::string bpType::DisplayName(bool omitRef) const {
    // A class used as a value shows as its bare name, Foo, where ToString gives Class<Foo>.
    return kind == TypeKind::TypeValue ? GetSymbolName(symbol) : ToString(omitRef);
}

bpType bpType::SubstituteTemplateArgs(const SymbolList& parameterSymbols, const TypeList& arguments) const {
    if (kind == TypeKind::Class || kind == TypeKind::Struct) {
        for (size_t i = 0; i < parameterSymbols.size() && i < arguments.size(); ++i) {
            if (parameterSymbols[i] != symbol) continue;
            // The argument is copied whole, with its resolved declarations, and a ref on either
            // side survives: ref T with int for T gives ref int.
            bpType result = arguments[i];
            if (isRef) result.isRef = 1;
            return result;
        }
    }
    // Any other type is rebuilt even if nothing in it changes, and its classDef and enumDef stay
    // null, because a declaration resolved for the old arguments may not fit the new ones. With
    // int for T, T[] becomes a new Array whose element is int.
    bpType result(kind, isRef, symbol);
    result.typeArgs.reserve(typeArgs.size());
    for (const bpType& arg : typeArgs)
        result.typeArgs.push_back(arg.SubstituteTemplateArgs(parameterSymbols, arguments));
    return result;
}

// isRef plays no part: ref int gives 4, as int does.
int32_t bpType::SizeOf() const {
    switch (kind) {
    case TypeKind::Bool:
    case TypeKind::Byte: return 1;
    case TypeKind::Int:
    case TypeKind::Char:
    case TypeKind::Float:
    case TypeKind::Enum: return 4;
    case TypeKind::Any:
    case TypeKind::Double:
    case TypeKind::Long:
    case TypeKind::Class:
    case TypeKind::Array:
    case TypeKind::FuncPtr:
    case TypeKind::MemFuncPtr:
    case TypeKind::Func:
    case TypeKind::TypeValue:
    case TypeKind::IntPtr: return 8;
    case TypeKind::Range: return 16;
    case TypeKind::String: return 32;
    // An unresolved struct gives 0, the same as void, so callers have to resolve it first.
    case TypeKind::Struct: return classDef ? classDef->structSize : 0;
    default: return 0;
    }
}
