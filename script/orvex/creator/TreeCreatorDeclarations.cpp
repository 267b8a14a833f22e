// Tree creator: enums, classes, structs, interfaces and extensions with their members, and
// the types and parameters they are written with.
#include "script/orvex/creator/OrvexTreeCreator.h"

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"

using antlrcpp::Any;

namespace {

// A null list gives an empty result, so declarations without template parameters can call this
// without a test.
SymbolList InternNames(OrvexParser::NamelistContext* names) {
    SymbolList symbols;
    if (names)
        for (auto* name : names->NAME()) symbols.push_back(InternSymbol(TextOf(name)));
    return symbols;
}

// The type a declaration names itself by, with its template parameters as arguments.
bpType OwnType(int16_t symbol, const SymbolList& templateParams) {
    // Parameters appear as class types named by their own symbols: Pair<K, V> gives the class type
    // Pair with the arguments K and V.
    bpType type(TypeKind::Class, false, symbol);
    for (int16_t param : templateParams) type.typeArgs.emplace_back(TypeKind::Class, false, param);
    return type;
}

// The receiver is not in the source text, so it has no span.
std::unique_ptr<bpParam> ThisParam(const bpType& ownType) {
    return std::make_unique<bpParam>(static_cast<int16_t>(SymThis), ownType, NoSpan);
}

// The receiver goes in at index 0 and the written parameters move up by one: f(int a) in class C
// ends up with the parameters this and a.
void InsertThis(std::vector<std::unique_ptr<bpParam>>& params, const bpType& ownType) {
    params.insert(params.begin(), ThisParam(ownType));
}

// A missing name gives -1 here, while functions, variables and parameters without a name get
// symbol 0.
int16_t ClassSymbol(antlr4::Token* name) { return name ? InternSymbol(TextOf(name)) : int16_t(-1); }

// Looks a name up in the primitive type table: its kind, or a class type of that name.
bpType NamedType(int16_t symbol) {
    if (const uint8_t* kind = PrimitiveTypeNames().Find(symbol)) return bpType(static_cast<TypeKind>(*kind));
    return bpType(TypeKind::Class, false, symbol);
}

} // namespace

// Unpacks a visited function and gives it its receiver, except when it is static. A null function
// comes back as null and the callers push it all the same, so a methods list can hold null
// entries.
std::unique_ptr<FunctionDef> OrvexTreeCreator::Method(Any&& result, const bpType& ownType) {
    auto function = ResultOrDefault<std::unique_ptr<FunctionDef>>(std::move(result));
    // A method that names its own "this" (an array extension's element-typed receiver) keeps it.
    const bool namesThis = function && !function->params.empty() && function->params[0] &&
                           function->params[0]->symbol == SymThis;
    if (function && !function->isStatic && !namesThis) InsertThis(function->params, ownType);
    return function;
}

Any OrvexTreeCreator::visitEnumDef(OrvexParser::EnumDefContext* ctx) {
    auto enumDef = std::make_unique<EnumDef>(NoSpan);
    enumDef->symbol = InternSymbol(TextOf(ctx->name));
    // Holds the value for the next entry without a number of its own: A, B = 5, C gives 0, 5 and
    // 6.
    int32_t counter = 0;
    if (ctx->enumlist()) {
        for (auto* value : ctx->enumlist()->enumValue()) {
            // An entry with neither name nor number adds nothing and leaves the counter as it was.
            if (!value->name && !value->t_int()) continue;
            int32_t v = counter;
            if (value->t_int()) v = ParseIntLiteral(TextOfContext(value->t_int()));
            // The addition is done unsigned because signed overflow is undefined: after 2147483647
            // the next value wraps to -2147483648.
            counter = static_cast<int32_t>(static_cast<uint32_t>(v) + 1);
            enumDef->values.push_back(EnumDef::Value{TextOf(value->name), v, std::make_unique<IntNode>(v, NoSpan)});
        }
    }
    return enumDef;
}

