// Names and member access.
#include "script/orvex/resolve/NameResolution.h"

#include <algorithm>
#include <cstring>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/MethodValues.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// An empty map, as most blocks' scopes are, is not searched.
template <class Value> Value* FindIn(SymbolMap<Value>& map, int16_t symbol) {
    return map.GetCount() ? map.Find(symbol) : nullptr;
}

// 0: a local or declared name was found; 1: nothing in the scopes; -1: refused.
int FindInScopes(VarNode& node, CheckContext& context) {
    for (size_t i = context.localScopes.size(); i-- > 0;) {
        if (std::unique_ptr<LocalEntry>* local = FindIn(*context.localScopes[i], node.symbol)) {
            const LocalEntry& entry = **local;
            if (node.wantsReference && !(entry.type && entry.type->isRef)) {
                context.ReportError(&node, "arg cannot be converted to ref");
                return -1;
            }
            node.type = entry.type ? *entry.type : bpType();
            if (!node.wantsReference && node.type.isRef) {
                node.type.isRef = 0;
                node.isRefVariable = 1;
            }
            ResolveType(node.type, context, &node);
            node.localOwner = entry.owner;
            node.localIndex = entry.index;
            return 0;
        }
        if (INode** declared = FindIn(*context.nameScopes[i], node.symbol)) {
            node.declaration = *declared;
            if ((*declared)->nodeKind == NodeKind::VarDefNode) {
                auto& users = static_cast<VarDefNode*>(*declared)->users;
                if (users.empty()) users.reserve(4); // a local is read a few times: one block, not three
                // Only a name listed before, and checked again, can be there already.
                if (!node.isListedUser || std::find(users.begin(), users.end(), &node) == users.end()) {
                    users.push_back(&node);
                    node.isListedUser = 1;
                }
            }
            if (node.wantsReference && (*declared)->GetType()) {
                node.type = *(*declared)->GetType();
                node.type.isRef = 1;
                ResolveType(node.type, context, &node);
            }
            return 0;
        }
        if (context.scopeIsFrame[i]) break;
    }
    return 1;
}

// 0 found, 1 not, -1 refused.
int FindGlobal(VarNode& node, CheckContext& context) {
    ClassDef* cls = nullptr;
    EnumDef* enumDef = nullptr;
    BuiltinGlobal* global = nullptr;
    if (ClassDef** c = FindIn(context.classes, node.symbol))
        cls = *c;
    else if (BuiltinGlobal** g =
                 node.isCallee || node.global ? FindIn(GlobalSymbolMap(), node.symbol) : nullptr)
        global = *g; // Debug(x) calls the function (also when checked again), Debug.Print the class
    else if (ClassDef** c = FindIn(LibraryClassMap(), node.symbol))
        cls = *c;
    else if (BuiltinGlobal** g = FindIn(GlobalSymbolMap(), node.symbol))
        global = *g;
    else if (uint8_t* kind = FindIn(PrimitiveTypeNames(), node.symbol)) {
        ClassDef** k = PrimitiveClassMap().Find(*kind);
        if (!k) return 1;
        cls = *k;
    } else if (EnumDef** e = FindIn(context.enums, node.symbol))
        enumDef = *e;
    else if (EnumDef** e = FindIn(BuiltinEnums(), node.symbol))
        enumDef = *e;
    else if (ClassDef** c = FindIn(GameClassMap(), node.symbol))
        cls = *c;
    else if (EnumDef** e = FindIn(GlobalEnums(), node.symbol))
        enumDef = *e;
    else
        return 1;
    if (node.wantsReference) {
        context.ReportError(&node, "class cannot be converted to ref");
        return -1;
    }
    if (global) {
        node.type = global->type ? *global->type : bpType();
        node.global = global;
        node.isSuspending = global->isSuspending;
        ResolveType(node.type, context, &node);
        return 0;
    }
    node.type = bpType(TypeKind::TypeValue, false, node.symbol);
    if (cls) {
        node.type.classDef = cls;
        node.className = cls;
    } else {
        node.type.classDef = EnumBaseType.classDef;
        node.type.enumDef = enumDef;
        node.enumDef = enumDef;
    }
    return 0;
}

