#include "data/model/SavegamePaths.h"

#include <algorithm>

#include "data/model/DataTypeCode.h"
#include "data/model/ValueOperations.h"

namespace {

// What a reader of the path sees: the text up to its first zero byte.
const TUtf8String* OutsideGame(const TUtf8String& path) {
    return IsPathInsideGame(path.CStr()) ? nullptr : &path;
}

} // namespace

bool IsPathInsideGame(std::string_view path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
    if (path.size() > 1 && path[1] == ':') return false;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

const TUtf8String* FindPathOutsideGame(void* slot, int32_t type) {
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
