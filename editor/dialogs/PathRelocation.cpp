/*
 * Gathers objects with what they own, lists the paths in their fields, and writes the commands
 * that would give those paths a new start. Both path functions go through the same field visitor
 * and switch on the same types, so what is listed and what is replaced stay in step; a change to
 * one switch belongs in the other too. Nothing here alters the project: the edited sprites and
 * lists are locals, and the change happens when the returned commands are run.
 */
#include "editor/dialogs/PathRelocation.h"

#include <unordered_set>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "editor/dialogs/PrefixReplacement.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "files/TSprite.h"
#include "files/TextValue.h"
#include "lua/ObjectPaths.h"
#include "platform/PathFunctions.h"

namespace {

// Calls visit (field id, type) for each field of the object's table that holds paths.
template <class Visit> void ForEachPathField(const TQelObjRef& object, Visit visit) {
    const TQuelvarine* project = object.GetProject();
    const TDataGroup* group = project ? project->GetDataGroup(object.GetId().table) : nullptr;
    // An object without a project, or whose table has no data group, has no fields to visit and
    // contributes nothing.
    if (!group) return;
    for (const FieldDescriptor& field : group->GetFields()) {
        // Both callers handle eDataTextList in their default branch, so a type added to this test
        // without a case of its own there would be read as a text list.
        const int32_t type = field.GetType();
        if (type == eDataPath || type == eDataSprite || type == eDataSpriteList || type == eDataPathList ||
            type == eDataTextList)
            visit(field.GetId(), type);
    }
}

wxString Native(const std::string& path) {
    wxString text = Utf8ToWxString(path);
    MakeNativePath(text);
    return text;
}

// Writes setValue commands for one field of one object. The value is inserted as it stands, so
// callers must pass a finished expression: a quoted string or the text a sprite or text entry
// produces for itself.
class CommandMaker {
public:
    CommandMaker(const TQelObjRef& object, int32_t fieldId) : reference(GetObjectIdText(object)) {
        FieldNameById(field, fieldId);
    }
    wxString Whole(const wxString& value) const {
        return u"setValue(V" + field + u"," + value + u",'" + reference + u"')";
    }
    // Addresses one entry of a list field. The index counts from 0, as the loops below pass it, so
    // the first entry is written as index=0.
    wxString Element(const wxString& value, size_t index) const {
        return u"setValue(V" + field + u"," + value + u",'" + reference + u"',{flags=1,index=" +
               Utf8ToWxString(std::to_string(index)) + u"})";
    }

private:
    wxString field;
    wxString reference;
};

// Escaping comes before the quotes are added, so the outer quotes remain the delimiters of the
// argument.
wxString Quoted(const wxString& text) {
    return u"'" + EscapeCommandArgument(text) + u"'";
}

} // namespace

// Identity is the address of the object behind the reference, so two references to the same object
// count once. Given A and B, where A owns B and C, the result is A, B, C.
std::vector<TQelObjRef> CollectRelocationObjects(const std::vector<TQelObjRef>& given) {
    std::vector<TQelObjRef> objects;
    std::unordered_set<const void*> seen;
    const auto take = [&](const TQelObjRef& object) {
        if (!object.IsEmpty() && seen.insert(object.Get()).second) objects.push_back(object);
    };
    for (const TQelObjRef& object : given)
        take(object);
    std::vector<TQelObjRef> owned;
    // The result is also the work queue: objects appended here are visited later in the same loop,
    // which reaches every depth without recursion. It runs by index because the appends may
    // reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < objects.size(); ++i) {
        owned.clear();
        objects[i].CollectOwnedObjects(owned);
        for (const TQelObjRef& object : owned)
            take(object);
    }
    return objects;
}

