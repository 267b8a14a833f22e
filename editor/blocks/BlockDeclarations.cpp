/*
 * Builds compiler tree nodes from stored block objects: a BlockInfo is loaded from the object, its
 * kind picks the node type, and its texts supply symbols, types and signature. DeclareBlock
 * returns a new node for one block. DeclareClassMembers instead fills a ClassDef the caller
 * already holds, following the class block's outputs to the member blocks.
 */
#include "editor/blocks/BlockDeclarations.h"

#include "data/game/GameXmlIds.h"
#include "editor/blocks/BlockNodes.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

BlockInfo RecordOf(const TQelObjRef& block) {
    BlockInfo record;
    record.LoadFromObject(block);
    return record;
}

void DeclareMember(const TQelObjRef& object, ClassDef& cls) {
    const BlockInfo record = RecordOf(object);
    const SourceSpan span = ObjectSpan(object);
    switch (record.kind) {
    case BlockMethod: {
        auto function = std::make_unique<FunctionDef>(span);
        function->symbol = InternSymbol(record.funcText);
        SetSignature(*function, record, std::string(), span);
        // The signature has to be set before this call. When it returns true the case is finished,
        // so the function gets no flags here and is not appended to methods.
        if (PlaceConstructor(cls, function)) return;
        SetFunctionFlags(*function, record.count);
        cls.methods.push_back(std::move(function));
        return;
    }
    case BlockInterfaceMethod: {
        // A temporary that exists only so SetSignature can work out the return type and
        // parameters; the parameters are moved out because it dies with this case.
        FunctionDef shape(span);
        SetSignature(shape, record, std::string(), span);
        auto function = std::make_unique<IFunctionDef>(InternSymbol(record.funcText), shape.returnType);
        function->span = span;
        function->params = std::move(shape.params);
        cls.interfaceMethods.push_back(std::move(function));
        return;
    }
    case BlockField: {
        auto field = std::make_unique<FieldDef>(span);
        // A type text that does not parse becomes Any, so the field is still declared.
        field->type = ParseTypeText(record.classText).value_or(bpType(TypeKind::Any));
        field->symbol = InternSymbol(record.funcText);
        // For fields count is a set of bits, not a number of things: 17 is 16 + 1, a read-only
        // static field.
        field->isReadOnly = (record.count & 16) ? 1 : 0;
        field->isStatic = (record.count & 1) ? 1 : 0;
        field->isOverride = (record.count & 2) ? 1 : 0;
        field->isVirtual = (record.count & 4) ? 1 : 0;
        cls.fields.push_back(std::move(field));
        return;
    }
    case BlockVariable: {
        auto variable = std::make_unique<VariableDef>(
            InternSymbol(record.funcText),
            std::make_unique<bpType>(ParseTypeText(record.classText).value_or(bpType(TypeKind::Any))), -1);
        variable->span = span;
        variable->isStatic = (record.count & 1) ? 1 : 0;
        variable->isOutlet = (record.count & 8) ? 1 : 0;
        cls.memberVariables.push_back(std::move(variable));
        return;
    }
    default: return;
    }
}

} // namespace

std::unique_ptr<INode> DeclareBlock(const TQelObjRef& block) {
    const BlockInfo record = RecordOf(block);
    const SourceSpan span = ObjectSpan(block);
    switch (record.kind) {
    case BlockEnum: return EnumOfTexts(record.classText, record.funcText, span);
    case BlockFunctionDeclaration: {
        auto function = std::make_unique<FunctionDef>(span);
        function->modifier = ModifierVirtual;
        function->symbol = InternSymbol(record.funcText);
        SetSignature(*function, record, "this", span);
        return function;
    }
    case BlockClass: return ClassOfBlock(record, span);
    default: return nullptr;
    }
}

void DeclareClassMembers(const TQelObjRef& classBlock, ClassDef& cls) {
    const BlockInfo record = RecordOf(classBlock);
    // Walking pins rather than connections adds members in pin order, whatever order the
    // connections are stored in. If several connections name one pin the last wins, and an
    // unconnected pin is skipped.
    for (int32_t pin = 0; pin < record.OutputCount(); ++pin) {
        TQelObjRef member;
        for (const BlockConnection& connection : record.outputConnections)
            if (connection.pin == pin) member = connection.other;
        if (member.IsSet()) DeclareMember(member, cls);
    }
}
