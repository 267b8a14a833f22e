// TEntityRegistry: entity numbers, destruction, events, kind objects and the debug listings.
#include "runtime/entities/TEntityRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"

// The numbers of destroyed entities: a dense array in the order they were freed and a sparse
// array from number to dense position. Capacity grows to (number + 1) x 1.5.
struct TEntityRegistry::FreeIds {
    // Both arrays grow together. Only the first count entries of dense are valid, and for each of
    // them sparse[dense[i]] == i.
    std::vector<uint32_t> dense;
    std::vector<uint32_t> sparse;
    size_t count = 0;

    bool Contains(uint32_t number) const {
        // The dense entry must point back at the number, so a leftover sparse value cannot pass as
        // a free number.
        return number < sparse.size() && sparse[number] < count && dense[sparse[number]] == number;
    }
    void Add(uint32_t number) {
        if (Contains(number)) return;
        if (number >= sparse.size()) {
            // For number 10 this gives 11 * 3 / 2 = 16 slots; for number 0 it gives 1, so the
            // number always fits.
            const size_t capacity = static_cast<size_t>((number + 1ull) * 3 / 2);
            sparse.resize(capacity, kNoEntity);
            dense.resize(capacity, kNoEntity);
        }
        dense[count] = number;
        sparse[number] = static_cast<uint32_t>(count);
        ++count;
    }
    // The caller must check that count is above 0, as the decrement would wrap.
    uint32_t TakeLast() {
        const uint32_t number = dense[--count];
        sparse[number] = kNoEntity;
        return number;
    }
};

namespace {

// The readable name of a type, as the listings show it.
std::string ReadableTypeName(const std::type_info& info) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, so it is copied into the string and then
    // released with free. On failure the raw type name is used, and free accepts the null.
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : info.name();
    std::free(name);
    return result;
}

} // namespace

// The receivers' storage is made up front; other storages appear when Storage is first called for
// their type.
TEntityRegistry::TEntityRegistry() : freeIds(std::make_unique<FreeIds>()) {
    Storage<EEvents>();
}

// Defined here because unique_ptr needs the complete FreeIds to delete it.
TEntityRegistry::~TEntityRegistry() = default;

// Reuses the number freed last, else takes a new one. Generations has one entry per number ever
// handed out, so it grows only with nextId; a reused number keeps the generation that Destroy
// raised.
uint32_t TEntityRegistry::Create() {
    uint32_t entity;
    if (freeIds->count > 0) {
        entity = freeIds->TakeLast();
    } else {
        entity = nextId++;
        generations.push_back(0);
    }
    EParent parent;
    if (creationParent != -1) parent = {creationParent, creationDepth, -1.0f};
    Storage<EParent>().Emplace(entity, parent);
    RunHook(constructHooks, ComponentTypeNumber<EParent>(), entity);
    return entity;
}

// Unknown and already freed numbers are ignored, so destroying twice does not raise the generation
// twice.
void TEntityRegistry::Destroy(uint32_t entity) {
    if (entity >= nextId || freeIds->Contains(entity)) return;
    // All hooks run before any removal, so a hook still sees the entity's other components.
    for (size_t type = storages.size(); type-- > 0;)
        if (storages[type] && storages[type]->Contains(entity))
            RunHook(destroyHooks, static_cast<int32_t>(type), entity);
    // The storage count is read afresh, so a storage that a hook created above is cleared as well.
    for (size_t type = storages.size(); type-- > 0;)
        if (storages[type]) storages[type]->Remove(entity);
    // Outdates the references held to this entity: {5, 0} no longer matches once slot 5 is at
    // generation 1, even after Create hands out 5 again.
    ++generations[entity];
    freeIds->Add(entity);
}

void TEntityRegistry::SetCreationParent(int32_t entity) {
    creationParent = entity;
    creationDepth = 0;
    if (entity == -1) return;
    TComponentStorage<EParent>& parents = Storage<EParent>();
    const uint32_t number = static_cast<uint32_t>(entity);
    // A parent at depth 2 gives its children depth 3; a parent without EParent counts as depth 0.
    // The depth is taken now, so later changes to the parent's depth do not reach entities created
    // under this setting.
    creationDepth = parents.Contains(number) ? parents.Get(number).depth + 1 : 1;
}

