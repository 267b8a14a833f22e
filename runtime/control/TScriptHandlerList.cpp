// Adding, removing and finding handler names.
#include "runtime/control/TScriptHandlerList.h"

bool TScriptHandlerList::Add(const wxString& name, const std::vector<int32_t>& codes) {
    for (const TScriptHandler& entry : entries)
        if (entry.name == name) return false;
    // Serials are not reused, even after Clear, so a name removed and added again goes to the end
    // with a higher serial.
    entries.push_back({name, codes, nextSerial++});
    return true;
}

bool TScriptHandlerList::Remove(const wxString& name) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->name == name) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

const TScriptHandler* TScriptHandlerList::FindAfter(uint64_t serial) const {
    // With serials 1, 2 and 4 left, asking after 3 gives 4.
    for (const TScriptHandler& entry : entries)
        if (entry.serial > serial) return &entry;
    return nullptr;
}