// Members are collected kind by kind and not in source order: source order holds within a kind,
// but in methods the template functions come before the plain ones, wherever they were written.
Any OrvexTreeCreator::visitClassDef(OrvexParser::ClassDefContext* ctx) {
    auto cls = std::make_unique<ClassDef>(SpanOf(ctx));
    cls->isSealed = ctx->isSealed ? 1 : 0;
    cls->symbol = ClassSymbol(ctx->name);
    cls->templateParams = InternNames(ctx->tpl);
    // Needs the symbol and the template parameters set above. In Box<T> the receiver of a method
    // is therefore typed Box<T>, not Box.
    bpType own = OwnType(cls->symbol, cls->templateParams);

    for (auto* variable : RuleChildren<OrvexParser::VariableContext>(ctx, OrvexParser::RuleVariable))
        for (auto& v : Variables(variable)) cls->memberVariables.push_back(std::move(v));
    for (auto* function : RuleChildren<OrvexParser::TplfunctionContext>(ctx, OrvexParser::RuleTplfunction))
        cls->methods.push_back(Method(VisitMember(function), own));
    for (auto* function : RuleChildren<OrvexParser::FunctionContext>(ctx, OrvexParser::RuleFunction))
        cls->methods.push_back(Method(VisitMember(function), own));
    for (auto* field : RuleChildren<OrvexParser::ClassfieldContext>(ctx, OrvexParser::RuleClassfield)) {
        auto property = ResultOrDefault<std::unique_ptr<FieldDef>>(VisitMember(field));
        // visitClassfield builds accessors without a receiver, so it is added here. A setter then
        // takes "this" first and the new value second. Auto properties have neither function, and
        // static ones get no receiver.
        if (property && !property->isStatic) {
            if (property->getter) InsertThis(property->getter->params, own);
            if (property->setter) InsertThis(property->setter->params, own);
        }
        cls->fields.push_back(std::move(property));
    }
    // Created even when the class declares no constructor, so the overload node is present and
    // merely empty.
    cls->constructors = std::make_unique<OverloadNode>();
    for (auto* constructor : RuleChildren<OrvexParser::ConstructorContext>(ctx, OrvexParser::RuleConstructor)) {
        // Unpacked directly instead of through Method, so constructors, the destructor and the
        // static constructor get no "this" parameter here.
        auto function = ResultOrDefault<std::unique_ptr<FunctionDef>>(VisitMember(constructor));
        if (!function) continue;
        // visitConstructor has set the role that sorts them. Destructor and static constructor
        // have one slot each, so a later one replaces an earlier one, while ordinary constructors
        // pile up as overloads. release() gives up ownership, because AddFunction is handed the
        // bare pointer.
        if (function->role == RoleDestructor)
            cls->destructor = std::move(function);
        else if (function->role == RoleStaticConstructor)
            cls->staticConstructor = std::move(function);
        else
            cls->constructors->AddFunction(function.release());
    }
    // Bases are kept in written order, with classes and interfaces in the same list.
    if (ctx->bases)
        for (auto* base : ctx->bases->tplname()) cls->bases.push_back(ResultOrDefault<bpType>(Visit(base)));
    return cls;
}

// A struct is a ClassDef with a flag that takes only member variables from the context. With no
// methods to receive it, no own type is built.
Any OrvexTreeCreator::visitStructDef(OrvexParser::StructDefContext* ctx) {
    auto cls = std::make_unique<ClassDef>(SpanOf(ctx));
    cls->isStruct = 1;
    cls->symbol = ClassSymbol(ctx->name);
    cls->templateParams = InternNames(ctx->tpl);
    for (auto* variable : ctx->variable())
        for (auto& v : Variables(variable)) cls->memberVariables.push_back(std::move(v));
    return cls;
}

Any OrvexTreeCreator::visitInterfaceDef(OrvexParser::InterfaceDefContext* ctx) {
    auto cls = std::make_unique<ClassDef>(SpanOf(ctx));
    cls->isInterface = 1;
    cls->symbol = ClassSymbol(ctx->name);
    cls->templateParams = InternNames(ctx->tpl);
    bpType own(TypeKind::Class, false, cls->symbol); // interface methods see no type arguments
    // Interface methods are IFunctionDef objects, which Method does not unpack, so the receiver is
    // inserted here. A null result is skipped for that but still pushed.
    for (auto* function : ctx->ifunction()) {
        auto method = ResultOrDefault<std::unique_ptr<IFunctionDef>>(Visit(function));
        if (method) InsertThis(method->params, own);
        cls->interfaceMethods.push_back(std::move(method));
    }
    for (auto* field : ctx->iclassfield())
        cls->interfaceProperties.push_back(ResultOrDefault<std::unique_ptr<IFieldDef>>(Visit(field)));
    return cls;
}

