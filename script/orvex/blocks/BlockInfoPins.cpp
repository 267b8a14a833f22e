// BlockInfo::BuildPins: the pin layout of every block kind from its kind, count and texts, with
// the types the texts name resolved against the script declarations known now.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Classes the resolution made (template instances) are entered into the game's class map for
// good; their declarations must outlive the context that made them.
std::vector<std::unique_ptr<ClassDef>>& KeptBlockClasses() {
    // The vector is never deleted, so no static destructor frees the declarations at exit while
    // the class map may still point to them.
    static auto* kept = new std::vector<std::unique_ptr<ClassDef>>;
    return *kept;
}

bpType Pin(TypeKind kind) {
    return bpType(kind);
}

// Gives 1 for 0, 1 and negative counts, so that a block with repeated inputs keeps at least one of
// them.
int32_t AtLeastOne(int32_t count) {
    return count >= 2 ? count : 1;
}

// The template argument, or any where the type has none (a layout that stays sound).
bpType ArgumentOr(const bpType& type, size_t index) {
    return index < type.typeArgs.size() ? type.typeArgs[index] : bpType(TypeKind::Any);
}

// A text that does not parse yields a default bpType, and the outcome of ResolveType is not
// reported, so callers must be ready for a type whose classDef is null.
bpType ParsedType(const std::string& text, CheckContext& context) {
    bpType type = ParseTypeText(text).value_or(bpType());
    ResolveType(type, context, nullptr);
    return type;
}

bpType ObjectType(CheckContext& context) {
    bpType type(TypeKind::Class, false, SymObject);
    ResolveType(type, context, nullptr);
    return type;
}

// The first function of an overload set; other members as they are.
INode* FirstOfSet(INode* member) {
    // An empty set gives null, the same as a member that was not found, so callers need one test
    // for both.
    if (!member || member->nodeKind != NodeKind::OverloadNode) return member;
    auto& set = static_cast<OverloadNode&>(*member);
    return set.functions.empty() ? nullptr : set.functions.front();
}

// The first overload whose function type has the kind and the same template arguments.
FunctionDef* FindByType(const OverloadNode& set, const bpType& type) {
    for (FunctionDef* f : set.functions) {
        const bpType& own = f->signature;
        // The last type argument is the result, so an overload with the same parameters but
        // another result does not match. Comparing the sizes first keeps the loop below within
        // both lists.
        if (own.kind != type.kind || own.typeArgs.size() != type.typeArgs.size()) continue;
        bool same = true;
        for (size_t i = 0; i < own.typeArgs.size() && same; ++i)
            same = own.typeArgs[i].Equals(type.typeArgs[i]);
        if (same) return f;
    }
    return nullptr;
}

// As a function pointer, else as a member-function pointer (the signature text names no receiver).
FunctionDef* FindOverload(const OverloadNode& set, bpType& signature) {
    if (FunctionDef* f = FindByType(set, signature)) return f;
    // The change stays in the caller's signature, whether or not the second search succeeds.
    // CallRules reads the kind afterwards to learn which of the two searches matched a
    // constructor.
    signature.kind = TypeKind::MemFuncPtr;
    return FindByType(set, signature);
}

const bpType& LastArgument(const bpType& type) {
    // Returned for a type without arguments. In the other case the reference points into the type
    // passed in, which must live as long as the result is used.
    static const bpType none;
    return type.typeArgs.empty() ? none : type.typeArgs.back();
}

std::string ParamName(const std::vector<std::unique_ptr<bpParam>>* params, size_t index) {
    if (!params || index >= params->size()) return {};
    return GetSymbolName((*params)[index]->symbol);
}

// Turns the underscore form of a function pointer into the bracket form, in place:
// FuncPtr_int_void_ first becomes FuncPtr,int,void, and then FuncPtr<int,void>. The bracket
// argument is the position of the underscore after the name, 7 for FuncPtr and 10 for MemFuncPtr.
void MigrateFunctionPointerText(std::string& text, const char* prefix, size_t bracket) {
    // The prefix has to stand at the very start, so a text already in the bracket form is left
    // alone, and so is a MemFuncPtr_ text when FuncPtr_ is looked for.
    if (text.size() < bracket + 1 || text.compare(0, bracket + 1, prefix) != 0) return;
    for (char& c : text)
        if (c == '_') c = ',';
    text[bracket] = '<';
    text.back() = '>';
}

class PinBuilder {
public:
    // The builder appends to the block's own pin lists and emptying them is the caller's task. The
    // order of the In and Out calls is the order of the pins.
    PinBuilder(BlockInfo& block, CheckContext& context) : b(block), context(context) {}

    void In(const char* name, const bpType& type) { b.inputs.push_back(BlockPin{name, type}); }
    void Out(const char* name, const bpType& type) { b.outputs.push_back(BlockPin{name, type}); }

