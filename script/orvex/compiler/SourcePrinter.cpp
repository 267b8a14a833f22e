// The source printer: every node written back as Orvex text in one fixed layout, used to
// inspect what the compiler made of a source. Nodes are told apart by their kind code.
#include <charconv>
#include <string>

#include "platform/wxString.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

template <class... Args> std::string Format(const char16_t* format, const Args&... args) {
    return WxStringToUtf8(wxString::Format(format, args...));
}

// The C library's "%g", independent of the locale (the engine formatter writes 1.0 for 1).
std::string General(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

std::string Name(int16_t symbol) { return GetSymbolName(symbol); }
std::string Spaces(int32_t width) { return std::string(static_cast<size_t>(width < 0 ? 0 : width), ' '); }
std::string Text(const INode* node, int32_t width) { return node ? node->Print(width) : std::string(); }
template <class T> std::string Text(const std::unique_ptr<T>& node, int32_t width) { return Text(node.get(), width); }
std::string WithRef(const bpType& type) { return type.ToString(false); }
std::string WithoutRef(const bpType& type) { return type.ToString(true); }

template <class List> std::string Joined(const List& list, const char* separator, int32_t width) {
    std::string text;
    bool first = true;
    for (const auto& item : list) {
        if (!item) continue;
        if (!first) text += separator;
        first = false;
        text += Text(item, width);
    }
    return text;
}

// Statements that end their own lines.
bool EndsOwnLine(const INode* node) {
    switch (node->nodeKind) {
    case NodeKind::BranchNode:
    case NodeKind::SwitchNode:
    case NodeKind::WhileNode:
    case NodeKind::ForeachNode:
    case NodeKind::ForNode: return true;
    default: return false;
    }
}

std::string Braced(const INode* body, int32_t width) {
    return Spaces(width) + "{\n" + Text(body, width + 2) + Spaces(width) + "}\n";
}

std::string PrintString(const StringNode& node, int32_t width) {
    std::string text = "\"" + node.text;
    for (const auto& part : node.parts) {
        if (part && part->nodeKind == NodeKind::StringNode) text += static_cast<const StringNode&>(*part).text;
        else text += "${" + Text(part, width) + "}";
    }
    return text + "\"";
}

std::string PrintIndex(const IndexNode& node, int32_t width) {
    if (!node.memberByName) return Text(node.object, width) + "[" + Text(node.member, width) + "]";
    std::string text = node.object && node.object->nodeKind == NodeKind::LocalNode ? "" : Text(node.object, width);
    text += ".";
    if (node.member && node.member->nodeKind == NodeKind::StringNode)
        text += static_cast<const StringNode&>(*node.member).text;
    else
        text += Text(node.member, width);
    if (!node.typeArgs.empty()) {
        text += "<";
        for (size_t i = 0; i < node.typeArgs.size(); ++i) text += (i ? "," : "") + WithoutRef(node.typeArgs[i]);
        text += ">";
    }
    return text;
}

std::string PrintTypeTest(const VarDefNode& node, const char* keyword, int32_t width) {
    std::string text = "(" + Text(node.init, width) + keyword + (node.type ? WithRef(*node.type) : std::string());
    if (node.symbol) text += " " + Name(node.symbol);
    return text + ")";
}

std::string PrintLambda(const FunctionNode& node, int32_t width) {
    std::string text;
    if (!node.captures.empty()) text += "[" + Joined(node.captures, ", ", width) + "] ";
    if (!node.params.empty()) text += "(" + Joined(node.params, ", ", width) + ") ";
    const INode* body = node.body.get();
    // Once lowered, the body lives in the last method of the closure class.
    if (!body && node.ownerClass && !node.ownerClass->methods.empty()) {
        const auto& method = node.ownerClass->methods.back();
        if (method && method->body && method->body->nodeKind == NodeKind::BlockNode) {
            const auto& statements = static_cast<const BlockNode&>(*method->body).statements;
            if (!statements.empty()) body = statements.front().get();
        }
    }
    return text + "{ " + Text(body, width) + "}";
}

std::string PrintFunction(const FunctionDef& node, int32_t width) {
    static const char* modifiers[] = {"", "virtual ", "override ", "abstract "};
    std::string text = Spaces(width);
    if (node.modifier < 4) text += modifiers[node.modifier];
    if (node.isStatic) text += "static ";
    // Before the declaration passes fill the signature, the written return type stands in.
    text += node.signature.typeArgs.empty() ? WithRef(node.returnType) : WithRef(node.signature.typeArgs.back());
    text += " " + Name(node.symbol) + "(" + Joined(node.params, ", ", width);
    for (size_t i = 0; i < node.initializers.size(); ++i) {
        const FunctionDef::Initializer& initializer = node.initializers[i];
        text += (i ? "), " : ") : ") + Name(initializer.symbol) + "(" + Joined(initializer.args, ", ", width);
    }
    if (node.body) return text + ")\n" + Braced(node.body.get(), width);
    if (node.nativeAddress) return text + Format(u") = 0x%x;\n", static_cast<uint32_t>(node.nativeAddress));
    return text + ") {}\n";
}

std::string PrintProperty(const FieldDef& node, int32_t width) {
    std::string text = Spaces(width);
    if (node.isVirtual) text += "virtual ";
    if (node.isOverride) text += "override ";
    if (node.isStatic) text += "static ";
    text += WithRef(node.type) + " " + Name(node.symbol) + " { ";
    if (node.getter) text += "get { " + PrintFunction(*node.getter, width) + " } ";
    else if (node.nativeGetter) text += "get native; ";
    if (node.setter) text += "set { " + PrintFunction(*node.setter, width) + " } ";
    else if (node.nativeSetter) text += "set native; ";
    if (node.init) return text + " } = " + Text(node.init, width) + ";\n";
    return text + " };\n";
}

std::string PrintClass(const ClassDef& node, int32_t width) {
    std::string text = "class " + Name(node.symbol);
    if (!node.bases.empty()) {
        text += " : ";
        for (const auto& base : node.bases) text += WithoutRef(base);
    }
    text += "\n{\n";
    int32_t inner = width + 2;
    if (node.constructors)
        for (const FunctionDef* f : node.constructors->functions) text += Text(f, inner);
    text += Text(node.destructor, inner) + Text(node.staticConstructor, inner) + Text(node.staticDestructor, inner);
    for (const auto& v : node.memberVariables)
        if (v) text += v->Print(inner) + Format(u"// %d\n", v->slot);
    for (const auto& m : node.methods) text += Text(m, inner);
    for (const auto& f : node.fields) text += Text(f, inner);
    for (const auto& m : node.interfaceMethods) text += Text(m, inner);
    for (const auto& p : node.interfaceProperties) text += Text(p, inner);
    return text + "\n}\n";
}

std::string PrintStatement(const INode& node, int32_t width) {
    switch (node.nodeKind) {
    case NodeKind::BlockNode: {
        std::string text;
        for (const auto& s : static_cast<const BlockNode&>(node).statements)
            if (s) text += Spaces(width) + s->Print(width) + (EndsOwnLine(s.get()) ? "" : ";\n");
        return text;
    }
    case NodeKind::ReturnNode: return "return " + Text(static_cast<const ReturnNode&>(node).value, width);
    case NodeKind::BreakNode: return "break";
    case NodeKind::ContinueNode: return "continue";
    case NodeKind::BranchNode: {
        const auto& n = static_cast<const BranchNode&>(node);
        std::string text = "if (" + Text(n.condition, width) + ")\n" + Braced(n.thenBlock.get(), width);
        if (n.elseBlock) text += Spaces(width) + "else\n" + Braced(n.elseBlock.get(), width);
        return text;
    }
    case NodeKind::WhileNode: {
        const auto& n = static_cast<const WhileNode&>(node);
        return "while (" + Text(n.condition, 0) + ")\n" + Braced(n.body.get(), width);
    }
    case NodeKind::ForNode: {
        const auto& n = static_cast<const ForNode&>(node);
        std::string text = "for (";
        for (const auto& s : n.init) text += Text(s, 0);
        return text + "; " + Text(n.condition, 0) + "; " + Text(n.step, 0) + ")\n" + Spaces(width) + "{\n" +
               Text(n.body, width + 2) + "\n" + Spaces(width) + "}\n";
    }
    case NodeKind::ForeachNode: {
        const auto& n = static_cast<const ForeachNode&>(node);
        return "for " + Name(n.variable) + " in " + Text(n.collection, width) + "\n" + Spaces(width) + "{\n" +
               Text(n.body, width + 2) + "\n" + Spaces(width) + "}\n";
    }
    case NodeKind::SwitchNode: {
        const auto& n = static_cast<const SwitchNode&>(node);
        std::string text = "switch (" + Text(n.value, width) + ")\n" + Spaces(width) + "{\n";
        for (size_t i = 0; i < n.caseValues.size(); ++i) {
            text += Spaces(width) + "case " + Joined(n.caseValues[i], ", ", width) + ":\n";
            if (i < n.caseBodies.size()) text += Text(n.caseBodies[i], width + 2);
        }
        return text + Spaces(width) + "}\n";
    }
    default: return std::string();
    }
}

std::string PrintExpression(const INode& node, int32_t width) {
    switch (node.nodeKind) {
    case NodeKind::IntNode: return Format(u"%d", static_cast<const IntNode&>(node).value);
    case NodeKind::Int64Node: return Format(u"%lld", static_cast<long long>(static_cast<const Int64Node&>(node).value));
    case NodeKind::FloatNode: return General(static_cast<const FloatNode&>(node).value);
    case NodeKind::DoubleNode: return General(static_cast<const DoubleNode&>(node).value);
    case NodeKind::BoolNode: return static_cast<const BoolNode&>(node).value ? "true" : "false";
    case NodeKind::CharNode: {
        wxString unit(std::u16string(1, static_cast<char16_t>(static_cast<const CharNode&>(node).value)));
        return Format(u"'%s'", unit);
    }
    case NodeKind::NullNode: return "null";
    case NodeKind::StringNode: return PrintString(static_cast<const StringNode&>(node), width);
    case NodeKind::StringVarNode: return Name(static_cast<const StringVarNode&>(node).symbol);
    case NodeKind::VarNode: return Name(static_cast<const VarNode&>(node).symbol);
    case NodeKind::bpCapture: return Name(static_cast<const bpCapture&>(node).symbol);
    case NodeKind::bpParam: {
        const auto& n = static_cast<const bpParam&>(node);
        return WithRef(n.type) + " " + Name(n.symbol);
    }
    case NodeKind::IndexNode: return PrintIndex(static_cast<const IndexNode&>(node), width);
    case NodeKind::FunctionCallNode: {
        const auto& n = static_cast<const FunctionCallNode&>(node);
        return Text(n.callee, width) + "(" + Joined(n.args, ", ", 0) + ")";
    }
    case NodeKind::AssignNode: {
        const auto& n = static_cast<const AssignNode&>(node);
        return (n.target ? n.target->Print(width) : std::string("<null>")) + " = " + Text(n.value, width);
    }
    case NodeKind::TernaryNode: {
        const auto& n = static_cast<const TernaryNode&>(node);
        return Text(n.condition, width) + " ? " + Text(n.whenTrue, width) + " : " + Text(n.whenFalse, width);
    }
    case NodeKind::OptNode: {
        const auto& n = static_cast<const OptNode&>(node);
        return Text(n.left, width) + " ?? " + Text(n.right, width);
    }
    case NodeKind::RangeNode: {
        const auto& n = static_cast<const RangeNode&>(node);
        static const char* operators[] = {"...", "..<", "..>"};
        const char* op = n.rangeKind >= 0 && n.rangeKind <= 2 ? operators[n.rangeKind] : "";
        return Text(n.from, width) + op + Text(n.to, width);
    }
    case NodeKind::IsNode: return PrintTypeTest(static_cast<const VarDefNode&>(node), " is ", width);
    case NodeKind::AsNode: return PrintTypeTest(static_cast<const VarDefNode&>(node), " as ", width);
    case NodeKind::DefaultNode: return "default(" + WithRef(static_cast<const DefaultNode&>(node).type) + ")";
    case NodeKind::ArrayConstructor:
        return "[" + Joined(static_cast<const ArrayConstructor&>(node).items, ", ", width) + "]";
    case NodeKind::MapConstructor: {
        const auto& n = static_cast<const MapConstructor&>(node);
        std::string text = "[";
        for (size_t i = 0; i < n.keys.size(); ++i)
            text += (i ? ", " : "") + Text(n.keys[i], width) + " : " +
                    (i < n.values.size() ? Text(n.values[i], width) : std::string());
        return text + "]";
    }
    case NodeKind::NewNode: {
        const auto& n = static_cast<const NewNode&>(node);
        std::string text = "new " + WithoutRef(n.type) + "(" + Joined(n.args, ", ", width) + ")";
        if (!n.initializers.empty()) {
            text += "{ ";
            for (size_t i = 0; i < n.initializers.size(); ++i)
                text += (i ? ", " : "") + Name(n.initializers[i].symbol) + " = " + Text(n.initializers[i].value, width + 2);
            text += "}";
        }
        return text;
    }
    case NodeKind::NewClassNode: {
        const auto& n = static_cast<const NewClassNode&>(node);
        std::string text = "new " + WithoutRef(n.type) + "(" + Joined(n.args, ", ", width) + ")";
        if (n.classDef) {
            for (const auto& v : n.classDef->memberVariables) text += Text(v, width + 2);
            for (const auto& m : n.classDef->methods) text += Text(m, width + 2);
        }
        return text;
    }
    case NodeKind::FunctionNode: return PrintLambda(static_cast<const FunctionNode&>(node), width);
    case NodeKind::VarDefNode: {
        const auto& n = static_cast<const VarDefNode&>(node);
        std::string text = (n.type ? WithRef(*n.type) : std::string("var")) + " " + Name(n.symbol);
        return n.init ? text + " = " + n.init->Print(width) : text;
    }
    default: return PrintStatement(node, width);
    }
}

} // namespace