Any OrvexTreeCreator::visitExtensionDef(OrvexParser::ExtensionDefContext* ctx) {
    auto extension = std::make_unique<ExtensionDef>(SpanOf(ctx));
    extension->typeName = TextOf(ctx->name);
    SymbolList params;
    // The names are kept twice: as text in the extension, and as symbols for the receiver type
    // built by OwnType below.
    if (ctx->tpl)
        for (auto* name : ctx->tpl->NAME()) {
            extension->templateParamNames.push_back(TextOf(name));
            params.push_back(InternSymbol(TextOf(name)));
        }
    bpType own = OwnType(InternSymbol(extension->typeName), params);
    // As in a class, template functions come first in the list, then the plain ones.
    for (auto* function : ctx->tplfunction()) extension->methods.push_back(Method(VisitMember(function), own));
    for (auto* function : ctx->function()) extension->methods.push_back(Method(VisitMember(function), own));
    return extension;
}

Any OrvexTreeCreator::visitIfunction(OrvexParser::IfunctionContext* ctx) {
    auto function = std::make_unique<IFunctionDef>(ctx->name ? InternSymbol(TextOf(ctx->name)) : int16_t(0),
                                                   Type(ctx->type()));
    function->span = SpanOf(ctx);
    function->params = Params(ctx->paramlist());
    return function;
}

Any OrvexTreeCreator::visitIclassfield(OrvexParser::IclassfieldContext* ctx) {
    auto field = std::make_unique<IFieldDef>(SpanOf(ctx));
    field->type = Type(ctx->type());
    field->symbol = InternSymbol(TextOf(ctx->NAME()));
    // A property in an interface has no bodies, so the presence of a setter alone decides whether
    // it can be written.
    field->isReadOnly = ctx->setter ? 0 : 1;
    return field;
}

// Turns the written forms of a property into one FieldDef: a getter from a block or an expression,
// an auto property when there is neither, and a setter function only for a setter block. Accessors
// have no "this" yet; visitClassDef adds it.
Any OrvexTreeCreator::visitClassfield(OrvexParser::ClassfieldContext* ctx) {
    auto field = std::make_unique<FieldDef>(SpanOf(ctx));
    field->type = Type(ctx->type());
    field->symbol = InternSymbol(TextOf(ctx->NAME()));
    field->isOverride = ctx->isOverride ? 1 : 0;
    field->isVirtual = ctx->isVirtual ? 1 : 0;
    field->isStatic = ctx->isStatic ? 1 : 0;
    field->init = Node(ctx->initial);

    // The arrow form and an expression getter differ only in syntax. Both end as a getter whose
    // body returns that expression.
    OrvexParser::ExpContext* getterExp = ctx->arrowBody ? ctx->arrowBody : ctx->getterExp;
    if (ctx->getterBlock) {
        field->getter = std::make_unique<FunctionDef>(SpanOf(ctx->getterBlock));
        field->getter->body = Block(ctx->getterBlock);
        // The getter's return type is copied from the property, so field->type has to be set
        // before this point.
        field->getter->returnType = field->type;
    } else if (getterExp) {
        field->getter = std::make_unique<FunctionDef>(SpanOf(getterExp));
        field->getter->returnType = field->type;
        field->getter->body = std::make_unique<ReturnNode>(Node(getterExp), false, SpanOf(getterExp));
    } else {
        field->isAutoProperty = 1;
    }

    // Three outcomes: no setter makes the property read-only, a setter block beside a written
    // getter becomes a function, and a setter without a block leaves the property writable with no
    // setter function.
    if (!ctx->setter) {
        field->isReadOnly = 1;
    } else if (ctx->setterBlock && !field->isAutoProperty) {
        field->setter = std::make_unique<FunctionDef>(SpanOf(ctx->setterBlock));
        field->setter->body = Block(ctx->setterBlock);
        field->setter->returnType = VoidType;
        // The assigned value reaches the block as an implicit parameter of the property's type. It
        // has no span, as it is not written in the source.
        field->setter->params.push_back(std::make_unique<bpParam>(static_cast<int16_t>(SymNewValue), field->type, NoSpan));
    }
    return field;
}