    bool FixedLayout();
    void GeneralLayout();

private:
    void MemberRead(ClassDef* c, const bpType& t, bool isStatic);
    void Indexer(ClassDef* c);
    void CallValue();
    void CallRules(ClassDef* c);
    void FunctionPins(const bpType& type, const std::vector<std::unique_ptr<bpParam>>* params, size_t first,
                      const bpType& result, bool wanted);
    void ForeachElement(ClassDef* c, const bpType& t);

    BlockInfo& b;
    CheckContext& context;
};

// Handles the kinds whose pins need no type from the texts. True means the layout is complete,
// even if it has no pins; false hands the block to GeneralLayout with nothing added.
bool PinBuilder::FixedLayout() {
    const bpType flow = Pin(PinFlow);
    switch (b.kind) {
    case BlockClass:
        for (int32_t i = 0; i < b.count; ++i)
            Out("", Pin(PinLink));
        return true;
    case BlockStringJoin:
        for (int32_t i = 0; i < AtLeastOne(b.count); ++i)
            In("", Pin(TypeKind::String));
        Out("", Pin(TypeKind::String));
        return true;
    case BlockIf:
        In("", flow);
        In("if", Pin(TypeKind::Bool));
        Out("", flow);
        Out("true", flow);
        Out("false", flow);
        return true;
    case BlockBreak:
    case BlockContinue: In("", flow); return true;
    case BlockWhile:
        In("", flow);
        In("cond", Pin(TypeKind::Bool));
        Out("", flow);
        Out("do", flow);
        return true;
    case BlockRange:
        In("from", Pin(TypeKind::Int));
        In("to", Pin(TypeKind::Int));
        Out("", Pin(TypeKind::Range));
        return true;
    case BlockState:
        In("", Pin(PinLink));
        In("", flow);
        Out("OnEnter", flow);
        Out("OnExit", flow);
        // Here a count of 0 really means no transition pins, unlike the kinds that go through
        // AtLeastOne.
        for (int32_t i = 0; i < b.count; ++i)
            Out("", Pin(PinTransition));
        return true;
    case BlockEnum: return true;
    // A comment's texts are words for people, no type: it has no pins.
    case BlockComment: return true;
    default: return false;
    }
}

