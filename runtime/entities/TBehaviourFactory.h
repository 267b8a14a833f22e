// The script runtime's side of behaviour components: it finds the named script class and
// calls its constructor with the owner's wrapper, the entity (when not none) and, for every
// further parameter, the member of the component's JSON data named like the parameter,
// objects resolved through the component's links. The script runtime installs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"

class TBehaviourFactory {
public:
    // The new behaviour object, or null when the class or its compiled constructor is missing.
    virtual void* CreateBehaviour(const std::string& className, const TQelObjRef& owner, uint32_t entity,
                                  const std::string& json, const std::vector<TQelObjRef>& links) = 0;

    static void Install(TBehaviourFactory* factory);
    static TBehaviourFactory* Get();

protected:
    ~TBehaviourFactory() = default;
};
