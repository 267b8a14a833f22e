// TPlayerCharacters: the runtime characters of the running game, one for each character of the
// game, made once the game starts and kept until it ends; they stand on the scene their
// CharacterScene names and move between scenes there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"

class TGCharacter;
class THCharacter;

class TPlayerCharacters {
public:
    TPlayerCharacters();
    ~TPlayerCharacters();
    TPlayerCharacters(const TPlayerCharacters&) = delete;
    TPlayerCharacters& operator=(const TPlayerCharacters&) = delete;

    // The game's characters in link order; nothing when they exist already.
    void Create(const TQelObjRef& gameObject);
    void Clear();
    void Update(int32_t ms);
    // Every walking character stands at its destination.
    void CompleteWalks();
    std::vector<TGCharacter*> GetAll() const;

private:
    std::vector<std::unique_ptr<THCharacter>> characters;
};
