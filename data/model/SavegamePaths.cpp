/*
 * Reads the path or paths held in a value slot, chosen by the type code, and returns the first
 * that IsPathBelowFolder rejects; the result points at the string itself, not at a copy, so it
 * lasts no longer than that string.
 */
#include "data/model/SavegamePaths.h"

#include "data/model/DataTypeCode.h"
#include "data/model/ValueOperations.h"
#include "platform/PathFunctions.h"

namespace {

// What a reader of the path sees: the text up to its first zero byte.
const TUtf8String* OutsideGame(const TUtf8String& path) {
    return IsPathBelowFolder(path.CStr()) ? nullptr : &path;
}

} // namespace

const TUtf8String* FindPathOutsideGame(void* slot, int32_t type) {
    // The slot is untyped, so the code passed must be the one its value was made for.
    switch (type) {
    case eDataPath:
        return OutsideGame(ValueAsPath(slot));
    case eDataPathList:
        for (const TUtf8String& path : ValueAsPathList(slot))
            if (OutsideGame(path)) return &path;
        return nullptr;
    case eDataSprite:
        return OutsideGame(ValueAsSprite(slot).GetPathRef());
    case eDataSpriteList:
        for (const TSprite& sprite : ValueAsSpriteList(slot))
            if (OutsideGame(sprite.GetPathRef())) return &sprite.GetPathRef();
        return nullptr;
    default:
        return nullptr;
    }
}