bool IsStaticMember(const INode* member) {
    switch (member->nodeKind) {
    case NodeKind::VariableDef:
        return static_cast<const VariableDef*>(member)->isStatic;
    case NodeKind::FunctionDef:
        return static_cast<const FunctionDef*>(member)->isStatic;
    case NodeKind::FieldDef:
        return static_cast<const FieldDef*>(member)->isStatic;
    default:
        return false;
    }
}

std::unique_ptr<IndexNode> Access(std::unique_ptr<INode> object, int16_t member, const SourceSpan& span) {
    return std::make_unique<IndexNode>(std::move(object), std::make_unique<StringVarNode>(member), span);
}

std::unique_ptr<VarNode> Qualified(int16_t symbol) {
    return std::make_unique<VarNode>(symbol, NoSpan, true);
}

bool FindImplicitMember(VarNode& node, CheckContext& context) {
    const int16_t lent = InternSymbol("__this");
    for (size_t i = context.localScopes.size(); i-- > 0;) {
        std::unique_ptr<LocalEntry>* self = context.localScopes[i]->Find(SymThis);
        ClassDef* cls = self && (*self)->type ? (*self)->type->classDef : nullptr;
        if (cls) {
            if (INode* member = FindMember(cls, node.symbol, &context)) {
                if (!node.replacement)
                    node.replacement =
                        Access(Qualified(IsStaticMember(member) ? cls->symbol : int16_t(SymThis)),
                               node.symbol, node.span);
                return true;
            }
            INode* through = FindMember(cls, lent, &context);
            if (through && through->nodeKind == NodeKind::VariableDef && !IsStaticMember(through)) {
                const bpType* t = through->GetType();
                if (t && t->classDef && FindMember(t->classDef, node.symbol, &context)) {
                    node.replacement =
                        Access(Access(Qualified(SymThis), lent, node.span), node.symbol, node.span);
                    return true;
                }
            }
        }
        if (context.scopeIsFrame[i]) break;
    }
    return false;
}

bool FindStaticMember(VarNode& node, CheckContext& context) {
    for (auto it = context.classStack.rbegin(); it != context.classStack.rend(); ++it) {
        INode* member = FindMember(*it, node.symbol, &context);
        if (!member) continue;
        bool isStatic = IsStaticMember(member);
        if (member->nodeKind == NodeKind::OverloadNode) {
            const auto& set = static_cast<OverloadNode*>(member)->functions;
            isStatic = !set.empty() && set.front()->isStatic;
        }
        if (!isStatic) continue;
        if (!node.replacement) node.replacement = Access(Qualified((*it)->symbol), node.symbol, node.span);
        return true;
    }
    return false;
}

// The library's overloaded free functions are static members of one class, GlobalFunctionList.
bool FindFreeFunction(VarNode& node, CheckContext& context) {
    if (!node.isCallee) return false;
    ClassDef** list = LibraryClassMap().Find(InternSymbol("GlobalFunctionList"));
    if (!list || !*list) return false;
    INode* member = FindMember(*list, node.symbol, &context);
    if (!member || (member->nodeKind != NodeKind::OverloadNode && !IsStaticMember(member))) return false;
    if (!node.replacement) node.replacement = Access(Qualified((*list)->symbol), node.symbol, node.span);
    return true;
}

std::string TypeText(const bpType* type) {
    return type ? type->ToString(false) : std::string();
}

bool CheckOperand(INode& node, CheckContext& context) {
    if (node.nodeKind == NodeKind::VarNode) return CheckName(static_cast<VarNode&>(node), context);
    if (node.nodeKind == NodeKind::IndexNode) return CheckIndexNode(static_cast<IndexNode&>(node), context);
    return node.Check(context);
}

INode* FindByName(ClassDef* cls, const char* name, CheckContext& context) {
    return FindMember(cls, InternSymbol(name), &context);
}

