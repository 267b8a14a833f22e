// The running game's characters: made, stepped and taken down in one place.
#include "player/game/TPlayerCharacters.h"

#include "data/game/GameXmlIds.h"
#include "runtime/characters/THCharacter.h"

// Owns the runtime characters: Create builds them from the game object's character links, Update
// steps them, and Clear or the destructor destroys them. The plain pointers from GetAll are lent
// and dangle after Clear.
TPlayerCharacters::TPlayerCharacters() = default;

TPlayerCharacters::~TPlayerCharacters() { Clear(); }

void TPlayerCharacters::Create(const TQelObjRef& gameObject) {
    // A repeated call leaves the existing characters and their walks alone; Clear has to come
    // first to build them anew.
    if (!characters.empty()) return;
    std::vector<TQelObjRef> list;
    gameObject.GetLinksSorted(XmlId::GameCharacterLinks, list);
    for (const TQelObjRef& character : list) {
        characters.push_back(std::make_unique<THCharacter>(character, character.GetLink(XmlId::CharacterScene)));
        // Outfit, position, way system and state come from the character's fields.
        characters.back()->UpdateInterfaces();
        characters.back()->Restore();
    }
}

void TPlayerCharacters::Clear() { characters.clear(); }

void TPlayerCharacters::Update(int32_t ms) {
    for (const auto& character : characters) character->Update(ms);
}

void TPlayerCharacters::CompleteWalks() {
    // Characters in any other state are skipped and stay where they are.
    for (const auto& character : characters)
        if (character->GetState() == TGCharacter::kStateWalking) character->ArriveAtDestination();
}

std::vector<TGCharacter*> TPlayerCharacters::GetAll() const {
    std::vector<TGCharacter*> all;
    for (const auto& character : characters) all.push_back(character.get());
    return all;
}
