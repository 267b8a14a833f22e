// TScriptHandlerList: one of the game control's lists of script handler names (main loop,
// mouse, key, engine event, action area). A name is listed once; the mouse list keeps the
// event codes given when the name was first added. Walks survive handlers that add or remove
// names: like a walk by index that reads the length anew, names appended meanwhile are
// reached in the same walk, but a removal never makes the walk skip the next entry, and no
// name is visited twice in one walk (not even after being removed and added again).
#pragma once

#include <algorithm>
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
        std::vector<wxString> visited;
        uint64_t last = 0;
        while (const TScriptHandler* entry = FindAfter(last)) {
            last = entry->serial;
            if (std::find(visited.begin(), visited.end(), entry->name) != visited.end()) continue;
            const TScriptHandler copy = *entry; // the visit may change the list
            visited.push_back(copy.name);
            if (!visit(copy)) return;
        }
    }

private:
    // Entries stay in serial order (appended with growing serials), so this is the entry
    // that follows the one of the serial, wherever the list changed meanwhile.
    const TScriptHandler* FindAfter(uint64_t serial) const;

    std::vector<TScriptHandler> entries;
    uint64_t nextSerial = 1;
};
