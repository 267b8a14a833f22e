// Method tables, instance sizes and run-time type records.
#include "script/orvex/resolve/ClassLayout.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/DeclarationNodes.h"
#include "script/orvex/compiler/FunctionDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

constexpr int32_t ObjectHeaderSize = 16;

template <class T> T* Allocate(ClassDef& cls, size_t bytes = sizeof(T)) {
    cls.ownedRecords.push_back(std::make_unique<uint8_t[]>(bytes));
    std::memset(cls.ownedRecords.back().get(), 0, bytes);
    return reinterpret_cast<T*>(cls.ownedRecords.back().get());
}

int32_t RoundUp8(int32_t size) { return (size + 7) & ~7; }

int32_t FieldsEnd(const ClassDef& cls) {
    int32_t size = cls.baseClass ? InstanceSize(*cls.baseClass, false) : (cls.isStruct ? 0 : ObjectHeaderSize);
    for (const auto& v : cls.memberVariables)
        if (!v->isStatic && v->type) size += v->type->SizeOf();
    return size;
}

bool SameType(const RuntimeClassRecord* a, const RuntimeClassRecord* b) {
    return a == b || (a && b && std::strcmp(a->name, b->name) == 0);
}

} // namespace

void BuildVirtualTable(const ClassDef& cls, std::vector<FunctionDef*>& table) {
    if (cls.baseClass)
        BuildVirtualTable(*cls.baseClass, table);
    else
        table.assign(1, nullptr);
    table[0] = cls.destructor.get();
    for (const auto& m : cls.methods) {
        if (m->modifier == ModifierVirtual || m->modifier == ModifierAbstract)
            table.push_back(m.get());
        else if (m->modifier == ModifierOverride && m->virtualSlot >= 0 && size_t(m->virtualSlot) < table.size())
            table[m->virtualSlot] = m.get();
    }
    for (const auto& p : cls.fields) {
        if (p->isOverride && p->virtualSlot >= 0) {
            const size_t slot = p->virtualSlot;
            if (p->getter && slot < table.size()) table[slot] = p->getter.get();
            if (p->setter && slot + 1 < table.size()) table[slot + 1] = p->setter.get();
        } else if (p->isVirtual) {
            table.push_back(p->getter.get());
            table.push_back(p->setter.get());
        }
    }
}

int32_t InstanceSize(const ClassDef& cls, bool withInterfaces) {
    int32_t size = FieldsEnd(cls);
    if (withInterfaces) size += 8 * static_cast<int32_t>(cls.interfaces.size());
    return RoundUp8(size);
}

void AssignInterfaceOffsets(ClassDef& cls) {
    cls.interfaceOffsets.clear();
    int32_t offset = InstanceSize(cls, false);
    for (size_t i = 0; i < cls.interfaces.size(); ++i, offset += 8) cls.interfaceOffsets.push_back(offset);
}

std::vector<InheritedInterfacePart> InheritedInterfaceParts(const ClassDef& cls) {
    std::vector<InheritedInterfacePart> parts;
    for (const ClassDef* c = cls.baseClass; c; c = c->baseClass)
        for (size_t i = 0; i < c->interfaces.size() && i < c->interfaceOffsets.size(); ++i)
            if (!std::count(cls.interfaces.begin(), cls.interfaces.end(), c->interfaces[i]))
                parts.push_back(InheritedInterfacePart{c, i, c->interfaceOffsets[i]});
    return parts;
}

void MakeRuntimeClassRecord(ClassDef& cls) {
    const char* name = GetSymbolName(cls.symbol);
    auto* record = Allocate<RuntimeClassRecord>(cls, sizeof(RuntimeClassRecord) + std::strlen(name));
    std::strcpy(record->name, name);
    cls.runtimeClass = record;
    cls.hierarchyRecord = Allocate<HierarchyRecord>(cls);
}

