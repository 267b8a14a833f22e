// Class hierarchy pass and member maps.
#include "script/orvex/resolve/ClassHierarchy.h"

#include <algorithm>

#include "script/orvex/compiler/BuiltinTables.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/LiteralNodes.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/resolve/ClassLayout.h"
#include "script/orvex/resolve/MemberLookup.h"
#include "script/orvex/resolve/Signatures.h"
#include "script/orvex/resolve/TypeResolution.h"

namespace {

// Both are compared with method symbols directly, so they must equal the numbers the symbol table
// gives these names.
constexpr int16_t SymAssign = 32;
constexpr int16_t SymClone = 33;

std::string Format(const char* format, int16_t symbol) {
    return CheckContext::FormatDiagnostic(format, GetSymbolName(symbol));
}

// A null start gives false. The walk ends at the target or at the end of the chain, so it relies
// on ResolveBases cutting each cycle as it closes.
bool ChainReaches(const ClassDef* from, const ClassDef* target) {
    for (const ClassDef* c = from; c; c = c->baseClass)
        if (c == target) return true;
    return false;
}

// Settles the one base class first and the interfaces after it, because the second loop leaves out
// what the base already has.
void ResolveBases(ClassDef& cls, CheckContext& context) {
    for (bpType& base : cls.bases) {
        if (!ResolveType(base, context, &cls) || !base.classDef || base.classDef->isInterface) continue;
        // Both errors are reported and the base is still taken, so with two base classes the later
        // one stays.
        if (cls.baseClass) context.ReportError(&cls, "class already has a baseclass");
        if (base.classDef->isSealed) context.ReportError(&cls, "superclass is sealed");
        cls.baseClass = base.classDef;
    }
    // A cycle through other classes would recurse in every walk of the chain.
    if (ChainReaches(cls.baseClass, &cls)) {
        // Testing for cls is enough, because the link that closes a cycle belongs to the class
        // being resolved. With A : B and B : A, A links to B first; when B then links to A, the
        // chain from A reaches B and B's link is cut.
        cls.baseClass = nullptr;
        context.ReportError(&cls, "class can't be derived from itself");
    }
    // Also reached after a cycle was cut. A source class that isn't a struct gets the general
    // root; a struct or a class without source gets a base only if it is marked for the other
    // root. The root itself is found here too, and the comparison keeps it from becoming its own
    // base.
    if (!cls.baseClass) {
        ClassDef** found = nullptr;
        if (!cls.noSource && !cls.isStruct)
            found = LibraryClassMap().Find(SymObject);
        else if (cls.derivesFromPObject)
            found = LibraryClassMap().Find(SymPObject);
        if (found && *found != &cls) cls.baseClass = *found;
    }
    for (bpType& base : cls.bases) {
        ClassDef* i = base.classDef;
        if (!i || !i->isInterface) continue;
        // An interface in the direct base's list is dropped without an error, while one repeated
        // in this class's own list is reported and still added.
        if (cls.baseClass && std::count(cls.baseClass->interfaces.begin(), cls.baseClass->interfaces.end(), i)) continue;
        if (std::count(cls.interfaces.begin(), cls.interfaces.end(), i))
            context.ReportError(&cls, "class already contains interface " + std::string(GetSymbolName(i->symbol)));
        cls.interfaces.push_back(i);
    }
}

std::unique_ptr<bpParam> ParamCopy(const bpParam& p) { return std::make_unique<bpParam>(p.symbol, p.type, p.span); }

// Passes the base's parameters through and adds the outlets. If the base's first constructor takes
// x and y and the class has an outlet o, the result takes x, y and o, and its initializers are the
// base call with x and y and then o set from o. Without a base constructor it takes no parameters.
void MakeImplicitConstructor(ClassDef& cls, CheckContext& context) {
    ClassDef* base = cls.baseClass;
    auto ctor = std::make_unique<FunctionDef>(&cls, RoleConstructor);
    // Only the base's first constructor is followed. The base has been resolved by now, so one
    // made here for the base is found as well.
    FunctionDef* baseCtor = base && base->constructors && !base->constructors->functions.empty()
                                ? base->constructors->functions.front()
                                : nullptr;
    if (baseCtor) {
        FunctionDef::Initializer callBase{base->symbol, {}};
        for (auto& p : baseCtor->params) {
            // The base's this is not an argument that a caller passes, so it is neither a
            // parameter of the new constructor nor part of the base call.
            if (p->symbol == SymThis) continue;
            ctor->params.push_back(ParamCopy(*p));
            callBase.args.push_back(std::make_unique<VarNode>(p->symbol));
        }
        ctor->initializers.push_back(std::move(callBase));
        for (auto& v : cls.memberVariables) {
            if (!v->isOutlet || !v->type) continue;
            ctor->params.push_back(std::make_unique<bpParam>(v->symbol, *v->type));
            FunctionDef::Initializer assign{v->symbol, {}};
            assign.args.push_back(std::make_unique<VarNode>(v->symbol));
            ctor->initializers.push_back(std::move(assign));
        }
    }
    FunctionDef* made = ctor.release();
    cls.constructors->AddFunction(made);
    ResolveSignature(*made, context);
    // Only a struct without a base and with members goes on, to get a second constructor: one with
    // members x and y has an empty constructor and one taking x and y.
    if (baseCtor || !cls.isStruct || base || cls.memberVariables.empty()) return;
    auto byMembers = std::make_unique<FunctionDef>(&cls, RoleConstructor);
    for (auto& v : cls.memberVariables) {
        if (v->type) byMembers->params.push_back(std::make_unique<bpParam>(v->symbol, *v->type));
        FunctionDef::Initializer assign{v->symbol, {}};
        assign.args.push_back(std::make_unique<VarNode>(v->symbol));
        byMembers->initializers.push_back(std::move(assign));
    }
    made = byMembers.release();
    cls.constructors->AddFunction(made);
    ResolveSignature(*made, context);
}

// Builds new nodes on each call, because each expression in the tree owns its operands and can't
// share them.
std::unique_ptr<INode> MemberOf(int16_t object, int16_t member) {
    return std::make_unique<IndexNode>(std::make_unique<VarNode>(object), std::make_unique<StringVarNode>(member));
}

// Assign(ref S a, S b) copying member by member, and Clone with the same parameters, whose body
// code generation makes.
void MakeStructSupport(ClassDef& cls, CheckContext& context) {
    // An Assign written in the source stops both methods, so such a struct gets no generated Clone
    // either.
    for (auto& m : cls.methods)
        if (m->symbol == SymAssign) return;
    const int16_t a = InternSymbol("a"), b = InternSymbol("b");
    bpType self(TypeKind::Class, false, cls.symbol);
    for (int16_t name : {SymAssign, SymClone}) {
        auto f = std::make_unique<FunctionDef>(name, VoidType);
        f->modifier = ModifierNone;
        f->returnType = VoidType;
        f->ownerClass = &cls;
        // The target is a reference, so writes to its members reach the caller's struct; the
        // source has the plain struct type.
        f->params.push_back(std::make_unique<bpParam>(a, RefCopy(self)));
        f->params.push_back(std::make_unique<bpParam>(b, self));
        if (name == SymClone) {
            f->role = RoleStructClone;
        } else {
            auto body = std::make_unique<BlockNode>();
            // For members x and y the body is a.x = b.x, then a.y = b.y, in the order of
            // declaration.
            for (auto& v : cls.memberVariables)
                body->statements.push_back(std::make_unique<AssignNode>(MemberOf(a, v->symbol), MemberOf(b, v->symbol)));
            f->body = std::move(body);
        }
        cls.methods.push_back(std::move(f));
        // The class's own methods had their signatures resolved before this runs, so the two added
        // ones must be resolved here, before DeclareMembers compares signatures.
        ResolveSignature(*cls.methods.back(), context);
    }
}

// An override takes the slot of the method it replaces, while a new virtual or abstract method
// takes the next free one. Counting goes on from the base: with a base count of 4, the first new
// method gets slot 4 and the count becomes 5.
void AssignMethodSlots(ClassDef& cls, CheckContext& context) {
    for (auto& m : cls.methods) {
        m->ownerClass = &cls;
        if (cls.baseClass && m->modifier == ModifierOverride) {
            INode* found = FindMember(cls.baseClass, m->symbol, &context);
            // For an overloaded name, only the overload with the same signature can pass on its
            // slot.
            if (found && found->nodeKind == NodeKind::OverloadNode)
                found = FindSameSignature(*static_cast<OverloadNode*>(found), m->signature);
            if (found && found->nodeKind == NodeKind::FunctionDef) {
                auto* base = static_cast<FunctionDef*>(found);
                // A base method without a modifier has no slot to pass on, so the override's own
                // slot is left as it is.
                if (base->modifier != ModifierNone) {
                    // The comparison uses a copy whose kind and first type, this, are the base
                    // method's. F(Derived, int) and F(Base, int) differ there by design, so what
                    // CheckConversion can object to is a difference in the other parameters or the
                    // result.
                    bpType actual = m->signature;
                    actual.kind = base->signature.kind;
                    if (!actual.typeArgs.empty() && !base->signature.typeArgs.empty())
                        actual.typeArgs[0] = base->signature.typeArgs[0];
                    context.CheckConversion(&base->signature, &actual, m.get(), false);
                    m->virtualSlot = base->virtualSlot;
                }
            }
        }
        // A native method keeps the slot of its entry in the native table.
        const bool nativeSlot = cls.nativeMemberTable && m->virtualSlot >= 0;
        if ((m->modifier == ModifierVirtual || m->modifier == ModifierAbstract) && !nativeSlot)
            m->virtualSlot = cls.slotCount++;
    }
    for (auto& p : cls.fields) {
        if (cls.baseClass && p->isOverride) {
            INode* found = FindMember(cls.baseClass, p->symbol, &context);
            if (found && found->nodeKind == NodeKind::FieldDef && static_cast<FieldDef*>(found)->isVirtual)
                p->virtualSlot = static_cast<FieldDef*>(found)->virtualSlot;
        }
        // A virtual property takes two slots in a row and records the first: at a count of 5 it
        // gets 5 and 6, and the next member starts at 7.
        if (p->isVirtual) {
            p->virtualSlot = cls.slotCount;
            cls.slotCount += 2;
        }
    }
}

// Native classes bring their own descriptor, structs and classes that already have a record are
// left as they are, and other classes get a new one. Only classes without source and without
// interfaces then have their table built here.
void MakeRuntimeRecords(ClassDef& cls) {
    if (!cls.typeLocators.empty()) {
        // A native class: its descriptor is the native one, named by its locator.
        cls.runtimeClass = const_cast<RuntimeClassRecord*>(cls.typeLocators.front()->type);
        cls.ownedRecords.push_back(std::make_unique<uint8_t[]>(sizeof(HierarchyRecord)));
        cls.hierarchyRecord = reinterpret_cast<HierarchyRecord*>(cls.ownedRecords.back().get());
        *cls.hierarchyRecord = HierarchyRecord{};
    } else if (cls.runtimeClass || cls.isStruct) {
        // Leaves before the table as well, so an existing record keeps the table it has.
        return;
    } else {
        MakeRuntimeClassRecord(cls);
    }
    if (!cls.noSource || !cls.interfaces.empty()) return;
    // The one entry is the class's own destructor, else the direct base's, else null.
    cls.virtualTable.assign(1, cls.destructor ? cls.destructor.get()
                                              : (cls.baseClass ? cls.baseClass->destructor.get() : nullptr));
    // Three zeroed cells: the type locator, the destructor's address and one that stays null. The
    // table pointer is the address of the second cell, which puts the locator at index -1, where
    // TakeNativeLayout reads it in native tables.
    auto block = std::make_unique<void*[]>(cls.virtualTable.size() + 2);
    FunctionDef* destructor = cls.virtualTable[0];
    block[1] = reinterpret_cast<void*>(destructor ? destructor->nativeAddress : 0);
    void** table = block.get() + 1;
    // Moving the owner doesn't move the cells, so the table pointer taken above stays valid.
    cls.runtimeTables.push_back(std::move(block));
    if (cls.typeLocators.empty()) cls.runtimeClass->table = table;
    // Must come before the next line, which reads the first locator: a class that had none gets it
    // from this call.
    BuildTypeRecords(cls);
    table[-1] = cls.typeLocators.front();
}

// Reads addresses from the native table by position, so the class's methods must be declared in
// the table's order. Three methods get slots 1, 2 and 3 and leave the count at 4. Slot 0 is
// skipped, as the destructor has it. The record is freed on return.
void TakeNativeLayout(ClassDef& cls) {
    std::unique_ptr<NativeMemberRecord> record(cls.nativeMemberTable());
    if (!record || !record->table) return;
    // A locator in this list is also what makes MakeRuntimeRecords use the native descriptor
    // instead of making a new one.
    cls.typeLocators.push_back(static_cast<TypeLocator*>(record->table[-1]));
    int32_t slot = 1;
    for (auto& m : cls.methods) {
        m->nativeAddress = reinterpret_cast<uint64_t>(record->table[slot]);
        m->virtualSlot = slot++;
    }
    cls.slotCount = slot;
}

// A generic class is never declared, but its instances make their functions from its methods
// on first lookup: those are found by name, overloaded names as a set.
void IndexTemplateMethods(ClassDef& cls) {
    // The first method of a name is entered directly, the second turns the entry into a set of
    // both and later ones join that set. Signatures are not resolved at this point, so duplicates
    // aren't looked for.
    for (auto& m : cls.methods) {
        INode*& entry = cls.members.GetOrInsert(m->symbol);
        if (entry && entry->nodeKind == NodeKind::FunctionDef) {
            cls.ownedOverloads.push_back(std::make_unique<OverloadNode>(static_cast<FunctionDef*>(entry)));
            entry = cls.ownedOverloads.back().get();
        }
        if (entry)
            static_cast<OverloadNode*>(entry)->AddFunction(m.get());
        else
            entry = m.get();
    }
}

} // namespace