void PinBuilder::GeneralLayout() {
    const bpType flow = Pin(PinFlow);
    // These four kinds get their flow pins before anything else, and their cases below add only
    // the values. An assignment thus ends with the inputs flow, t, t and the output flow.
    if (b.kind == BlockCallStatement || b.kind == BlockCallValueStatement || b.kind == BlockLocalVariable ||
        b.kind == BlockAssign) {
        In("", flow);
        Out("", flow);
    }
    // Must precede the parsing of the class text. The block keeps the converted text, so the next
    // WriteConfig stores the bracket form.
    MigrateFunctionPointerText(b.classText, "FuncPtr_", 7);
    MigrateFunctionPointerText(b.classText, "MemFuncPtr_", 10);

    bpType t = ParsedType(b.classText, context);
    // The map takes plain pointers to the context's classes. Ownership of the made ones moves to
    // the kept list right after, because the context is a local of BuildPins and would destroy
    // them on return.
    context.classes.ForEach([](int16_t symbol, ClassDef* cls) { GameClassMap().Set(symbol, cls); });
    for (auto& made : context.ownedClasses)
        KeptBlockClasses().push_back(std::move(made));
    context.ownedClasses.clear();
    b.classType = t;
    // Null for types without a class declaration, such as a text that names nothing known; the
    // helpers that take c test for it.
    ClassDef* c = t.classDef;

    switch (b.kind) {
    case BlockMethod:
        In("", Pin(PinLink));
        Out("", flow);
        return;
    case BlockInterfaceMethod: In("", Pin(PinLink)); return;
    case BlockField:
        In("", Pin(PinLink));
        In("value", t);
        Out("get", Pin(PinLink));
        Out("set", Pin(PinLink));
        return;
    case BlockVariable:
        In("", Pin(PinLink));
        In("value", t);
        return;
    case BlockVariableRead: Out("", t); return;
    case BlockNullCoalesce:
        In("", t);
        In("", t);
        Out("", t);
        return;
    case BlockMakeArray: {
        // An array of int with a count of 3 gives three int inputs and one array output; with a
        // count of 0 it still gives one input.
        const bpType element = t.kind == TypeKind::Any ? bpType(TypeKind::Any) : ArgumentOr(t, 0);
        for (int32_t i = 0; i < AtLeastOne(b.count); ++i)
            In("", element);
        Out("", t);
        return;
    }
    case BlockAssign:
        In("", t);
        In("", t);
        return;
    case BlockFunctionLiteral:
        Out("", t);
        Out("", flow);
        return;
    case BlockForeach:
        In("", flow);
        In("value", t);
        Out("", flow);
        Out("foreach", flow);
        ForeachElement(c, t);
        // The default goes into the block itself, so a foreach block stored without a name is
        // written back with i.
        if (b.funcText.empty()) b.funcText = "i";
        return;
    case BlockFor:
        In("", flow);
        In("while", Pin(TypeKind::Bool));
        Out("", flow);
        Out("var", flow);
        Out("incr", flow);
        Out("do", flow);
        return;
    case BlockMakeMap: {
        const bool any = t.kind == TypeKind::Any;
        const bpType key = any ? bpType(TypeKind::Any) : ArgumentOr(t, 0);
        const bpType value = any ? bpType(TypeKind::Any) : ArgumentOr(t, 1);
        // Keys and values alternate: a count of 2 gives key, value, key, value, so pair i starts
        // at input 2 * i.
        for (int32_t i = 0; i < AtLeastOne(b.count); ++i) {
            In("", key);
            In("", value);
        }
        Out("", t);
        return;
    }
    case BlockTernary:
        In("isA", Pin(TypeKind::Bool));
        In("A", t);
        In("B", t);
        Out("", t);
        return;
    case BlockMemberRead: MemberRead(c, t, false); return;
    case BlockStaticMemberRead: MemberRead(c, t, true); return;
    case BlockTypeTest:
        In("", ObjectType(context));
        Out("", Pin(TypeKind::Bool));
        return;
    case BlockCast:
        In("", b.funcText.empty() ? ObjectType(context) : ParsedType(b.funcText, context));
        Out("", t);
        return;
    case BlockIndexer: Indexer(c); return;
    case BlockCallValue:
    case BlockCallValueStatement: CallValue(); return;
    case BlockSwitch:
        In("", flow);
        In("on", t);
        // Case i sits at position 2 + i among the inputs and, through the second loop, at the same
        // position among the outputs, since two pins precede the cases on both sides. Both loops
        // must use the same count.
        for (int32_t i = 0; i < AtLeastOne(b.count); ++i)
            In("", t);
        Out("", flow);
        Out("default", flow);
        for (int32_t i = 0; i < AtLeastOne(b.count); ++i)
            Out("", flow);
        return;
    case BlockLocalVariable: In("", t); return;
    case BlockReturn:
        In("", flow);
        // A void return has the flow input alone.
        if (t.kind != TypeKind::Void) In("", t);
        return;
    // What remains are the calls, whose pins come from the function that the class type and the
    // function text name together.
    default: CallRules(c); return;
    }
}

void PinBuilder::MemberRead(ClassDef* c, const bpType& t, bool isStatic) {
    // With no class, CallRules adds no pins, so the block is left without any from here.
    if (!c) return CallRules(c);
    INode* member = FirstOfSet(FindMember(c, InternSymbol(b.funcText), &context));
    if (!isStatic) In("", t);
    // An unknown member still gets its output pin, with a default type, so the shape of the block
    // does not depend on whether the member is found.
    if (!member || !member->GetType()) return Out("", bpType());
    bpType type = *member->GetType();
    // A bound method is a function value without its receiver.
    if (!isStatic && member->nodeKind == NodeKind::FunctionDef && type.kind == TypeKind::MemFuncPtr) {
        // Works on a copy, so the declaration's own type is untouched. A member function with the
        // arguments Foo, int, bool is offered as a Func with int, bool.
        type.kind = TypeKind::Func;
        if (!type.typeArgs.empty()) type.typeArgs.erase(type.typeArgs.begin());
    }
    Out("", type);
}

void PinBuilder::Indexer(ClassDef* c) {
    INode* member = c ? FindMember(c, InternSymbol("Index"), &context) : nullptr;
    // An Index that is missing, or is an overload set and no single function, goes to CallRules,
    // which searches by the block's function text instead.
    if (!member || member->nodeKind != NodeKind::FunctionDef) return CallRules(c);
    const bpType& type = static_cast<FunctionDef*>(member)->signature;
    Out("", LastArgument(type));
    // The last argument is the result and already has its output. For Foo, int, string the output
    // is string and the inputs are Foo and int.
    for (size_t i = 0; i + 1 < type.typeArgs.size(); ++i)
        In("", type.typeArgs[i]);
}

void PinBuilder::CallValue() {
    const bpType f = ParsedType(b.funcText, context);
    In("func", f);
    // Nothing is known of the parameters or result of an any value, so only the func pin is made.
    if (f.kind == TypeKind::Any) return;
    const bpType& result = LastArgument(f);
    if (b.kind == BlockCallValue && result.kind != TypeKind::Void) Out("", result);
    for (size_t i = 0; i + 1 < f.typeArgs.size(); ++i)
        In("", f.typeArgs[i]);
}

