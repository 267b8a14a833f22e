/*
 * Turns the texts and numbers stored in a block record into compiler declaration nodes. Names are
 * interned as symbols, type texts go through the parser, and the nodes carry a span holding the
 * block object's id, which leads from a node back to its block. Functions are built in steps on a
 * node the caller owns, and only PlaceConstructor may take that node over.
 */
#include "editor/blocks/BlockNodes.h"

#include "editor/blocks/BlockEditor.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"

SourceSpan ObjectSpan(const TQelObjRef& block) {
    return SourceSpan{block.GetId().id, -1, 0};
}

SourceSpan BlockSpan(const BlockEditor& block) {
    return ObjectSpan(block.object);
}

bpType ClassTypeNamed(const std::string& name) {
    return bpType(TypeKind::Class, false, InternSymbol(name));
}

void SetSignature(FunctionDef& function, const BlockInfo& record, const std::string& unnamed, const SourceSpan& span) {
    // A text that does not parse yields an empty type list, and so a void function without
    // parameters.
    const bpType signature = ParseTypeText(record.classText).value_or(bpType());
    const TypeList& types = signature.typeArgs;
    function.returnType = types.empty() ? bpType(TypeKind::Void) : types.back();
    // The last type is the return type: of three types the first two become parameters. Writing i
    // + 1 < size, not i < size - 1, keeps an empty list from wrapping around to a huge count.
    for (size_t i = 0; i + 1 < types.size(); ++i) {
        const std::string& name = i < record.names.size() ? record.names[i] : unnamed;
        function.params.push_back(std::make_unique<bpParam>(InternSymbol(name), types[i], span));
    }
}

std::unique_ptr<ClassDef> ClassOfBlock(const BlockInfo& record, const SourceSpan& span) {
    auto cls = std::make_unique<ClassDef>(span);
    cls->symbol = InternSymbol(record.classText);
    if (record.funcText == "interface")
        cls->isInterface = 1;
    else
        cls->bases = ParseTypeListText(record.funcText);
    return cls;
}

bool PlaceConstructor(ClassDef& cls, std::unique_ptr<FunctionDef>& function) {
    static const int16_t ctor = InternSymbol(".ctor"), dtor = InternSymbol(".dtor"), sctor = InternSymbol(".sctor");
    const auto dropReceiver = [&] {
        // A function declared without parameters is left as it is, since erasing from an empty
        // list is undefined.
        if (!function->params.empty()) function->params.erase(function->params.begin());
    };
    if (function->symbol == ctor) {
        function->symbol = 0;
        dropReceiver();
        function->role = RoleConstructor;
        // Constructors collect in one overload node, which receives the raw pointer from
        // release(); the destructor and the static constructor have a single slot each.
        if (cls.constructors)
            cls.constructors->AddFunction(function.release());
        else
            cls.constructors = std::make_unique<OverloadNode>(function.release());
    } else if (function->symbol == dtor) {
        dropReceiver();
        function->role = RoleDestructor;
        cls.destructor = std::move(function);
    } else if (function->symbol == sctor) {
        function->role = RoleStaticConstructor;
        cls.staticConstructor = std::move(function);
    } else {
        // The function has not been touched here, so the caller still owns it and can add it as an
        // ordinary method.
        return false;
    }
    return true;
}

bool IsDeclarationBlockKind(int32_t kind) {
    return kind == BlockClass || kind == BlockEnum || kind == BlockFunctionDeclaration;
}

void SetFunctionFlags(FunctionDef& function, int32_t count) {
    function.isStatic = (count & 1) ? 1 : 0;
    // The order of these two tests matters: a count of 6 sets override and then overwrites it with
    // virtual. With neither bit the modifier keeps its earlier value.
    if (count & 2) function.modifier = ModifierOverride;
    if (count & 4) function.modifier = ModifierVirtual;
}

std::unique_ptr<EnumDef> EnumOfTexts(const std::string& name, const std::string& items, const SourceSpan& span) {
    auto made = std::make_unique<EnumDef>(span);
    made->symbol = InternSymbol(name);
    int32_t value = 0;
    size_t start = 0;
    while (start < items.size()) {
        const size_t comma = items.find(',', start);
        const size_t end = comma == std::string::npos ? items.size() : comma;
        // Nothing is trimmed or skipped between commas: "A,,B" gives A as 0, an item with an empty
        // name as 1 and B as 2.
        made->values.push_back(EnumDef::Value{items.substr(start, end - start), value, std::make_unique<IntNode>(value)});
        ++value;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return made;
}