// Resolves the base before the class, because slots, constructors and members all build on the
// base's finished ones. Then come the signatures, the generated functions, the member map, the
// slots and last the runtime records.
void ResolveClassHierarchy(ClassDef& cls, CheckContext& context) {
    if (cls.hierarchyResolved) return;
    // Set before the work starts, so that a call coming back to this class while it is being
    // resolved returns at once.
    cls.hierarchyResolved = 1;
    // Returns before the class is pushed on the stack, so the pop at the end still matches. A
    // generic class gets no base, slots or runtime record here.
    if (!cls.templateParams.empty()) {
        IndexTemplateMethods(cls);
        return;
    }
    context.classStack.push_back(&cls);
    ResolveBases(cls, context);
    if (cls.baseClass) ResolveClassHierarchy(*cls.baseClass, context);
    // A class without a base starts at 1 because slot 0 is the destructor's.
    cls.slotCount = cls.baseClass ? cls.baseClass->slotCount : 1;

    for (auto& p : cls.fields) {
        p->ownerClass = &cls;
        DeclareProperty(*p, context);
    }
    bool anyStatic = false;
    for (auto& v : cls.memberVariables) {
        v->ownerClass = &cls;
        if (v->isStatic && cls.isStruct) context.ReportError(&cls, "struct cannot have static vars");
        if (v->type) ResolveType(*v->type, context, v.get());
        anyStatic = anyStatic || v->isStatic;
    }
    if (cls.constructors)
        for (FunctionDef* c : cls.constructors->functions) c->ownerClass = &cls;

    if (!cls.noSource) {
        // The empty set made here is what later asks for an implicit constructor. Classes without
        // source don't get one.
        if (!cls.constructors) cls.constructors = std::make_unique<OverloadNode>();
        if (cls.symbol && !cls.destructor) cls.destructor = std::make_unique<FunctionDef>(&cls, RoleDestructor);
    }
    // One static variable is enough for both functions to be made; one that was written in the
    // source is kept.
    if (anyStatic) {
        if (!cls.staticConstructor) cls.staticConstructor = std::make_unique<FunctionDef>(&cls, RoleStaticConstructor);
        if (!cls.staticDestructor) cls.staticDestructor = std::make_unique<FunctionDef>(&cls, RoleStaticDestructor);
    }
    if (cls.staticConstructor) {
        cls.staticConstructor->ownerClass = &cls;
        ResolveSignature(*cls.staticConstructor, context);
    }
    if (cls.staticDestructor) ResolveSignature(*cls.staticDestructor, context);

    // Methods come first and then properties, with one slot each. With a destructor slot, two
    // methods and a property, the methods get 1 and 2 and the property 3.
    int32_t slot = cls.hasDestructorSlot ? 1 : 0;
    for (auto& m : cls.interfaceMethods) {
        m->slot = slot++;
        ResolveInterfaceSignature(*m, context);
    }
    for (auto& p : cls.interfaceProperties) {
        p->slot = slot++;
        ResolveInterfacePropertyType(*p, context);
    }

    for (auto& m : cls.methods) {
        if (!m->ownerClass) m->ownerClass = &cls;
        ResolveSignature(*m, context);
    }
    if (cls.constructors)
        for (FunctionDef* c : cls.constructors->functions) ResolveSignature(*c, context);
    if (cls.destructor) {
        cls.destructor->ownerClass = &cls;
        ResolveSignature(*cls.destructor, context);
    }
    // Comes after the member types are resolved, since the generated parameters copy them. One
    // constructor in the source is enough to prevent this.
    if (!cls.noSource && cls.symbol && cls.constructors && cls.constructors->functions.empty())
        MakeImplicitConstructor(cls, context);
    // Built-in structs copy through their natives (or word by word) and have no bodies to make.
    if (cls.isStruct && !cls.noSource) MakeStructSupport(cls, context);
    // Must come before AssignMethodSlots, which keeps a native method's slot only once it is set
    // and continues from the count set here.
    if (cls.nativeMemberTable) TakeNativeLayout(cls);

    DeclareMembers(cls, context, cls.members);
    AssignMethodSlots(cls, context);
    MakeRuntimeRecords(cls);
    context.classStack.pop_back();
}