// [object (not for a class used as a value), key, ..., return type of the function's type].
bpType CallType(const bpType& functionType, const bpType& object, const bpType& key) {
    bpType call(functionType.kind == TypeKind::MemFuncPtr ? TypeKind::MemFuncPtr : TypeKind::FuncPtr);
    if (object.kind != TypeKind::TypeValue) call.typeArgs.push_back(object);
    call.typeArgs.push_back(key);
    call.typeArgs.push_back(functionType.typeArgs.empty() ? VoidType : functionType.typeArgs.back());
    return call;
}

bool CheckIndexing(IndexNode& node, CheckContext& context, const bpType* objectType) {
    const bpType* keyType = node.member->GetType();
    const bpType object = objectType ? *objectType : bpType();
    const bpType key = keyType ? *keyType : bpType();
    ClassDef* cls = object.classDef;
    if (cls && cls->isArrayClass && (key.kind == TypeKind::Int || key.kind == TypeKind::Range)) {
        node.type = key.kind == TypeKind::Int ? cls->elementType : object;
        if (node.wantsReference) node.type.isRef = 1;
        ResolveType(node.type, context, &node);
        node.resolved = cls;
        return true;
    }
    INode* indexer = cls ? FindByName(cls, node.wantsReference ? "Refindex" : "Index", context) : nullptr;
    if (indexer && indexer->nodeKind == NodeKind::OverloadNode) {
        std::vector<INode*> args;
        if (object.kind != TypeKind::TypeValue) args.push_back(node.object.get());
        args.push_back(node.member.get());
        indexer = ChooseByArguments(static_cast<OverloadNode&>(*indexer), args);
    }
    if (indexer && indexer->GetType()) {
        const bpType& functionType = *indexer->GetType();
        bpType call = CallType(functionType, object, key);
        context.CheckConversion(&functionType, &call, &node, false);
        node.type = functionType.typeArgs.empty() ? VoidType : functionType.typeArgs.back();
        ResolveType(node.type, context, &node);
        node.resolved = indexer;
        return true;
    }
    if (node.wantsReference) {
        if (!node.wantsStore) {
            context.ReportError(&node, "can't ref function/field");
            return false;
        }
        INode* getter = cls ? FindByName(cls, "Index", context) : nullptr;
        INode* setter = cls ? FindByName(cls, "Newindex", context) : nullptr;
        // Without both functions there is no way to store through the index.
        if (!getter || !setter || !getter->GetType() || !setter->GetType()) {
            context.ReportError(&node, CheckContext::FormatDiagnostic("type %s has no %s function",
                                                                      object.ToString(false), "Newindex"));
            return false;
        }
        node.indexGetter = getter;
        const bpType& getterType = *getter->GetType();
        const bpType& setterType = *setter->GetType();
        bpType call = CallType(getterType, object, key);
        if (!context.CheckConversion(&getterType, &call, &node, false)) return false;
        if (!setterType.typeArgs.empty() && setterType.typeArgs[0].isRef && !object.isRef &&
            object.kind != TypeKind::TypeValue) {
            if (!MakeReference(*node.object, context)) return false;
            if (const bpType* made = node.object->GetType()) call.typeArgs[0] = *made;
        }
        call.typeArgs.push_back(VoidType);
        if (!context.CheckConversion(&setterType, &call, &node, false)) return false;
        node.type = getterType.typeArgs.back();
        node.type.isRef = 1;
        ResolveType(node.type, context, &node);
        node.resolved = setter;
        return true;
    }
    context.ReportError(
        &node, CheckContext::FormatDiagnostic("type %s has no %s function", object.ToString(false), "Index"));
    return false;
}

} // namespace

bool MakeReference(INode& object, CheckContext& context) {
    if (object.nodeKind == NodeKind::IndexNode) {
        auto& index = static_cast<IndexNode&>(object);
        index.wantsReference = 1;
        index.wantsStore = 1;
    } else if (object.nodeKind == NodeKind::VarNode) {
        static_cast<VarNode&>(object).wantsReference = 1;
    } else {
        return true;
    }
    return CheckOperand(object, context);
}

