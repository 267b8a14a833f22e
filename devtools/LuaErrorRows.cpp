// Frames are named by their source's first character, the way Lua marks them.
#include "devtools/LuaErrorRows.h"

#include "data/game/GameTableIds.h"
#include "data/game/ObjectLuaCode.h"
#include "data/model/TQelObjRef.h"
#include "lua/ObjectPaths.h"
#include "platform/wxFile.h"
#include "platform/wxString.h"

namespace {

// True only if the text resolves and the object is set; callers use object only then.
bool ResolveSource(const std::string& source, TQelObjRef& object) {
    return ResolveObjectReference(Utf8ToWxString(source), object, false) && object.IsSet();
}

} // namespace

std::string FormatLuaStackRow(const LuaStackFrameRecord& frame) {
    const std::string& source = frame.source;
    std::string row = source;
    if (!source.empty()) {
        switch (source[0]) {
        case '#':
        case '@':
            row = source.substr(1);
            break;
        case '=':
            row = "[C]";
            break;
        case '(': {
            TQelObjRef object;
            if (ResolveSource(source, object)) {
                if (object.GetId().table == TableId::ActionParts) object = object.GetParent();
                row = object.GetName().CStr();
            }
            break;
        }
        default:
            break;
        }
    }
    if (!frame.functionName.empty()) row += ":" + frame.functionName;
    // Lua reports line -1 where it has no line information, as for C functions, so such a row ends
    // after the function name.
    if (frame.currentLine >= 0) row += ":" + std::to_string(frame.currentLine);
    return row;
}

int32_t StartingStackRow(const std::vector<std::string>& rows) {
    if (rows.size() < 3) return -1;
    // With exactly three rows the answer is 2 even if that row starts with '[', as there is no row
    // 3 to move on to.
    return rows.size() >= 4 && !rows[2].empty() && rows[2][0] == '[' ? 3 : 2;
}

// The two false results differ: a '=' source empties text, while an unresolved reference leaves it
// untouched.
bool LuaFrameSourceText(const LuaStackFrameRecord& frame, std::string& text) {
    const std::string& source = frame.source;
    if (!source.empty() && source[0] == '=') {
        text.clear();
        return false;
    }
    if (!source.empty() && source[0] == '(') {
        TQelObjRef object;
        if (!ResolveSource(source, object)) return false;
        text = ObjectLuaCode(object);
        return true;
    }
    if (!source.empty() && source[0] == '@') {
        text = ReadFileToString(source.c_str() + 1);
        return true;
    }
    // For a chunk loaded from a string without a special first character, Lua's source is the code
    // itself, so it can be shown as it is.
    text = source;
    return true;
}