void BuildTypeRecords(ClassDef& cls) {
    if (cls.isStruct || !cls.typeLocators.empty()) return;
    // The inherited interface parts need the bases' offsets.
    if (cls.baseClass) BuildTypeRecords(*cls.baseClass);
    if (!cls.runtimeClass) MakeRuntimeClassRecord(cls);
    if (cls.interfaceOffsets.size() != cls.interfaces.size()) AssignInterfaceOffsets(cls);
    HierarchyRecord* hierarchy = cls.hierarchyRecord;
    hierarchy->attributes = 1;
    std::vector<const ClassDef*> chain;
    for (const ClassDef* c = &cls; c; c = c->baseClass) chain.push_back(c);
    // The interface parts: the class's own, then those that only its base classes list.
    std::vector<std::pair<ClassDef*, int32_t>> parts;
    for (size_t i = 0; i < cls.interfaces.size(); ++i) parts.emplace_back(cls.interfaces[i], cls.interfaceOffsets[i]);
    const std::vector<InheritedInterfacePart> inherited = InheritedInterfaceParts(cls);
    for (const InheritedInterfacePart& part : inherited)
        parts.emplace_back(part.lister->interfaces[part.index], part.offset);
    const size_t count = chain.size() + parts.size();
    hierarchy->baseCount = static_cast<uint32_t>(count);
    auto* bases = Allocate<BaseRecord>(cls, sizeof(BaseRecord) * count);
    auto** cell = Allocate<BaseRecord*>(cls);
    *cell = bases;
    hierarchy->baseArrayCell = cell;
    size_t n = 0;
    for (const ClassDef* c : chain) {
        ClassDef& link = const_cast<ClassDef&>(*c);
        if (!link.runtimeClass) MakeRuntimeClassRecord(link);
        bases[n++] = BaseRecord{link.runtimeClass, 1, 0, -1, 0, 0, nullptr};
    }
    for (auto& [face, offset] : parts) {
        if (!face->runtimeClass) MakeRuntimeClassRecord(*face);
        bases[n++] = BaseRecord{face->runtimeClass, 0, offset, -1, 0, 0, nullptr};
    }
    // The class's own locator, then one per interface part (its own, then the inherited ones), so
    // that a reference to any of its parts casts within this class's hierarchy.
    for (uint32_t k = 0; k <= cls.interfaces.size() + inherited.size(); ++k) {
        auto* locator = Allocate<TypeLocator>(cls);
        const int32_t offset = k == 0                       ? 0
                               : k <= cls.interfaces.size() ? cls.interfaceOffsets[k - 1]
                                                            : inherited[k - 1 - cls.interfaces.size()].offset;
        *locator = TypeLocator{0, offset, 0, cls.runtimeClass, hierarchy, k, &cls};
        cls.typeLocators.push_back(locator);
    }
}

const BaseRecord* FindCastTarget(const void*, const TypeLocator* locator, const RuntimeClassRecord* source,
                                 int32_t sourceOffset, const RuntimeClassRecord* target) {
    if (!locator || !locator->hierarchy) return nullptr;
    const HierarchyRecord& hierarchy = *locator->hierarchy;
    const BaseRecord* bases = *hierarchy.baseArrayCell;
    const BaseRecord* current = nullptr;
    int64_t currentIndex = 0, span = 0;
    const BaseRecord* result = nullptr;
    bool outsideSource = false;
    for (int64_t i = 0; i < int64_t(hierarchy.baseCount); ++i) {
        const BaseRecord& record = bases[i];
        if ((!current || i > currentIndex + span) && SameType(record.type, target)) {
            current = &record;
            currentIndex = i;
            span = record.containedBases;
        }
        if (SameType(record.type, source) && record.memberDisplacement == sourceOffset) {
            if (current && i <= currentIndex + span) {
                if (result && result->memberDisplacement != current->memberDisplacement) return nullptr;
                result = current;
            } else {
                outsideSource = true;
            }
        }
    }
    if (result) return result;
    return outsideSource ? current : nullptr;
}

namespace {

// A header word for the type locator, the slots, and room to spare; the table starts one word in.
void** AllocateTable(ClassDef& cls, size_t slots) {
    cls.runtimeTables.push_back(std::make_unique<void*[]>(slots + 3));
    return cls.runtimeTables.back().get() + 1;
}

} // namespace

void GenerateClass(ClassDef& cls, const std::function<void(FunctionDef&)>& compileFunction) {
    if (!cls.templateParams.empty() || cls.noSource || cls.isGenerated) return;
    cls.isGenerated = 1;
    if (!cls.isStruct && cls.runtimeTables.empty()) {
        if (cls.virtualTable.empty()) BuildVirtualTable(cls, cls.virtualTable);
        void** table = AllocateTable(cls, cls.virtualTable.size());
        for (const auto& interfaceTable : cls.interfaceTables) AllocateTable(cls, interfaceTable.size());
        for (const InheritedInterfacePart& part : InheritedInterfaceParts(cls))
            AllocateTable(cls, part.index < part.lister->interfaceTables.size()
                                   ? part.lister->interfaceTables[part.index].size()
                                   : 0);
        if (cls.typeLocators.empty() && cls.runtimeClass) cls.runtimeClass->table = table;
    }
    auto compile = [&](FunctionDef* f) {
        if (f && !f->nativeAddress && f->templateParams.empty()) compileFunction(*f);
    };
    if (cls.constructors)
        for (FunctionDef* f : cls.constructors->functions) compile(f);
    compile(cls.destructor.get());
    compile(cls.staticConstructor.get());
    compile(cls.staticDestructor.get());
    for (auto& m : cls.methods) compile(m.get());
    for (auto& p : cls.fields) {
        if (p->nativeGetter) continue;
        compile(p->getter.get());
        compile(p->setter.get());
    }
}
