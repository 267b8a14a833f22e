// Orvex completion and signature texts.
#include "script/services/OrvexCompletionTexts.h"

#include <algorithm>
#include <cstdio>

#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

const std::vector<std::unique_ptr<bpParam>>* DeclaredParams(const INode* function) {
    if (function->nodeKind == NodeKind::FunctionDef)
        return &static_cast<const FunctionDef*>(function)->params;
    if (function->nodeKind == NodeKind::IFunctionDef)
        return &static_cast<const IFunctionDef*>(function)->params;
    return nullptr;
}

const bpType* SignatureOf(const INode* function) {
    if (function->nodeKind == NodeKind::FunctionDef)
        return &static_cast<const FunctionDef*>(function)->signature;
    if (function->nodeKind == NodeKind::IFunctionDef)
        return &static_cast<const IFunctionDef*>(function)->signature;
    return nullptr;
}

int16_t NameOf(const INode* function) {
    if (function->nodeKind == NodeKind::FunctionDef) return static_cast<const FunctionDef*>(function)->symbol;
    return static_cast<const IFunctionDef*>(function)->symbol;
}

} // namespace

std::string OrvexTypeText(const bpType& type) {
    return type.ToString(false);
}

std::string ReturnTypeText(const bpType& signature) {
    return signature.typeArgs.empty() ? std::string() : OrvexTypeText(signature.typeArgs.back());
}

std::string ParameterListText(const INode* function, bool skipReceiver) {
    const auto* params = DeclaredParams(function);
    const bpType* signature = SignatureOf(function);
    if (params == nullptr || signature == nullptr) return std::string();
    std::string text;
    const auto append = [&text](const std::string& item) {
        if (!text.empty()) text += ", ";
        text += item;
    };
    if (!params->empty()) {
        size_t first = skipReceiver && params->front()->symbol == SymThis ? 1 : 0;
        for (size_t i = first; i < params->size(); i++)
            append(OrvexTypeText((*params)[i]->type) + " " + GetSymbolName((*params)[i]->symbol));
        return text;
    }
    const auto& types = signature->typeArgs;
    for (size_t i = skipReceiver ? 1 : 0; i + 1 < types.size(); i++) {
        char index[16];
        std::snprintf(index, sizeof index, "%d", int(i));
        append(OrvexTypeText(types[i]) + " a" + index);
    }
    return text;
}

CompletionEntry OrvexMemberEntry(const std::string& name, const INode* member) {
    switch (member->nodeKind) {
    case NodeKind::OverloadNode: {
        char detail[32];
        std::snprintf(detail, sizeof detail, "%d overloads",
                      int(static_cast<const OverloadNode*>(member)->functions.size()));
        return {name, detail, kCompletionMethod, {}};
    }
    case NodeKind::FunctionDef:
    case NodeKind::IFunctionDef:
        return {name, ReturnTypeText(*SignatureOf(member)), kCompletionMethod, {}};
    case NodeKind::VariableDef: {
        const auto* variable = static_cast<const VariableDef*>(member);
        return {
            name, variable->type ? OrvexTypeText(*variable->type) : std::string(), kCompletionVariable, {}};
    }
    case NodeKind::FieldDef:
        return {name, OrvexTypeText(static_cast<const FieldDef*>(member)->type), kCompletionVariable, {}};
    default:
        return {name, std::string(), kCompletionLocal, {}};
    }
}

std::string OverrideHead(const INode* declaration) {
    std::string text = declaration->nodeKind == NodeKind::FunctionDef ? "override " : "";
    return text + ReturnTypeText(*SignatureOf(declaration)) + " " + GetSymbolName(NameOf(declaration)) + "(" +
           ParameterListText(declaration, true) + ")";
}

std::string MethodSkeleton(const std::string& head, int32_t indent, size_t& caretOffset) {
    const std::string margin(size_t(std::max(indent, 0)), ' ');
    std::string text = head + "\n" + margin + "{\n" + margin + "  ";
    caretOffset = text.size();
    text += "\n" + margin + "}";
    return text;
}
