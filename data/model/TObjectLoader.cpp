// Object creation, link registration and the ownership check shared by the project readers.
#include "data/model/TObjectLoader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/model/SavegamePaths.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/XmlNameTable.h"

namespace {

struct OwnedLink {
    TObjectId parent;
    TObjectId child;
};

// Owned links of the load in progress; a second pass adds to those of the first.
std::vector<OwnedLink>& RecordedLinks() {
    static std::vector<OwnedLink> links;
    return links;
}

int64_t LoaderKey(const TObjectId& id) {
    return (static_cast<int64_t>(id.table) << 32) | static_cast<uint32_t>(id.id);
}

// Sorts the pairs of SortByKey when every key fits in 32 bits (tables below 256, ids of 24
// bits): key and index in one number, a stable radix sort on the key bytes (equal
// keys keep the order of their indices), several times faster than sorting pairs.
bool RadixSortByKey(std::vector<std::pair<int64_t, uint32_t>>& pairs) {
    std::vector<uint64_t> packed(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int64_t table = pairs[i].first >> 32;
        const uint32_t id = static_cast<uint32_t>(pairs[i].first);
        if (table < 0 || table > 0xFF || id > 0xFFFFFF) return false;
        packed[i] = (static_cast<uint64_t>((table << 24) | id) << 32) | pairs[i].second;
    }
    std::vector<uint64_t> sorted(packed.size());
    for (int shift = 32; shift < 64; shift += 8) {
        size_t starts[257] = {};
        for (uint64_t value : packed)
            ++starts[((value >> shift) & 0xFF) + 1];
        for (int digit = 0; digit < 256; ++digit)
            starts[digit + 1] += starts[digit];
        for (uint64_t value : packed)
            sorted[starts[(value >> shift) & 0xFF]++] = value;
        packed.swap(sorted);
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const uint64_t key = packed[i] >> 32;
        pairs[i] = {static_cast<int64_t>(((key >> 24) << 32) | (key & 0xFFFFFF)),
                      static_cast<uint32_t>(packed[i])};
    }
    return true;
}

// Sorts (key, link index) pairs; equal keys keep the order of their indices. Loads record
// the links of most owners in the order of their children.
void SortByKey(std::vector<std::pair<int64_t, uint32_t>>& pairs) {
    if (std::is_sorted(pairs.begin(), pairs.end()) || RadixSortByKey(pairs)) return;
    std::sort(pairs.begin(), pairs.end());
}

wxString Describe(const TObjectId& id) {
    return wxString::Format(u"%d (table %d)", id.id, id.table);
}

} // namespace

void TObjectLoader::StartRecording() {
    RecordedLinks().clear();
    RecordedLinks().shrink_to_fit();
}

bool TObjectLoader::CheckOwnership(wxString& error) {
    std::vector<OwnedLink> links;
    links.swap(RecordedLinks());
    // Each child with the index of its link, sorted, so that an owner is found by binary search.
    std::vector<std::pair<int64_t, uint32_t>> byChild(links.size());
    for (uint32_t i = 0; i < byChild.size(); ++i)
        byChild[i] = {LoaderKey(links[i].child), i};
    SortByKey(byChild);
    for (size_t i = 1; i < byChild.size(); ++i) {
        if (byChild[i - 1].first == byChild[i].first) {
            error = u"object " + Describe(links[byChild[i].second].child) + u" is owned more than once";
            return false;
        }
    }
    // The link owning each link's parent, by one merge of the parents in order with the
    // children in order (a child is owned at most once now).
    constexpr uint32_t kRoot = UINT32_MAX;
    std::vector<std::pair<int64_t, uint32_t>> byParent(links.size());
    for (uint32_t i = 0; i < byParent.size(); ++i)
        byParent[i] = {LoaderKey(links[i].parent), i};
    SortByKey(byParent);
    std::vector<uint32_t> owner(links.size(), kRoot);
    size_t child = 0;
    for (const auto& [key, index] : byParent) {
        while (child < byChild.size() && byChild[child].first < key)
            ++child;
        if (child < byChild.size() && byChild[child].first == key) owner[index] = byChild[child].second;
    }
    // Follows each chain of owners; one that comes back to an object of the walk is a cycle.
    std::vector<uint8_t> state(links.size()); // 1 on the current walk, 2 known to end at a root
    std::vector<uint32_t> walk;
    for (uint32_t start = 0; start < links.size(); ++start) {
        walk.clear();
        for (uint32_t at = start; at != kRoot; at = owner[at]) {
            if (state[at] == 2) break;
            if (state[at] == 1) {
                error = u"object " + Describe(links[start].child) + u" owns itself through its children";
                return false;
            }
            state[at] = 1;
            walk.push_back(at);
        }
        for (uint32_t visited : walk)
            state[visited] = 2;
    }
    return true;
}

