/*
 * Builds the texts that name an object and puts them on the clipboard. The Lua path comes from the
 * navigation chain, turned round so that it runs from the top object down to the one asked for,
 * with each name written as a plain or a quoted part.
 */
#include "editor/app/ObjectClipboard.h"

#include <algorithm>
#include <cctype>

#include "data/game/GameTableIds.h"
#include "data/model/TQuelvarine.h"
#include "editor/app/ObjectChain.h"
#include "files/XmlNameTable.h"
#include "lua/ObjectPaths.h"
#include "platform/TClipboard.h"

namespace {

bool IsLuaIdentifier(const std::string& name) {
    // The casts matter: the character functions are undefined for negative values, which a plain
    // char of a UTF-8 name can have.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string LuaNamePart(const std::string& name) {
    if (IsLuaIdentifier(name)) return "." + name;
    std::string quoted = "[\"";
    for (const char c : name) {
        // A name a"b becomes ["a\"b"].
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"]";
}

} // namespace

std::string LuaPathText(const TQelObjRef& object) {
    if (!object.IsSet()) return std::string();
    std::vector<TQelObjRef> chain = NavigationChain(object);
    std::reverse(chain.begin(), chain.end());
    const TQuelvarine* project = object.GetProject();
    std::string text;
    for (size_t i = 0; i < chain.size(); ++i) {
        const TQelObjRef& element = chain[i];
        const int32_t table = element.GetId().table;
        // The top object has no holding field to name, so its table's plural name stands there.
        // The game is written as "game" alone, without its own name.
        if (i == 0) {
            if (table == TableId::Game) {
                text = "game";
                continue;
            }
            text = project ? project->GetTablePluralName(table, false).ToStdString() : std::string();
        } else {
            const int32_t parentTable = chain[i - 1].GetId().table;
            // Without a project the table names are empty and nothing is cut from the field name.
            const size_t skip =
                project ? project->GetTableSingularName(parentTable, false).ToStdString().size() : 0;
            const char* field = GetXMLNameChars(element.GetParentField());
            const std::string fieldName = field ? field : "";
            // A field "SceneObjects" below a table with the singular name "Scene" loses 5
            // characters and gives ".Objects". A field name no longer than the singular name is
            // kept whole.
            text += "." + (fieldName.size() > skip ? fieldName.substr(skip) : fieldName);
        }
        text += LuaNamePart(element.GetName().ToStdString());
    }
    return text;
}

void CopyLuaPath(const TQelObjRef& object) {
    TClipboard::Get().SetText(Utf8ToWxString(LuaPathText(object)));
}

void CopyObjectId(const TQelObjRef& object) {
    TClipboard::Get().SetText(GetObjectIdText(object));
}
