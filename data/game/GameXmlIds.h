// GameXmlIds: the numbered names of the game schema as constants: XmlId::CharacterName is 271.
// The same ids name table elements, object elements and fields in files and in code.
#pragma once

#include <cstdint>

namespace XmlId {

enum : int32_t {
#define QEL_GAME_XML_NAME(id, name) name = id,
#include "data/game/GameXmlNameList.h"
#undef QEL_GAME_XML_NAME
};

constexpr int32_t kFirstGameName = 100;
constexpr int32_t kLastGameName = 961;

} // namespace XmlId