TEntityRef TEntityRegistry::MakeRef(uint32_t entity) const {
    // The empty reference holds kNoEntity, which IsLive rejects by its range check.
    if (entity >= nextId) return {};
    return {entity, generations[entity]};
}

bool TEntityRegistry::IsLive(const TEntityRef& ref) const {
    // The range check comes first because it guards the index into generations.
    return ref.entity < nextId && !freeIds->Contains(ref.entity) && generations[ref.entity] == ref.generation;
}

TSparseSet* TEntityRegistry::FindStorage(int32_t type) const {
    // A negative type becomes a huge index in the cast and so yields null too.
    return static_cast<size_t>(type) < storages.size() ? storages[type].get() : nullptr;
}

TSparseSet& TEntityRegistry::AddStorage(int32_t type, std::unique_ptr<TSparseSet> storage,
                                        const std::type_info& info) {
    // Adding type 7 to three storages leaves slots 3 to 6 null, which is why loops over storages
    // test each slot. The names stay parallel to the storages.
    if (static_cast<size_t>(type) >= storages.size()) {
        storages.resize(type + 1);
        typeNames.resize(type + 1);
    }
    storages[type] = std::move(storage);
    typeNames[type] = ReadableTypeName(info);
    // The storage lives on the heap, so this reference stays valid when the vector grows.
    return *storages[type];
}

void TEntityRegistry::RunHook(const std::vector<Hook>& hooks, int32_t type, uint32_t entity) {
    // The hook tables reach only as far as the highest type set, so a type beyond the end simply
    // has no hook.
    if (static_cast<size_t>(type) < hooks.size() && hooks[type]) hooks[type](*this, entity);
}

// One hook per type: a second call replaces the first, and null clears it. Components already
// present do not get the hook run.
void TEntityRegistry::SetConstructHook(int32_t type, Hook hook) {
    if (static_cast<size_t>(type) >= constructHooks.size()) constructHooks.resize(type + 1);
    constructHooks[type] = hook;
}

void TEntityRegistry::SetDestroyHook(int32_t type, Hook hook) {
    if (static_cast<size_t>(type) >= destroyHooks.size()) destroyHooks.resize(type + 1);
    destroyHooks[type] = hook;
}

void TEntityRegistry::SetKindObject(uint32_t entity, int32_t kind, void* object) {
    TComponentStorage<EComponents>& maps = Storage<EComponents>();
    if (!maps.Contains(entity)) {
        EComponents map;
        map.reserve(31);
        Emplace<EComponents>(entity, std::move(map));
    }
    // Looked up after the Emplace above, which may have moved the stored maps. An object already
    // set for this kind is overwritten, not deleted.
    maps.Get(entity)[kind] = object;
}

void* TEntityRegistry::GetKindObject(uint32_t entity, int32_t kind) {
    TComponentStorage<EComponents>& maps = Storage<EComponents>();
    if (!maps.Contains(entity)) return nullptr;
    const EComponents& map = maps.Get(entity);
    // Uses find, so asking for an unknown kind adds no entry.
    const auto found = map.find(kind);
    return found == map.end() ? nullptr : found->second;
}

// Each row has its own table, a component storage keyed by event number instead of entity.
// Registering the same row and event again replaces the handler, since Emplace needs an absent
// key.
void TEntityRegistry::RegisterEventHandler(int32_t row, int32_t event, EventHandler handler) {
    if (static_cast<size_t>(row) >= handlerTables.size()) handlerTables.resize(row + 1);
    if (!handlerTables[row]) handlerTables[row] = std::make_unique<TComponentStorage<EventHandler>>();
    TComponentStorage<EventHandler>& table = *handlerTables[row];
    const uint32_t key = static_cast<uint32_t>(event);
    if (table.Contains(key))
        table.Get(key) = handler;
    else
        table.Emplace(key, handler);
}