std::string INode::Print(int32_t indent) const {
    switch (nodeKind) {
    case NodeKind::FunctionDef: return PrintFunction(static_cast<const FunctionDef&>(*this), indent);
    case NodeKind::IFunctionDef: {
        const auto& n = static_cast<const IFunctionDef&>(*this);
        return Spaces(indent) + WithRef(n.returnType) + " " + Name(n.symbol) + "(" + Joined(n.params, ", ", indent) +
               ");\n";
    }
    case NodeKind::FieldDef: return PrintProperty(static_cast<const FieldDef&>(*this), indent);
    case NodeKind::IFieldDef: {
        const auto& n = static_cast<const IFieldDef&>(*this);
        return Spaces(indent) + WithRef(n.type) + " " + Name(n.symbol) + " { " +
               (n.isReadOnly ? "get; }\n" : "get; set; }\n");
    }
    case NodeKind::VariableDef: {
        const auto& n = static_cast<const VariableDef&>(*this);
        std::string text = (n.type ? WithRef(*n.type) : std::string("var")) + " " + Name(n.symbol);
        if (n.init) text += " = " + n.init->Print(indent);
        return text + ";\n";
    }
    case NodeKind::ClassDef: return PrintClass(static_cast<const ClassDef&>(*this), indent);
    case NodeKind::OverloadNode:
    case NodeKind::EnumDef:
    case NodeKind::ExtensionDef:
    case NodeKind::LocalNode:
    case NodeKind::TokenStreamNode: return std::string();
    default: return PrintExpression(*this, indent);
    }
}