Any OrvexTreeCreator::visitFunction(OrvexParser::FunctionContext* ctx) {
    auto function = std::make_unique<FunctionDef>(SpanOf(ctx));
    // Override is tested first, so a function marked both ways is recorded as an override.
    function->modifier = ctx->isOverride ? ModifierOverride : ctx->isVirtual ? ModifierVirtual : ModifierNone;
    function->isStatic = ctx->isStatic ? 1 : 0;
    function->symbol = ctx->name ? InternSymbol(TextOf(ctx->name)) : int16_t(0);
    // The body is visited before the parameters and the return type, so typeTokens does not grow
    // in source order; each entry carries the start position of its name instead.
    function->body = Block(RuleChild<OrvexParser::BlockContext>(ctx, OrvexParser::RuleBlock));
    function->params = Params(RuleChild<OrvexParser::ParamlistContext>(ctx, OrvexParser::RuleParamlist));
    auto* type = RuleChild<OrvexParser::TypeContext>(ctx, OrvexParser::RuleType);
    // A type context can exist without having matched anything, so its children are checked too.
    // Both a missing and an empty type give void.
    function->returnType = type && !type->children.empty() ? Type(type) : bpType(TypeKind::Void);
    // Here "ref" belongs to the function rule and not to the type rule, so MakeType does not see
    // it and the flag is added to the finished type.
    if (ctx->isRef) function->returnType.isRef = 1;
    return function;
}

// Differs from visitFunction in having template parameters of its own and in reading neither
// override, virtual nor ref.
Any OrvexTreeCreator::visitTplfunction(OrvexParser::TplfunctionContext* ctx) {
    auto function = std::make_unique<FunctionDef>(SpanOf(ctx));
    function->isStatic = ctx->isStatic ? 1 : 0;
    function->symbol = ctx->name ? InternSymbol(TextOf(ctx->name)) : int16_t(0);
    function->templateParams = InternNames(ctx->tpl);
    function->body = Block(RuleChild<OrvexParser::BlockContext>(ctx, OrvexParser::RuleBlock));
    function->params = Params(RuleChild<OrvexParser::ParamlistContext>(ctx, OrvexParser::RuleParamlist));
    auto* type = RuleChild<OrvexParser::TypeContext>(ctx, OrvexParser::RuleType);
    function->returnType = type && !type->children.empty() ? Type(type) : bpType(TypeKind::Void);
    return function;
}

Any OrvexTreeCreator::visitConstructor(OrvexParser::ConstructorContext* ctx) {
    auto function = std::make_unique<FunctionDef>(SpanOf(ctx));
    // The order matters: static is tested before the destructor name. visitClassDef uses the role
    // to choose where the function is stored.
    function->role = ctx->isStatic ? RoleStaticConstructor : ctx->dtorName ? RoleDestructor : RoleConstructor;
    function->body = Block(ctx->block());
    function->params = Params(ctx->paramlist());
    function->returnType = bpType(TypeKind::Void);
    // Each call to another constructor is stored as its name and arguments, in written order. One
    // for which the parser made no argument list is left out.
    for (auto* sub : ctx->subconstructor())
        if (sub->explist())
            function->initializers.push_back(
                FunctionDef::Initializer{InternSymbol(TextOf(sub->name)), Explist(sub->explist())});
    return function;
}

// Goes through VisitMember, so the list that visitVariable returns has to be unpacked with exactly
// this vector type.
std::vector<std::unique_ptr<VariableDef>> OrvexTreeCreator::Variables(OrvexParser::VariableContext* ctx) {
    return ResultOrDefault<std::vector<std::unique_ptr<VariableDef>>>(VisitMember(ctx));
}