// The short way for a class that needs no bases, slots or runtime records resolved. A second run
// over the same map would report its methods as already existing.
void DeclareNativeMembers(ClassDef& cls, CheckContext& context) {
    if (cls.nativeMemberTable) TakeNativeLayout(cls);
    DeclareMembers(cls, context, cls.members);
}

void DeclareMembers(ClassDef& cls, CheckContext& context, SymbolMap<INode*>& map) {
    // The base's members go into the same map first, so that this class's own can replace or join
    // them. Each map repeats the walk from the top of the chain.
    if (cls.baseClass && !ChainReaches(cls.baseClass, &cls)) DeclareMembers(*cls.baseClass, context, map);
    for (auto& m : cls.methods) {
        INode*& entry = map.GetOrInsert(m->symbol);
        if (!entry) {
            entry = m.get();
        } else if (entry->nodeKind == NodeKind::OverloadNode) {
            // A method joining an existing set is not compared with the others here.
            static_cast<OverloadNode*>(entry)->AddFunction(m.get());
        } else if (entry->nodeKind == NodeKind::FunctionDef) {
            auto* g = static_cast<FunctionDef*>(entry);
            // On either of these two errors the earlier method stays in the map.
            if (g->signature.Equals(m->signature)) {
                context.ReportError(m.get(), Format("%s already exists with these parameters", m->symbol));
            } else if (g->signature.SameParameters(m->signature)) {
                context.ReportError(m.get(), Format("%s cannot be only different by return type", m->symbol));
            } else if ((g->modifier == ModifierAbstract && m->modifier == ModifierOverride) ||
                       g->signature.SameSignatureIgnoringThis(m->signature)) {
                // The new method hides the inherited one. Derived.F(int) and Base.F(int) differ
                // only in the type of this, so a lookup in Derived finds just its own.
                entry = m.get();
            } else {
                // The set is made for this map alone, even when both methods come from a base.
                // What a derived class adds to it therefore never shows in the base's own map.
                cls.ownedOverloads.push_back(std::make_unique<OverloadNode>());
                OverloadNode* set = cls.ownedOverloads.back().get();
                set->AddFunction(g);
                set->AddFunction(m.get());
                entry = set;
            }
        } else {
            context.ReportError(m.get(), Format("Name %s is already taken", m->symbol));
        }
    }
    // These only fill gaps: a method of that name, inherited or not, keeps its place.
    for (FunctionDef* f : cls.newNameFunctions)
        if (!map.Find(f->symbol)) map.Set(f->symbol, f);
    for (auto& v : cls.memberVariables) {
        if (map.Find(v->symbol)) context.ReportError(v.get(), Format("Name %s is already taken", v->symbol));
        // Replaces the entry even after the error, so later lookups find the variable.
        map.Set(v->symbol, v.get());
    }
    for (auto& p : cls.fields) {
        if (INode** existing = map.Find(p->symbol)) {
            if ((*existing)->nodeKind != NodeKind::FieldDef) {
                context.ReportError(p.get(), Format("Name %s is already taken", p->symbol));
            } else {
                auto* old = static_cast<FieldDef*>(*existing);
                // The tests go from type to virtual to override and stop at the first that fails,
                // so a property gets one message at most.
                if (!old->type.Equals(p->type))
                    context.ReportError(p.get(), Format("Can't override field %s, different types", p->symbol));
                else if (!old->isVirtual)
                    context.ReportError(p.get(), Format("Can't override field %s, is not virtual", p->symbol));
                else if (!p->isOverride)
                    context.ReportError(p.get(), Format("Field %s must have override specifier", p->symbol));
            }
        }
        // Done after an error too, so the name leads to this class's property and not the
        // inherited one.
        map.Set(p->symbol, p.get());
    }
    // Interface members are entered without a check, so one with a name already in the map takes
    // its place.
    for (auto& m : cls.interfaceMethods) map.Set(m->symbol, m.get());
    for (auto& p : cls.interfaceProperties) map.Set(p->symbol, p.get());
}