void TEntityRegistry::SendEvent(uint32_t entity, int32_t event, const void* payload) {
    TComponentStorage<EEvents>& receivers = Storage<EEvents>();
    if (!receivers.Contains(entity)) return;
    // A handler may subscribe or destroy: walk a copy.
    const EEvents list = receivers.Get(entity);
    // A receiver added by a handler during this walk gets its first call from the next send.
    for (const EventReceiver& entry : list) {
        // Receivers whose row has no table, or no handler for this event, are passed over
        // silently.
        if (entry.row < 0 || static_cast<size_t>(entry.row) >= handlerTables.size()) continue;
        TComponentStorage<EventHandler>* table = handlerTables[entry.row].get();
        const uint32_t key = static_cast<uint32_t>(event);
        if (table && table->Contains(key)) table->Get(key)(entry.receiver, payload);
    }
}

void TEntityRegistry::BroadcastEvent(int32_t event, const void* payload) {
    // Also a copy, as handlers may change the storage. An entity that lost its receivers meanwhile
    // is dropped by the check in SendEvent.
    const std::vector<uint32_t> entities = Storage<EEvents>().Packed();
    for (size_t i = entities.size(); i-- > 0;)
        SendEvent(entities[i], event, payload);
}

void TEntityRegistry::SortHierarchy() {
    TComponentStorage<EParent>& parents = Storage<EParent>();
    // Depth goes first, so a parent precedes its children. With 4 at depth 0 and its children 7 (z
    // 2) and 9 (z 1), iteration gives 4, 9, 7.
    parents.Sort([&parents](uint32_t a, uint32_t b) {
        const EParent& x = parents.Get(a);
        const EParent& y = parents.Get(b);
        if (x.depth != y.depth) return x.depth < y.depth;
        if (x.parent != y.parent) return x.parent < y.parent;
        return x.zOrder < y.zOrder;
    });
    // Must come after the sort, because Follow copies the order that parents has at this moment.
    Storage<ERenderable>().Follow(parents);
    Storage<EInteractionArea>().Follow(parents);
    Storage<EActive>().Follow(parents);
}

wxString TEntityRegistry::Dump(int32_t parent, bool all) {
    TComponentStorage<EParent>& parents = Storage<EParent>();
    TComponentStorage<TQuelvarineObject*>& objects = Storage<TQuelvarineObject*>();
    wxString text;
    parents.Each([&](uint32_t entity) {
        const EParent& record = parents.Get(entity);
        // A given parent lists itself and its direct children, not deeper descendants; -1 lists
        // every entity that has EParent.
        if (!all && parent != -1 && record.parent != parent && static_cast<int32_t>(entity) != parent) return;
        text += wxString::Format(u"%d,%d,%d,%g", static_cast<int32_t>(entity), record.depth, record.parent,
                                 static_cast<double>(record.zOrder));
        text += u",";
        if (objects.Contains(entity)) {
            if (TQuelvarineObject* object = objects.Get(entity)) text += object->GetName().ToWxString();
            text += u" ";
        }
        for (size_t type = 0; type < storages.size(); ++type) {
            if (!storages[type] || !storages[type]->Contains(entity)) continue;
            const std::string& name = typeNames[type];
            // Readable names over 30 characters are all listed under this one label.
            text += name.size() <= 30 ? Utf8ToWxString(name) : wxString(u"EComponents");
            text += u",";
        }
        text += u"\n";
    });
    // Passed as an argument, so a percent sign in an object name is not read as a format.
    QEL_LOG(LOG_INFO, u"%s", text);
    return text;
}

wxString TEntityRegistry::DumpHierarchy(int32_t parent) {
    return Dump(parent, false);
}

wxString TEntityRegistry::DumpAll() {
    return Dump(-1, true);
}

TEntityRegistry& GetEntityRegistry() {
    // Built on the first call and shared by all callers.
    static TEntityRegistry registry;
    return registry;
}

TQuelvarineObject* GetEntityDataObject(uint32_t entity) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Has must come first, as Get needs a present component.
    return registry.Has<TQuelvarineObject*>(entity) ? registry.Get<TQuelvarineObject*>(entity) : nullptr;
}