bool CheckName(VarNode& node, CheckContext& context) {
    node.isRefVariable = 0;
    context.RegisterNodePosition(node.span.first, &node);
    const int scoped = FindInScopes(node, context);
    if (scoped <= 0) return scoped == 0;
    const int global = FindGlobal(node, context);
    if (global <= 0) return global == 0;
    if (!node.isQualified && (FindImplicitMember(node, context) || FindStaticMember(node, context) ||
                              FindFreeFunction(node, context))) {
        node.replacement->wantsReference = node.wantsReference;
        if (node.isCallee) return true;
        return CheckIndexNode(*node.replacement, context);
    }
    context.ReportError(&node,
                        CheckContext::FormatDiagnostic("Can't resolve %s", GetSymbolName(node.symbol)));
    return false;
}

bool CheckIndexNode(IndexNode& node, CheckContext& context) {
    context.PushExpectedType(nullptr);
    const bool checked = CheckIndexOperands(node, context);
    context.PopExpectedType();
    return checked && ResolveIndexNode(node, context);
}

bool CheckIndexOperands(IndexNode& node, CheckContext& context) {
    return node.object && node.member && CheckOperand(*node.object, context) &&
           CheckOperand(*node.member, context);
}

namespace {

// Resolves a member's type copied into the node; settled when that reported nothing.
void ResolveMemberType(IndexNode& node, CheckContext& context, bool* typeSettled) {
    const uint32_t reports = context.reportCount;
    const bool resolved = ResolveType(node.type, context, &node);
    if (typeSettled) *typeSettled = resolved && context.reportCount == reports && !node.lambda;
}

// A native's signature is made once and stays as it is; where resolving a copy would change
// nothing in any unit (most library signatures), the access reads it in place.
bool TakeNativeSignature(IndexNode& node, FunctionDef& function, bool* typeSettled) {
    if (!function.nativeAddress) return false;
    if (!function.signatureAlike) function.signatureAlike = IsResolvedAlike(function.signature) ? 1 : 2;
    if (function.signatureAlike != 1) return false;
    node.memberType = &function.signature;
    if (typeSettled) *typeSettled = !node.lambda;
    return true;
}

} // namespace

