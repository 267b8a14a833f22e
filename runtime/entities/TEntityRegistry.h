// TEntityRegistry: the one registry of runtime entities. An entity is a number; everything
// known about it lives in per-type component storages. Numbers are reused after destruction
// (most recently freed first); a generation per slot lets holders of a number tell a reused
// number from the entity they meant (TEntityRef). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/wxString.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TComponentStorage.h"

class TQuelvarineObject;

constexpr uint32_t kNoEntity = 0xFFFFFFFF;

// An entity number with the generation of its slot when it was taken.
struct TEntityRef {
    uint32_t entity = kNoEntity;
    uint32_t generation = 0;
};

class TEntityRegistry {
public:
    using Hook = void (*)(TEntityRegistry& registry, uint32_t entity);
    using EventHandler = void (*)(EComponent* receiver, const void* payload);

    TEntityRegistry();
    ~TEntityRegistry();
    TEntityRegistry(const TEntityRegistry&) = delete;
    TEntityRegistry& operator=(const TEntityRegistry&) = delete;

    uint32_t Create();
    // Runs every destroy hook first, then removes every component, then frees the number.
    void Destroy(uint32_t entity);
    // The parent given to the EParent of entities created afterwards; -1 for none.
    void SetCreationParent(int32_t entity);

    TEntityRef MakeRef(uint32_t entity) const;
    // True while the entity of the reference has not been destroyed (its number may since
    // have been handed out again: that is another entity).
    bool IsLive(const TEntityRef& ref) const;

    template <class T> TComponentStorage<T>& Storage() {
        const int32_t type = ComponentTypeNumber<T>();
        TSparseSet* storage = FindStorage(type);
        if (!storage) storage = &AddStorage(type, std::make_unique<TComponentStorage<T>>(), typeid(T));
        return static_cast<TComponentStorage<T>&>(*storage);
    }
    // Appends the component, then runs its construct hook.
    template <class T> T& Emplace(uint32_t entity, T value = {}) {
        Storage<T>().Emplace(entity, std::move(value));
        RunHook(constructHooks, ComponentTypeNumber<T>(), entity);
        return Storage<T>().Get(entity);
    }
    // Overwrites a present value without a hook, else as Emplace.
    template <class T> T& EmplaceOrReplace(uint32_t entity, T value = {}) {
        TComponentStorage<T>& storage = Storage<T>();
        if (!storage.Contains(entity)) return Emplace<T>(entity, std::move(value));
        return storage.Get(entity) = std::move(value);
    }
    // The entity must have the component; callers check Has first.
    template <class T> T& Get(uint32_t entity) { return Storage<T>().Get(entity); }
    template <class T> bool Has(uint32_t entity) { return Storage<T>().Contains(entity); }
    // Runs the destroy hook, then removes the component; nothing when absent.
    template <class T> void Remove(uint32_t entity) {
        TComponentStorage<T>& storage = Storage<T>();
        if (!storage.Contains(entity)) return;
        RunHook(destroyHooks, ComponentTypeNumber<T>(), entity);
        storage.Remove(entity);
    }

    void SetConstructHook(int32_t type, Hook hook);
    void SetDestroyHook(int32_t type, Hook hook);

    // The runtime object of a class behind the entity (EComponents).
    void SetKindObject(uint32_t entity, int32_t kind, void* object);
    void* GetKindObject(uint32_t entity, int32_t kind);

    void RegisterEventHandler(int32_t row, int32_t event, EventHandler handler);
    void SendEvent(uint32_t entity, int32_t event, const void* payload);
    // To every entity with receivers, from the last stored to the first.
    void BroadcastEvent(int32_t event, const void* payload);

    // Sorts EParent by depth, parent and z order and makes the drawing and hit-testing
    // storages follow, so that parents come before children and lower z before higher.
    void SortHierarchy();

    // The debug listings; each is logged at info level and returned.
    wxString DumpHierarchy(int32_t parent);
    wxString DumpAll();

private:
    struct FreeIds;

    TSparseSet* FindStorage(int32_t type) const;
    TSparseSet& AddStorage(int32_t type, std::unique_ptr<TSparseSet> storage, const std::type_info& info);
    void RunHook(const std::vector<Hook>& hooks, int32_t type, uint32_t entity);
    wxString Dump(int32_t parent, bool all);

    std::unique_ptr<FreeIds> freeIds;
    uint32_t nextId = 0;
    std::vector<uint32_t> generations;
    std::vector<std::unique_ptr<TSparseSet>> storages;
    std::vector<std::string> typeNames;
    std::vector<std::unique_ptr<TComponentStorage<EventHandler>>> handlerTables;
    std::vector<Hook> destroyHooks;
    std::vector<Hook> constructHooks;
    int32_t creationParent = -1;
    int32_t creationDepth = 0;
};

TEntityRegistry& GetEntityRegistry();
// The data object behind the entity, null when it has none.
TQuelvarineObject* GetEntityDataObject(uint32_t entity);
