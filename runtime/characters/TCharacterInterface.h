// TCharacterInterface: what a character sees of a runtime interface: its data object and the
// item list it shows. Every runtime interface is registered while it lives, so a character
// finds the ones its CharacterInterfaces name.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"

class TCharacterInterface {
public:
    TCharacterInterface();
    virtual ~TCharacterInterface();
    TCharacterInterface(const TCharacterInterface&) = delete;
    TCharacterInterface& operator=(const TCharacterInterface&) = delete;

    virtual const TQelObjRef& GetDataObject() const = 0;
    virtual void SetItems(const std::vector<TQelObjRef>& items) = 0;

    // The runtime interface of the interface object, or null.
    static TCharacterInterface* Find(const TQelObjRef& interfaceObject);
};