bool ResolveIndexNode(IndexNode& node, CheckContext& context, bool* typeSettled) {
    if (typeSettled) *typeSettled = false;
    node.memberType = nullptr;
    const bpType* objectType = node.object->GetType();
    if (!node.memberByName) return CheckIndexing(node, context, objectType);
    int16_t name = 0;
    if (node.member->nodeKind == NodeKind::StringVarNode)
        name = static_cast<StringVarNode&>(*node.member).symbol;
    else if (node.member->nodeKind == NodeKind::StringNode)
        name = InternSymbol(static_cast<StringNode&>(*node.member).text);

    if (node.object->nodeKind == NodeKind::VarNode && objectType && objectType->enumDef) {
        for (EnumDef::Value& value : objectType->enumDef->values) {
            if (value.name != GetSymbolName(name)) continue;
            node.resolved = value.node.get();
            node.type = *objectType;
            node.type.kind = TypeKind::Enum;
            return true;
        }
    }
    ClassDef* cls = objectType ? objectType->classDef : nullptr;
    if (!cls) {
        context.ReportError(&node, "can't index field");
        return false;
    }
    INode* found = FindMember(cls, name, &context);
    if (cls->isArrayClass &&
        (!std::strcmp(GetSymbolName(name), "Len") || !std::strcmp(GetSymbolName(name), "IntPtr"))) {
        node.type = std::strcmp(GetSymbolName(name), "Len") ? IntPtrType : IntType;
        node.resolved = cls;
        return true;
    }
    if (!found) {
        context.ReportError(&node, CheckContext::FormatDiagnostic("%s has no field %s", TypeText(objectType),
                                                                  GetSymbolName(name)));
        return false;
    }
    const bool throughClass = objectType->kind == TypeKind::TypeValue;
    const bool objectIsName = node.object->nodeKind == NodeKind::VarNode;
    if (found->nodeKind == NodeKind::OverloadNode) {
        auto& set = static_cast<OverloadNode&>(*found);
        FunctionDef* chosen = nullptr;
        const bpType* expected = context.expectedType;
        if (!context.callArgumentStack.empty()) {
            chosen = ChooseByPendingArguments(set, context.callArgumentStack.back());
        } else if (!expected) {
            node.resolved = found;
            context.ReportError(&node, "could not decide overloaded function");
            return false;
        } else if (expected->kind != TypeKind::Func) {
            chosen = ChooseByFunctionType(set, *expected);
        } else if (objectIsName) {
            bpType method(TypeKind::MemFuncPtr);
            method.typeArgs.push_back(*objectType);
            method.typeArgs.insert(method.typeArgs.end(), expected->typeArgs.begin(),
                                   expected->typeArgs.end());
            if (ChooseByFunctionType(set, method)) return MakeMethodClosure(node, method, false, context);
        }
        if (!chosen) {
            node.resolved = found;
            context.ReportError(&node, "no overloaded function matches arguments");
            return false;
        }
        if (node.wantsReference) context.ReportError(&node, "can't ref function");
        if (chosen->templateParams.empty()) {
            if (!TakeNativeSignature(node, *chosen, typeSettled)) {
                node.type = chosen->signature;
                ResolveMemberType(node, context, typeSettled);
            }
            node.resolved = chosen;
            return true;
        }
        found = chosen;
    } else if (found->nodeKind == NodeKind::VariableDef) {
        const bool isStatic = static_cast<VariableDef*>(found)->isStatic;
        if (isStatic && !throughClass)
            context.ReportError(&node, "var is static, cannot be accessed with object");
        if (!isStatic && throughClass) context.ReportError(&node, "var cannot be accessed without an object");
    } else if (found->nodeKind == NodeKind::FieldDef) {
        const bool isStatic = static_cast<FieldDef*>(found)->isStatic;
        if (isStatic && !throughClass)
            context.ReportError(&node, "field is static, cannot be accessed with object");
        if (!isStatic && throughClass)
            context.ReportError(&node, "field cannot be accessed without an object");
    }
    if (found->nodeKind == NodeKind::FunctionDef &&
        !static_cast<FunctionDef*>(found)->templateParams.empty()) {
        found =
            InstantiateTemplateMethod(node, *static_cast<FunctionDef*>(found), *cls, *objectType, context);
        if (!found) return false;
    }
    const bpType* memberType = found->GetType();
    if (!memberType) {
        context.ReportError(&node, "field has no type");
        return false;
    }
    const bpType* expected = context.expectedType;
    if (memberType->kind == TypeKind::MemFuncPtr && expected && expected->kind == TypeKind::Func &&
        objectIsName)
        return MakeMethodClosure(node, *memberType, true, context);
    const bool inPlace = !node.wantsReference && found->nodeKind == NodeKind::FunctionDef &&
                         TakeNativeSignature(node, *static_cast<FunctionDef*>(found), typeSettled);
    if (!inPlace) {
        node.type = *memberType;
        if (node.wantsReference) {
            if (found->nodeKind == NodeKind::VariableDef) {
                node.type.isRef = 1;
            } else if (found->nodeKind == NodeKind::FieldDef && node.wantsStore) {
                if (static_cast<FieldDef*>(found)->isReadOnly) context.ReportError(&node, "field is readonly");
                node.type.isRef = 1;
            } else {
                context.ReportError(&node, "can't ref function/field");
            }
        }
        ResolveMemberType(node, context, typeSettled);
    }
    const bpType& taken = inPlace ? *node.memberType : node.type;
    if (node.isOptional && !taken.typeArgs.empty() && taken.typeArgs.back().kind != TypeKind::Void)
        context.ReportError(&node, "optional chaining does currently only work with void functions");
    node.resolved = found;
    return true;
}

