/*
 * Supplies the shared prefix-replacement dialog with objects and their names, and builds one
 * setName command for each name that changes. Nothing is renamed here; the commands are only
 * returned.
 */
#include "editor/dialogs/DlgRename.h"

#include <unordered_set>

#include "editor/dialogs/PrefixReplacement.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "lua/ObjectPaths.h"

DlgRename::DlgRename() : PrefixReplaceDialog("BatchRename") {}

DlgRename::~DlgRename() = default;

void DlgRename::SetObjects(const std::vector<TQelObjRef>& given) {
    std::vector<TQelObjRef> objects;
    std::vector<std::string> names;
    std::unordered_set<const void*> seen;
    for (const TQelObjRef& object : given) {
        // Skips empty references and repeats of the same object, so an object given twice yields
        // one name and one command.
        if (object.IsEmpty() || !seen.insert(object.Get()).second) continue;
        objects.push_back(object);
        names.push_back(object.GetName().ToStdString());
    }
    SetContent(std::move(objects), std::move(names));
}

std::vector<wxString> DlgRename::ReplacementCommands(const std::string& search, const std::string& replace) const {
    std::vector<wxString> commands;
    for (const TQelObjRef& object : GetObjects()) {
        const std::string name = object.GetName().ToStdString();
        const std::string renamed = ReplacePrefix(name, search, replace);
        // An unchanged name gives no command. The new name is escaped because it stands between
        // quotes in the command text.
        if (renamed != name)
            commands.push_back(u"setName('" + wxString(GetObjectIdText(object)) + u"','" +
                               EscapeCommandArgument(Utf8ToWxString(renamed)) + u"')");
    }
    return commands;
}

wxString DlgRename::UndoLabel() const {
    return Utf8ToWxString(GetLanguageText("BatchRename"));
}