// One declaration gives one VariableDef per name: "int a, b = 2" yields two, and they share the
// modifiers and the span of the whole declaration.
Any OrvexTreeCreator::visitVariable(OrvexParser::VariableContext* ctx) {
    std::vector<std::unique_ptr<VariableDef>> variables;
    // Unowned is 1, weak is 2 and an ordinary reference is 0, with unowned tested first.
    int32_t referenceKind = ctx->isUnowned ? 1 : ctx->isWeak ? 2 : 0;
    auto add = [&](antlr4::tree::TerminalNode* name, std::unique_ptr<bpType> type, std::unique_ptr<INode> init) {
        auto v = std::make_unique<VariableDef>(name ? InternSymbol(TextOf(name)) : int16_t(0), std::move(type), -1);
        v->span = SpanOf(ctx);
        v->init = std::move(init);
        v->isStatic = ctx->isStatic ? 1 : 0;
        v->isOutlet = ctx->isOutlet ? 1 : 0;
        v->referenceKind = referenceKind;
        variables.push_back(std::move(v));
    };
    // Items of this form have no written type, which the null type pointer records; the
    // initializer expression is what they bring.
    for (auto* item : RuleChildren<OrvexParser::Variableinner_varContext>(ctx, OrvexParser::RuleVariableinner_var))
        add(TokenChild(item, OrvexParser::NAME), nullptr, Node(RuleChild<OrvexParser::ExpContext>(item, OrvexParser::RuleExp)));
    auto* declaredType = RuleChild<OrvexParser::TypeContext>(ctx, OrvexParser::RuleType);
    for (auto* item : RuleChildren<OrvexParser::Variableinner_typeContext>(ctx, OrvexParser::RuleVariableinner_type)) {
        // Every VariableDef owns its type, so the declared type is built again for each name.
        // MakeType runs each time, which means typeTokens can hold several entries for the same
        // position.
        auto type = std::make_unique<bpType>(Type(declaredType));
        std::unique_ptr<INode> init;
        // A parenthesis after the name means construction: "Foo a(1, 2)" is stored as if a were
        // initialized with a new Foo from 1 and 2. The span is that of the arguments, or of the
        // item when there is no argument list.
        if (TokenChild(item, OrvexParser::EXP_OPEN)) {
            auto* arguments = RuleChild<OrvexParser::ExplistContext>(item, OrvexParser::RuleExplist);
            auto construction = std::make_unique<NewNode>(arguments ? SpanOf(arguments) : SpanOf(item));
            construction->type = Type(declaredType);
            construction->args = Explist(arguments);
            init = std::move(construction);
        } else {
            init = Node(RuleChild<OrvexParser::ExpContext>(item, OrvexParser::RuleExp));
        }
        add(TokenChild(item, OrvexParser::NAME), std::move(type), std::move(init));
    }
    return variables;
}

// The statement counterpart of visitVariable: it appends VarDefNode objects to the caller's list
// instead of returning VariableDef objects, and does not read the static and outlet marks. A null
// context adds nothing.
void OrvexTreeCreator::CreateVarDefs(OrvexParser::VariableContext* ctx, NodeList& nodes) {
    if (!ctx) return;
    int32_t referenceKind = ctx->isUnowned ? 1 : ctx->isWeak ? 2 : 0;
    auto* declaredType = RuleChild<OrvexParser::TypeContext>(ctx, OrvexParser::RuleType);
    for (antlr4::tree::ParseTree* child : ctx->children) {
        if (!IsRule(child, OrvexParser::RuleVariableinner_type)) continue;
        auto* item = static_cast<OrvexParser::Variableinner_typeContext*>(child);
        std::unique_ptr<INode> init;
        if (TokenChild(item, OrvexParser::EXP_OPEN)) {
            auto* arguments = RuleChild<OrvexParser::ExplistContext>(item, OrvexParser::RuleExplist);
            auto construction = std::make_unique<NewNode>(arguments ? SpanOf(arguments) : SpanOf(item));
            construction->type = Type(declaredType);
            construction->args = Explist(arguments);
            init = std::move(construction);
        } else {
            init = Node(RuleChild<OrvexParser::ExpContext>(item, OrvexParser::RuleExp));
        }
        auto* name = TokenChild(item, OrvexParser::NAME);
        int16_t symbol = name ? InternSymbol(TextOf(name)) : int16_t(0);
        // Without a declared type the node gets a null type rather than a default one, so the two
        // cases stay distinguishable.
        auto type = declaredType ? std::make_unique<bpType>(Type(declaredType)) : nullptr;
        nodes.push_back(std::make_unique<VarDefNode>(std::move(type), symbol, std::move(init), SpanOf(ctx), referenceKind));
    }
    // A second pass over the same children, so typed items precede untyped ones in nodes; within
    // each form the source order is kept.
    for (antlr4::tree::ParseTree* child : ctx->children) {
        if (!IsRule(child, OrvexParser::RuleVariableinner_var)) continue;
        auto* item = static_cast<OrvexParser::Variableinner_varContext*>(child);
        std::unique_ptr<INode> init = Node(item->exp());
        int16_t symbol = item->NAME() ? InternSymbol(TextOf(item->NAME())) : int16_t(0);
        nodes.push_back(std::make_unique<VarDefNode>(nullptr, symbol, std::move(init), SpanOf(ctx), referenceKind));
    }
}

