// Attaching and detaching extension methods.
#include "script/orvex/resolve/Extensions.h"

#include <algorithm>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/Signatures.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

ClassDef* ExtendedClass(const ExtensionDef& extension, CheckContext& context) {
    const int16_t symbol = InternSymbol(extension.typeName);
    if (extension.typeName == "Array") {
        ClassDef** array = LibraryClassMap().Find(symbol);
        return array ? *array : nullptr;
    }
    const uint8_t* kind = PrimitiveTypeNames().Find(symbol);
    bpType type = kind ? bpType(static_cast<TypeKind>(*kind)) : bpType(TypeKind::Class, false, symbol);
    ResolveType(type, context, nullptr);
    return type.classDef;
}

std::string Format(const char* format, int16_t symbol) {
    return CheckContext::FormatDiagnostic(format, GetSymbolName(symbol));
}

} // namespace

void DeclareExtension(ExtensionDef& extension, CheckContext& context) {
    ClassDef* cls = ExtendedClass(extension, context);
    if (!cls) return;
    const bool generic = !extension.templateParamNames.empty();
    for (auto& method : extension.methods) {
        FunctionDef* m = method.get();
        if (m->modifier != ModifierNone) {
            context.ReportError(m, "extension can't be virtual or override");
            continue;
        }
        m->ownerClass = cls;
        if (!generic) ResolveSignature(*m, context);
        INode*& entry = cls->members.GetOrInsert(m->symbol);
        if (!entry) {
            entry = m;
            cls->newNameFunctions.push_back(m);
        } else if (entry->nodeKind == NodeKind::OverloadNode) {
            static_cast<OverloadNode*>(entry)->AddFunction(m);
        } else if (entry->nodeKind == NodeKind::FunctionDef) {
            auto* g = static_cast<FunctionDef*>(entry);
            if (!generic && g->signature.Equals(m->signature)) {
                context.ReportError(m, Format("%s already exists with these parameters", m->symbol));
            } else if (!generic && g->signature.SameParameters(m->signature)) {
                context.ReportError(m, Format("%s cannot be only different by return type", m->symbol));
            } else if (g->signature.SameSignatureIgnoringThis(m->signature)) {
                entry = m;
            } else {
                cls->ownedOverloads.push_back(std::make_unique<OverloadNode>());
                OverloadNode* set = cls->ownedOverloads.back().get();
                set->AddFunction(g);
                set->AddFunction(m);
                entry = set;
            }
        } else {
            context.ReportError(m, Format("Name %s is already taken", m->symbol));
        }
    }
}

void DetachExtension(ExtensionDef& extension, CheckContext& context) {
    ClassDef* cls = ExtendedClass(extension, context);
    if (!cls) return;
    for (auto& method : extension.methods) {
        FunctionDef* m = method.get();
        if (m->modifier != ModifierNone) continue;
        m->ownerClass = cls;
        if (INode** entry = cls->members.Find(m->symbol)) {
            if (*entry == m) {
                cls->members.Remove(m->symbol);
            } else if ((*entry)->nodeKind == NodeKind::OverloadNode) {
                auto* set = static_cast<OverloadNode*>(*entry);
                auto& list = set->functions;
                list.erase(std::remove(list.begin(), list.end(), m), list.end());
                if (list.size() <= 1) {
                    FunctionDef* left = list.empty() ? nullptr : list.front();
                    list.clear();
                    auto& owned = cls->ownedOverloads;
                    owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& o) { return o.get() == set; }),
                                owned.end());
                    if (left)
                        cls->members.Set(m->symbol, left);
                    else
                        cls->members.Remove(m->symbol);
                }
            }
        }
        auto& names = cls->newNameFunctions;
        names.erase(std::remove(names.begin(), names.end(), m), names.end());
    }
}
