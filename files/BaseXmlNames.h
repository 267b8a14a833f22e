// Numbers of the base XML names (1 to 58) that every project file, savegame and clipboard text
// shares; RegisterBaseXMLNames enters their texts in this order.
#pragma once

#include <cstdint>

namespace BaseXml {
// clang-format off
enum : int32_t {
    X = 1, Y, Top, Left, Bottom, Right, Path, Position, Cutting, Transparent,                       // 1
    AreaInFront, Name, Id, Order, Link, Links, Version, NewId, TableId, Field,                      // 11
    ParentLink, Rect, Motiv, Point, String, Text, Int, Standing, Sprite, SpritePart,                // 21
    SpriteParts, Pause, SaveGame, Float, SavedObject, LinkAny, Clipboard, ClipboardObjects, Type,   // 31
    Structures, Structure, Attribute, StructureField, Value, ValidLinks, TableCount, ObjFilter,      // 40
    ObjFilterPair, ObjFilterArray, Transparency, TranspColor, VersionedId, ProjectType, Revision,   // 48
    LastModified, ClipboardParentTable, ClipboardParentField, TextElement                           // 55
};
// clang-format on
} // namespace BaseXml