namespace {

void Refuse(CheckContext& context, INode& node, bool quiet, const std::string& text) {
    if (!quiet) context.ReportError(&node, text);
}

// A store through "Newindex": the last fitting overload for the key.
bool CheckIndexStore(IndexNode& node, CheckContext& context, bool quiet) {
    bpType object = node.object->GetType() ? *node.object->GetType() : bpType();
    const bpType key = node.member->GetType() ? *node.member->GetType() : bpType();
    INode* setter = FindMember(object.classDef, InternSymbol("Newindex"), &context);
    if (setter && setter->nodeKind == NodeKind::OverloadNode) {
        const bool throughClass = object.kind == TypeKind::TypeValue;
        INode* chosen = nullptr;
        for (FunctionDef* f : static_cast<OverloadNode*>(setter)->functions) {
            const TypeList& args = f->signature.typeArgs;
            if (args.size() == (throughClass ? 3u : 4u) && args[throughClass ? 0 : 1].Equals(key)) chosen = f;
        }
        setter = chosen;
    }
    if (!setter || !setter->GetType() || setter->GetType()->typeArgs.size() < 2) {
        Refuse(
            context, node, quiet,
            CheckContext::FormatDiagnostic("type %s has no %s function", object.ToString(false), "Newindex"));
        return false;
    }
    const bpType& setterType = *setter->GetType();
    if (setterType.typeArgs[0].isRef && !object.isRef && !quiet) {
        if (!MakeReference(*node.object, context)) return false;
        if (node.object->GetType()) object = *node.object->GetType();
    }
    bpType call(setterType.kind == TypeKind::MemFuncPtr ? TypeKind::MemFuncPtr : TypeKind::FuncPtr);
    call.typeArgs = {object, key, setterType.typeArgs[setterType.typeArgs.size() - 2], VoidType};
    if (!context.CheckConversion(&setterType, &call, &node, quiet)) return false;
    if (!quiet) node.resolved = setter;
    return true;
}

bool CheckIndexReference(IndexNode& node, CheckContext& context, bool quiet) {
    if (node.lambda) return CheckReference(*node.lambda, context, quiet);
    const bpType* objectType = node.object ? node.object->GetType() : nullptr;
    if (objectType && objectType->classDef && objectType->classDef->isArrayClass) return true;
    INode* resolved = node.resolved;
    const NodeKind kind = resolved ? resolved->nodeKind : NodeKind::IndexNode;
    if (kind == NodeKind::FunctionDef && !node.memberByName) return CheckIndexStore(node, context, quiet);
    if (kind == NodeKind::FunctionDef) {
        Refuse(context, node, quiet, "can't change node");
        return false;
    }
    if (kind == NodeKind::VariableDef && node.memberByName) {
        if (!objectType || !IsCompositeValueKind(objectType->kind)) return true;
        INode& object = *node.object;
        if (object.nodeKind == NodeKind::IndexNode) {
            static_cast<IndexNode&>(object).wantsReference = 1;
            static_cast<IndexNode&>(object).wantsStore = 1;
        } else if (object.nodeKind == NodeKind::VarNode) {
            static_cast<VarNode&>(object).wantsReference = 1;
        } else if (object.nodeKind != NodeKind::LocalNode) {
            context.ReportError(&node, "left is no l-value");
            return false;
        }
        return CheckOperand(object, context);
    }
    if (kind == NodeKind::FieldDef && node.memberByName) {
        if (!static_cast<FieldDef*>(resolved)->isReadOnly) return true;
        Refuse(context, node, quiet, "field is readonly");
        return false;
    }
    Refuse(context, node, quiet, "can't assign");
    return false;
}

} // namespace

bool CheckReference(INode& node, CheckContext& context, bool quiet) {
    switch (node.nodeKind) {
    case NodeKind::VarNode: {
        auto& name = static_cast<VarNode&>(node);
        if (name.replacement) return CheckReference(*name.replacement, context, quiet);
        if (name.declaration || (name.type.kind != TypeKind::Void && (name.type.isRef || name.isRefVariable)))
            return true;
        Refuse(context, node, quiet, "value is not changable");
        return false;
    }
    case NodeKind::TernaryNode: {
        auto& ternary = static_cast<TernaryNode&>(node);
        return ternary.whenTrue && ternary.whenFalse && CheckReference(*ternary.whenTrue, context, quiet) &&
               CheckReference(*ternary.whenFalse, context, quiet);
    }
    case NodeKind::IndexNode:
        return CheckIndexReference(static_cast<IndexNode&>(node), context, quiet);
    default:
        Refuse(context, node, quiet, "node is not a reference");
        return false;
    }
}
