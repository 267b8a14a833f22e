// TCharacterInterface: the register of runtime interfaces.
#include "runtime/characters/TCharacterInterface.h"

#include <algorithm>

namespace {

// Built on first use, so an interface constructed during static initialisation still finds a ready
// list.
std::vector<TCharacterInterface*>& Registered() {
    static std::vector<TCharacterInterface*> interfaces;
    return interfaces;
}

} // namespace

TCharacterInterface::TCharacterInterface() {
    // Only the address is kept: GetDataObject is still pure virtual here, so Find asks for it at
    // each search.
    Registered().push_back(this);
}

TCharacterInterface::~TCharacterInterface() {
    std::vector<TCharacterInterface*>& list = Registered();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TCharacterInterface* TCharacterInterface::Find(const TQelObjRef& interfaceObject) {
    // An unset reference must not match an interface whose own data object is unset.
    if (!interfaceObject.IsSet()) return nullptr;
    for (TCharacterInterface* registered : Registered())
        if (registered->GetDataObject() == interfaceObject) return registered;
    return nullptr;
}
