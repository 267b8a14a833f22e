// TScriptHandlerList: one of the game control's lists of script handler names (main loop,
// mouse, key, engine event, action area). A name is listed once; the mouse list keeps the
// event codes given when the name was first added. Walks survive handlers that add or remove
// names: each entry listed when the walk began and still listed is visited once; names added
// meanwhile wait for the next walk.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

struct TScriptHandler {
    wxString name;
    std::vector<int32_t> codes; // mouse list only
    uint64_t serial = 0;
};

class TScriptHandlerList {
public:
    // False when the name is listed already (its codes stay).
    bool Add(const wxString& name, const std::vector<int32_t>& codes = {});
    // Removes the first entry of the name; false when none.
    bool Remove(const wxString& name);
    void Clear() { entries.clear(); }
    const std::vector<TScriptHandler>& Entries() const { return entries; }

    // Calls visit(entry) for each entry as described above; visit returns false to end the
    // walk (a key handler consumed the key, or the game was reset).
    template <class Visit> void Walk(Visit visit) {
        std::vector<uint64_t> serials;
        serials.reserve(entries.size());
        for (const TScriptHandler& entry : entries) serials.push_back(entry.serial);
        for (uint64_t serial : serials) {
            const TScriptHandler* entry = FindSerial(serial);
            if (!entry) continue;
            const TScriptHandler copy = *entry; // the visit may change the list
            if (!visit(copy)) return;
        }
    }

private:
    const TScriptHandler* FindSerial(uint64_t serial) const;

    std::vector<TScriptHandler> entries;
    uint64_t nextSerial = 1;
};
