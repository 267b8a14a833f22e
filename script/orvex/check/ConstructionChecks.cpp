// "new" of a named type and of an anonymous class, array and map literals. Literals without
// items of their own take their type from the type the context expects.
#include "script/orvex/check/CheckFunctions.h"
#include "script/orvex/check/ImplicitBoxing.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassHierarchy.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/Signatures.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

const bpType& TypeOf(const INode* node) {
    const bpType* type = node ? node->GetType() : nullptr;
    return type ? *type : VoidType;
}

// The nodes that are there; missing ones are skipped like their checks.
std::vector<INode*> Present(const std::vector<std::unique_ptr<INode>>& nodes) {
    std::vector<INode*> present;
    for (const auto& n : nodes)
        if (n) present.push_back(n.get());
    return present;
}

bool CheckEach(std::vector<std::unique_ptr<INode>>& nodes, CheckContext& context) {
    for (auto& n : nodes)
        if (n && !n->Check(context)) return false;
    return true;
}

int16_t MapSymbol() { return InternSymbol("Map"); }

} // namespace

bool CheckNew(INode& node, CheckContext& context) {
    auto& made = static_cast<NewNode&>(node);
    if (made.type.kind == TypeKind::Any && context.expectedType) made.type = *context.expectedType;
    if (!ResolveType(made.type, context, &made)) return false;
    ClassDef* cls = made.type.classDef;
    for (NewNode::Initializer& init : made.initializers) {
        if (!init.value || init.value->nodeKind == NodeKind::AssignNode || !cls) continue;
        INode* member = FindMember(cls, init.symbol, &context);
        if (!member || member->nodeKind != NodeKind::VariableDef) continue;
        context.PushExpectedType(member->GetType());
        const bool checked = init.value->Check(context);
        context.PopExpectedType();
        if (!checked) return false;
    }
    if (!CheckEach(made.args, context)) return false;
    const TypeKind kind = made.type.kind;
    if (made.args.empty() && (kind == TypeKind::FuncPtr || kind == TypeKind::MemFuncPtr)) return true;
    if (!cls) {
        context.ReportError(&made, "Type has no class and can't be newed");
        return false;
    }
    std::vector<MemberInitializer> initializers;
    for (NewNode::Initializer& init : made.initializers) initializers.emplace_back(init.symbol, &init.value);
    CheckConstruction(*cls, context, Present(made.args), initializers, &made);
    return true;
}

bool CheckNewClass(INode& node, CheckContext& context) {
    auto& made = static_cast<NewClassNode&>(node);
    if (!made.classDef) return false;
    if (!CheckEach(made.args, context)) return false;
    ClassDef& cls = *made.classDef;
    // The first check hands the class over to the context; an empty type marks it as still ours.
    if (made.type.kind == TypeKind::Void) {
        context.ownedClasses.push_back(std::unique_ptr<ClassDef>(&cls));
        if (!GameClassMap().Find(cls.symbol)) context.classes.Set(cls.symbol, &cls);
        made.type = bpType(TypeKind::Class, false, cls.symbol);
        made.type.classDef = &cls;
    }
    ResolveClassHierarchy(cls, context);
    DeclareFields(cls, context);
    cls.Check(context);
    if (cls.constructors && !ChooseConstructor(*cls.constructors, Present(made.args)))
        context.ReportError(&made, "no overloaded constructor found");
    return true;
}

bool CheckArrayLiteral(INode& node, CheckContext& context) {
    auto& literal = static_cast<ArrayConstructor&>(node);
    const bpType* expected = context.expectedType;
    const bool expectedArray = expected && expected->kind == TypeKind::Array && expected->typeArgs.size() == 1;
    if (literal.items.empty()) {
        if (!expectedArray) {
            context.ReportError(&literal, "can't infer type of empty array");
            return false;
        }
        literal.elementType = expected->typeArgs[0];
        literal.type = bpType::InitWithElement(TypeKind::Array, literal.elementType);
        ResolveType(literal.type, context, &literal);
        return true;
    }
    if (expectedArray) context.PushExpectedType(&expected->typeArgs[0]);
    bool ok = !literal.items[0] || literal.items[0]->Check(context);
    bpType element;
    if (ok) {
        element = TypeOf(literal.items[0].get());
        const bpType* wanted = context.expectedType;
        if (wanted && wanted->classDef && element.classDef &&
            CheckContext::IsSubclassOf(wanted->classDef, element.classDef))
            element = *wanted;
        context.PushExpectedType(&element);
        ok = CheckEach(literal.items, context);
        context.PopExpectedType();
    }
    if (expectedArray) context.PopExpectedType();
    if (!ok) return false;
    for (auto& item : literal.items)
        if (item && context.CheckConversion(&element, &TypeOf(item.get()), item.get(), false))
            BoxImplicitly(item, &element);
    literal.elementType = element;
    literal.type = bpType::InitWithElement(TypeKind::Array, element);
    ResolveType(literal.type, context, &literal);
    return true;
}

bool CheckMapLiteral(INode& node, CheckContext& context) {
    auto& literal = static_cast<MapConstructor&>(node);
    const bpType* expected = context.expectedType;
    const bool expectedMap = expected && expected->kind == TypeKind::Class && expected->symbol == MapSymbol() &&
                             expected->typeArgs.size() == 2;
    if (literal.keys.empty()) {
        if (!expectedMap) {
            context.ReportError(&literal, "can't infer type of empty map");
            return false;
        }
        literal.keyType = expected->typeArgs[0];
        literal.valueType = expected->typeArgs[1];
        literal.type = bpType::InitWith2(TypeKind::Class, literal.keyType, literal.valueType);
        literal.type.symbol = MapSymbol();
        ResolveType(literal.type, context, &literal);
        return true;
    }
    if (!CheckEach(literal.keys, context) || !CheckEach(literal.values, context)) return false;
    if (expectedMap) {
        literal.keyType = expected->typeArgs[0];
        literal.valueType = expected->typeArgs[1];
    } else {
        if (literal.keys[0]) literal.keyType = TypeOf(literal.keys[0].get());
        if (!literal.values.empty() && literal.values[0]) literal.valueType = TypeOf(literal.values[0].get());
    }
    literal.type = bpType::InitWith2(TypeKind::Class, literal.keyType, literal.valueType);
    literal.type.symbol = MapSymbol();
    ResolveType(literal.keyType, context, &literal);
    ResolveType(literal.valueType, context, &literal);
    ResolveType(literal.type, context, &literal);
    if (!literal.type.classDef) return false;
    // Made now, while there is a context, for the code generator to find.
    FindMember(literal.type.classDef, InternSymbol("Newindex"), &context);
    for (auto& key : literal.keys)
        if (key && context.CheckConversion(&literal.keyType, &TypeOf(key.get()), key.get(), false))
            BoxImplicitly(key, &literal.keyType);
    for (auto& value : literal.values)
        if (value && context.CheckConversion(&literal.valueType, &TypeOf(value.get()), value.get(), false))
            BoxImplicitly(value, &literal.valueType);
    return true;
}
