// TGCharacter: the character's interfaces and the items they show.
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/characters/TCharacterInterface.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/TGCharacter.h"

using namespace XmlId;

void TGCharacter::UpdateInterfaces() {
    interfaces.clear();
    std::vector<TQelObjRef> links;
    data.GetLinks(CharacterInterfaces, 0, links);
    for (const TQelObjRef& link : links)
        if (TCharacterInterface* found = TCharacterInterface::Find(link)) interfaces.push_back(found);
}

void TGCharacter::PassItemsToInterfaces() {
    std::vector<TQelObjRef> items;
    data.GetLinks(CharacterItems, 0, items);
    for (TCharacterInterface* shown : interfaces)
        shown->SetItems(items);
}

bool TGCharacter::IsCurrentCharacter() const {
    const TQuelvarine* project = data.GetProject();
    return project && project->GetGameObject().GetLink(GameCurrentCharacter) == data;
}

void TGCharacter::OnInterfacesChanged() {
    UpdateInterfaces();
    if (!IsCurrentCharacter()) return;
    TCharacterServices* services = TCharacterServices::Get();
    if (services) services->RefreshInterfaces();
    const TQelObjRef command = data.GetLink(CharacterActiveCommand);
    bool owned = false;
    for (const TCharacterInterface* shown : interfaces)
        if (command.IsSet() && command.GetParent() == shown->GetDataObject()) owned = true;
    if (!owned) {
        for (const TCharacterInterface* shown : interfaces) {
            const TQelObjRef& panel = shown->GetDataObject();
            const TQelObjRef active = panel.GetLink(InterfaceActiveCommand);
            if (active.IsEmpty()) continue;
            // Stored again so that the game and the character take it up.
            panel.StoreEmptyLink(InterfaceActiveCommand, false);
            panel.StoreLink(InterfaceActiveCommand, active, false, true);
            break;
        }
    }
    if (services) services->RefreshCommandState();
}
