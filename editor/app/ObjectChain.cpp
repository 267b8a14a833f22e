/*
 * Walks from an object up through its parents and returns them innermost first, so the starting
 * object is the front element.
 */
#include "editor/app/ObjectChain.h"

#include <algorithm>

#include "data/game/GameTableIds.h"

std::vector<TQelObjRef> ParentChain(const TQelObjRef& object) {
    std::vector<TQelObjRef> chain{object};
    for (TQelObjRef parent = object.GetParent(); parent.IsSet(); parent = parent.GetParent()) {
        // A parent already in the chain would make the walk endless.
        if (std::find(chain.begin(), chain.end(), parent) != chain.end()) break;
        chain.push_back(parent);
    }
    return chain;
}

std::vector<TQelObjRef> NavigationChain(const TQelObjRef& object) {
    std::vector<TQelObjRef> chain = ParentChain(object);
    // An empty handle gets -2, which equals neither of the tables tested below.
    const int32_t table = object.IsSet() ? object.GetId().table : -2;
    // Actions and languages of the game are reached through the game.
    if (chain.size() >= 2 && chain.back().GetId().table == TableId::Game && table != 7 && table != 18)
        chain.pop_back();
    return chain;
}