// Builds a type from the inside out: name, type arguments, array levels, then the ref flag. Each
// step wraps or changes the result of the one before, so their order decides what the type means.
bpType OrvexTreeCreator::MakeType(OrvexParser::TypeContext* ctx) {
    bool isRef = ctx->isRef != nullptr;
    // A type context without a name stands for the enum type. It returns early and records no
    // entry in typeTokens.
    if (!ctx->NAME()) return bpType(TypeKind::Enum, isRef);
    std::string name = TextOf(ctx->NAME());
    bpType type = NamedType(InternSymbol(name));
    // Arguments are built first, so for List<Foo> the entry for Foo is added to typeTokens before
    // the one for List.
    for (auto* arg : ctx->type()) type.typeArgs.push_back(Type(arg));
    // Class<Foo> is a type used as a value: the kind becomes TypeValue and the symbol is the
    // interned text of the argument, here "Foo". Class with no argument or with two stays an
    // ordinary named type.
    if (name == "Class" && type.typeArgs.size() == 1) {
        bpType value(TypeKind::TypeValue, false, InternSymbol(type.typeArgs[0].ToString(false)));
        type = std::move(value);
    }
    // Each pair of brackets wraps the type once more: int[][] starts as int, becomes an array of
    // int, then an array of that array.
    for (size_t i = 0; i < ctx->arrs().size(); ++i) type = bpType::InitWithMovedElement(TypeKind::Array, std::move(type));
    // Recorded at the start of the name with the arrays already applied but without ref, so for
    // "ref int[]" the entry at "int" holds int[]. The type is copied, as it is still needed below.
    typeTokens.emplace_back(SpanOfToken(ctx->NAME()).first, type);
    // Set after the wrapping, so that ref marks the whole array and not its innermost element.
    if (isRef) type.isRef = 1;
    return type;
}
Any OrvexTreeCreator::visitType(OrvexParser::TypeContext* ctx) { return MakeType(ctx); }

// The reduced form of MakeType for base lists: a name with type arguments, but no array levels, no
// ref and no special case for Class.
Any OrvexTreeCreator::visitTplname(OrvexParser::TplnameContext* ctx) {
    bpType type = NamedType(InternSymbol(TextOf(ctx->NAME())));
    for (auto* arg : ctx->type()) type.typeArgs.push_back(Type(arg));
    // The entry needs a position, so it is added only when there is a name token.
    if (ctx->NAME()) typeTokens.emplace_back(SpanOfToken(ctx->NAME()).first, type);
    return type;
}

// A parameter without a type gets void, and one without a name gets symbol 0 with the span of the
// whole parameter, so a result is returned in both cases.
std::unique_ptr<bpParam> OrvexTreeCreator::MakeParam(OrvexParser::ParamContext* ctx) {
    bpType type = ctx->type() ? Type(ctx->type()) : bpType(TypeKind::Void);
    // Ref can come from the parameter or from its type. This line only ever sets the flag, so one
    // already set by MakeType is kept.
    if (ctx->isRef) type.isRef = 1;
    auto* name = ctx->NAME();
    return std::make_unique<bpParam>(name ? InternSymbol(TextOf(name)) : int16_t(0), type,
                                     name ? SpanOfToken(name) : SpanOf(ctx));
}
Any OrvexTreeCreator::visitParam(OrvexParser::ParamContext* ctx) { return MakeParam(ctx); }

Any OrvexTreeCreator::visitParamlist(OrvexParser::ParamlistContext* ctx) { return Params(ctx); }
