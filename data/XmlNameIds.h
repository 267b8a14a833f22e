// Ids of the base XML names that the data model writes (the name table knows their texts).
#pragma once

#include <cstdint>

constexpr int32_t kXmlName = 12;
constexpr int32_t kXmlId = 13;
constexpr int32_t kXmlOrder = 14;
constexpr int32_t kXmlLink = 15;
constexpr int32_t kXmlNewId = 18;
constexpr int32_t kXmlTableId = 19;
constexpr int32_t kXmlParentLink = 21;
constexpr int32_t kXmlLinkAny = 36;
constexpr int32_t kXmlVersionedId = 52;
constexpr int32_t kXmlLastModified = 55;
