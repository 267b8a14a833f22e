// TGCharacter: the character's interfaces and the items they show.
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/characters/TCharacterInterface.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/TGCharacter.h"

// Rebuilds the list from the character's links. A link without a live interface is skipped, so the
// list holds no null pointers and the loops over it need no check.
void TGCharacter::UpdateInterfaces() {
    interfaces.clear();
    std::vector<TQelObjRef> links;
    data.GetLinks(XmlId::CharacterInterfaces, 0, links);
    for (const TQelObjRef& link : links)
        if (TCharacterInterface* found = TCharacterInterface::Find(link)) interfaces.push_back(found);
}

// Each interface receives the complete item list, not just what changed.
void TGCharacter::PassItemsToInterfaces() {
    std::vector<TQelObjRef> items;
    data.GetLinks(XmlId::CharacterItems, 0, items);
    for (TCharacterInterface* shown : interfaces)
        shown->SetItems(items);
}

bool TGCharacter::IsCurrentCharacter() const {
    const TQuelvarine* project = data.GetProject();
    return project && project->GetGameObject().GetLink(XmlId::GameCurrentCharacter) == data;
}

// The list is rebuilt for any character, but only the current one goes on to refresh the display
// and settle the active command.
void TGCharacter::OnInterfacesChanged() {
    UpdateInterfaces();
    if (!IsCurrentCharacter()) return;
    TCharacterServices* services = TCharacterServices::Get();
    if (services) services->RefreshInterfaces();
    const TQelObjRef command = data.GetLink(XmlId::CharacterActiveCommand);
    // The active command is owned when its parent is the data object of one of the interfaces.
    bool owned = false;
    for (const TCharacterInterface* shown : interfaces)
        if (command.IsSet() && command.GetParent() == shown->GetDataObject()) owned = true;
    // The command belongs to none of the interfaces, so the first one with an active command of
    // its own supplies it.
    if (!owned) {
        for (const TCharacterInterface* shown : interfaces) {
            const TQelObjRef& panel = shown->GetDataObject();
            const TQelObjRef active = panel.GetLink(XmlId::InterfaceActiveCommand);
            if (active.IsEmpty()) continue;
            // Stored again so that the game and the character take it up.
            panel.StoreEmptyLink(XmlId::InterfaceActiveCommand, false);
            panel.StoreLink(XmlId::InterfaceActiveCommand, active, false, true);
            break;
        }
    }
    // Comes last, so that it works with the command just stored.
    if (services) services->RefreshCommandState();
}
