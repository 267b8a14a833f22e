// Members of sprite, the engine's sprite value (TSprite) held inline: construction, release,
// Assign, Clone (a copy construction), the Lua-table text form and the file path.
#pragma once

class ClassDef;
class TSprite;

void AddSpriteMembers(ClassDef& sprite);
// The sprite copied into value storage that is all zero or holds a sprite (a native's result).
void StoreSprite(void* storage, const TSprite& sprite);
// The sprite held in value storage (all zero reads as a default sprite).
const TSprite& StoredSprite(const void* storage);