// Empty paths are left out but repeated ones stay, so two fields with the same path give two
// entries.
std::vector<std::string> CollectRelocationPaths(const std::vector<TQelObjRef>& objects) {
    std::vector<std::string> paths;
    const auto add = [&paths](const std::string& path) {
        if (!path.empty()) paths.push_back(path);
    };
    for (const TQelObjRef& object : objects) {
        ForEachPathField(object, [&](int32_t field, int32_t type) {
            switch (type) {
            case eDataPath:
                add(object.GetPath(field).ToUtf8());
                break;
            case eDataSprite:
                add(object.GetSprite(field).GetPath().ToUtf8());
                break;
            case eDataSpriteList: {
                TSpriteList sprites;
                object.GetSpriteList(field, sprites);
                for (const TSprite& sprite : sprites)
                    add(sprite.GetPathRef().ToStdString());
                break;
            }
            case eDataPathList: {
                TStringList list;
                object.GetPathList(field, list);
                for (const TUtf8String& path : list)
                    add(path.ToStdString());
                break;
            }
            default: {
                TTextList texts;
                object.GetTextList(field, texts);
                for (const TextValue& text : texts)
                    add(text.sound.ToStdString());
                break;
            }
            }
        });
    }
    return paths;
}

// Values are compared before and after the replacement, and those that stay equal give no command.
// A search text that matches nothing, or one equal to its replacement, therefore leaves the list
// entries without commands.
std::vector<wxString> RelocationCommands(const std::vector<TQelObjRef>& objects, const std::string& search,
                                         const std::string& replace) {
    std::vector<wxString> commands;
    const auto replaced = [&](const std::string& path) { return ReplacePrefix(path, search, replace); };
    for (const TQelObjRef& object : objects) {
        ForEachPathField(object, [&](int32_t field, int32_t type) {
            const CommandMaker make(object, field);
            switch (type) {
            case eDataPath: {
                const std::string old = object.GetPath(field).ToUtf8();
                if (old.empty()) break;
                // The comparison below uses the native form, so a path that the conversion alone
                // alters counts as changed too.
                const wxString path = Native(replaced(old));
                if (path.ToUtf8() != old) commands.push_back(make.Whole(Quoted(ConvertPathStyle(path, 1))));
                break;
            }
            case eDataSprite: {
                TSprite sprite = object.GetSprite(field);
                const std::string old = sprite.GetPath().ToUtf8();
                if (old.empty()) break;
                const wxString path = Native(replaced(old));
                if (path.ToUtf8() == old) break;
                // The command carries the whole sprite, so the new path is set on the sprite that
                // was read and its other settings are written back with it.
                sprite.SetPath(TUtf8String(path));
                commands.push_back(make.Whole(sprite.ToLuaString()));
                break;
            }
            case eDataSpriteList: {
                TSpriteList sprites;
                object.GetSpriteList(field, sprites);
                // The index is the position in the stored list, and skipped entries still count:
                // if just the third of three sprites matches, the one command has index=2.
                for (size_t i = 0; i < sprites.size(); ++i) {
                    const std::string old = sprites[i].GetPathRef().ToStdString();
                    if (old.empty() || replaced(old) == old) continue;
                    sprites[i].SetPath(TUtf8String(replaced(old).c_str()));
                    commands.push_back(make.Element(sprites[i].ToLuaString(), i));
                }
                break;
            }
            case eDataPathList: {
                TStringList list;
                object.GetPathList(field, list);
                for (size_t i = 0; i < list.size(); ++i) {
                    const std::string old = list[i].ToStdString();
                    if (old.empty() || replaced(old) == old) continue;
                    commands.push_back(make.Element(Quoted(Utf8ToWxString(replaced(old))), i));
                }
                break;
            }
            default: {
                TTextList texts;
                object.GetTextList(field, texts);
                for (size_t i = 0; i < texts.size(); ++i) {
                    const std::string old = texts[i].sound.ToStdString();
                    if (old.empty() || replaced(old) == old) continue;
                    // The sound is changed inside the entry that was read, and the command is made
                    // from that entry instead of from the path alone.
                    texts[i].sound = TUtf8String(replaced(old).c_str());
                    commands.push_back(make.Element(TextValueCommandText(texts[i]), i));
                }
                break;
            }
            }
        });
    }
    return commands;
}