void PinBuilder::FunctionPins(const bpType& type, const std::vector<std::unique_ptr<bpParam>>* params, size_t first,
                              const bpType& result, bool wanted) {
    if (wanted) Out("", result);
    // The same index serves types and parameter names, so skipping the receiver with first = 1
    // keeps them paired: Foo, int, string, void gives an int and a string input, named by
    // parameters 1 and 2.
    for (size_t i = first; i + 1 < type.typeArgs.size(); ++i)
        b.inputs.push_back(BlockPin{ParamName(params, i), type.typeArgs[i]});
}

void PinBuilder::CallRules(ClassDef* c) {
    // The text may be a full signature or a bare member name. One that does not parse as a
    // signature becomes any, and the second FindMember below then tries the whole text as a name.
    bpType s = ParseSignatureText(b.funcText).value_or(bpType(TypeKind::Any));
    ResolveType(s, context, nullptr);
    // Whether there is a result pin follows the result type in the text, while the pin's type
    // comes from the function found. A call statement never has one.
    const bool wanted = LastArgument(s).kind != TypeKind::Void && b.kind != BlockCallStatement;
    // Compares at position 0 only. Constructors are kept in a set of their own on the class, so
    // they are matched before the search by member name.
    if (b.funcText.rfind(".ctor(", 0) == 0) {
        if (!c || !c->constructors) return;
        FunctionDef* f = FindOverload(*c->constructors, s);
        if (!f) return;
        // FindOverload has turned the kind to MemFuncPtr if the match came from the second search.
        // The first argument is then the receiver, which a constructor call does not take as an
        // input.
        const size_t first = s.kind == TypeKind::MemFuncPtr ? 1 : 0;
        FunctionPins(f->signature, &f->params, first, f->returnType, wanted);
        return;
    }
    if (!c) return;
    INode* member = FindMember(c, s.symbol, &context);
    if (!member) member = FindMember(c, InternSymbol(b.funcText), &context);
    // An overload set is narrowed to the function that fits the signature; if none does, the
    // member becomes null and the block gets no call pins.
    if (member && member->nodeKind == NodeKind::OverloadNode)
        member = FindOverload(static_cast<OverloadNode&>(*member), s);
    if (!member) return;
    if (member->nodeKind == NodeKind::FunctionDef) {
        auto* f = static_cast<FunctionDef*>(member);
        // Starts at 0, so a receiver that the signature names gets an input pin too, unlike in the
        // constructor case above.
        FunctionPins(f->signature, &f->params, 0, f->returnType, wanted);
    } else if (member->nodeKind == NodeKind::IFunctionDef) {
        auto* f = static_cast<IFunctionDef*>(member);
        FunctionPins(f->signature, &f->params, 0, f->returnType, wanted);
    }
}

// Tries the sources in a fixed order: the type of Current on what GetEnumerator returns, then the
// result of Index, then the built-in array and range kinds. A class that has both an enumerator
// and an Index is thus walked by its enumerator.
void PinBuilder::ForeachElement(ClassDef* c, const bpType& t) {
    if (c) {
        INode* enumerate = FirstOfSet(FindMember(c, InternSymbol("GetEnumerator"), &context));
        const bpType* type = enumerate ? enumerate->GetType() : nullptr;
        if (type && !type->typeArgs.empty()) {
            // The last type argument of GetEnumerator is its result. If that is no class, or has
            // no typed Current, the search goes on with Index.
            ClassDef* enumerator = type->typeArgs.back().classDef;
            INode* current = enumerator ? FindMember(enumerator, InternSymbol("Current"), &context) : nullptr;
            if (current && current->GetType()) {
                b.elementType = *current->GetType();
                return;
            }
        }
        INode* index = FirstOfSet(FindMember(c, InternSymbol("Index"), &context));
        if (index && index->GetType()) {
            b.elementType = LastArgument(*index->GetType());
            return;
        }
    }
    if (t.kind == TypeKind::Array) {
        b.elementType = ArgumentOr(t, 0);
        ResolveType(b.elementType, context, nullptr);
    } else if (t.kind == TypeKind::Range) {
        b.elementType = bpType(TypeKind::Int);
        ResolveType(b.elementType, context, nullptr);
    }
}

} // namespace

void BlockInfo::BuildPins() {
    // Both lists are emptied first because the builder only appends; ReadBlock calls this for
    // every object it reads, and pins would otherwise pile up. Connections and defaults are not
    // touched.
    inputs.clear();
    outputs.clear();
    CheckContext context;
    PinBuilder builder(*this, context);
    if (!builder.FixedLayout()) builder.GeneralLayout();
}
