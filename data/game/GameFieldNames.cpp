// GameFieldNames: the name texts in id order and their one-time registration.
#include "data/game/GameFieldNames.h"

#include <atomic>
#include <iterator>

#include "data/game/GameXmlIds.h"
#include "files/XmlNameTable.h"

namespace {

// Entry i is the name of id 100 + i; the registry keeps these pointers, so they are static.
constexpr const char* kGameNames[] = {
#define QEL_GAME_XML_NAME(id, name) #name,
#include "data/game/GameXmlNameList.h"
#undef QEL_GAME_XML_NAME
};

static_assert(std::size(kGameNames) == XmlId::kLastGameName - XmlId::kFirstGameName + 1);

std::atomic<bool> namesRegistered{false};

} // namespace

void RegisterFieldNames() {
    if (namesRegistered.load()) return;
    RegisterBaseXMLNames();
    for (int32_t id = XmlId::kFirstGameName; id <= XmlId::kLastGameName; ++id)
        AddXMLName(kGameNames[id - XmlId::kFirstGameName], id);
    namesRegistered.store(true);
}

const char* GetGameXmlName(int32_t id) {
    if (id < XmlId::kFirstGameName || id > XmlId::kLastGameName) return nullptr;
    return kGameNames[id - XmlId::kFirstGameName];
}