TQuelvarineObject* TObjectLoader::BeginObject(TTable& table, int32_t id, int32_t order, int32_t lastModified,
                                              TUtf8String name, bool createMissing, wxString& error,
                                              TObjectArena* arena) {
    error.clear();
    if (savegame && !table.IsSavegameOnly()) {
        if (TQuelvarineObject* object = table.FindObjectById(TObjectId(id, table.GetTableId())))
            return object;
        if (!createMissing) return nullptr;
        if (id < 0 || id > TTable::kMaxObjectId) {
            error = wxString::Format(u"invalid object id %d", id);
            return nullptr;
        }
        TQuelvarineObject* object = table.InsertObjectWithId(TObjectId(id, table.GetTableId()), order);
        if (object) object->LoadHeader(id, order, lastModified, std::move(name));
        return object;
    }
    TQuelvarineObject* last = nullptr;
    if (id < 0 || id > TTable::kMaxObjectId) {
        error = wxString::Format(u"invalid object id %d", id);
        return nullptr;
    }
    if (table.GetObjectAt(table.GetObjectCount() - 1, last) && last->GetId().id >= id) {
        error =
            wxString::Format(u"object id %d is duplicate or out of order (after %d)", id, last->GetId().id);
        return nullptr;
    }
    TQuelvarineObject* object = table.AppendObjectWithId(id, arena);
    object->LoadHeader(id, order, lastModified, std::move(name));
    return object;
}

void TObjectLoader::PrepareLinkField(TQuelvarineObject* holder, int32_t type, void* slot) {
    if (!savegame || !slot) return;
    auto forget = [&](const TLink& link) {
        if (!link.IsOwned() && !link.IsAny() && !link.IsEmpty())
            project.RemoveBackReference(holder->GetId(), link.GetTarget(), link.GetField());
    };
    if (type == eDataLink) {
        forget(ValueAsLink(slot));
    } else if (type == eDataLinkList) {
        TLinkList& links = ValueAsLinkList(slot);
        for (const TLink& link : links)
            forget(link);
        links.clear();
    }
}

void TObjectLoader::RegisterLink(TQuelvarineObject* holder, const TLink& link) {
    if (link.IsAny() || link.IsEmpty()) return;
    if (link.IsOwned()) {
        project.AddParentRecord(holder->GetId(), link.GetTarget(), link.GetField());
        RecordedLinks().push_back(OwnedLink{holder->GetId(), link.GetTarget()});
    } else {
        project.AddBackReference(holder->GetId(), link.GetTarget(), link.GetField(), false);
    }
}

void TObjectLoader::RegisterLinkField(TQuelvarineObject* holder, int32_t type, void* slot) {
    if (!slot) return;
    if (type == eDataLink) {
        RegisterLink(holder, ValueAsLink(slot));
    } else if (type == eDataLinkList) {
        for (const TLink& link : ValueAsLinkList(slot))
            RegisterLink(holder, link);
    }
}

void TObjectLoader::EndObject(TTable* table, TQuelvarineObject* object) {
    if (!savegame)
        if (TDataGroup* group = object->GetDataGroup()) group->RunDefaultsHook(object);
    if (table) table->RaiseNextId(object->GetId().id);
}

bool TObjectLoader::MaySet(const FieldDescriptor& field) const {
    return !savegame || field.IsStoredIn(1);
}

wxString TObjectLoader::RefuseSavegameValue(const FieldDescriptor& field, void* slot) const {
    if (!savegame || !slot) return wxString();
    if (const TUtf8String* path = FindPathOutsideGame(slot, field.type))
        return u"The savegame names a file outside the game: " + Utf8ToWxString(path->CStr());
    if (field.type == eDataFloat && !std::isfinite(ValueAsFloat(slot)))
        return u"The savegame holds a number that is not finite in " + GetXMLName(field.id);
    return wxString();
}
