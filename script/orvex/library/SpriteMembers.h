// Members of sprite, the engine's sprite value (TSprite) held inline: construction, release,
// Assign, Clone (a copy construction), the Lua-table text form and the file path.
#pragma once

class ClassDef;

void AddSpriteMembers(ClassDef& sprite);
