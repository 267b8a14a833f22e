#include "editor/build/TextImportEdits.h"

#include <utility>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/LinkNotifiers.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

struct ListChange {
    int32_t textId;
    TTextList before;
    TTextList after;
    int32_t revisionBefore = 0; // the text's last change before the import
};

// The import in the undo history: undo puts every list back as it was, redo writes the
// imported lists again. An import is an edit: each text it changes counts as changed in this
// revision, as a typed edit does, so that a team file's imported translations merge.
class CmdImportTexts : public TCommand {
public:
    CmdImportTexts(TQuelvarine& project, std::vector<ListChange> changes)
        : project(project), changes(std::move(changes)) {
        SetCommandText(u"importTexts()");
        SetDescription(u"importTexts");
    }
    bool IsUndoable() const override { return true; }
    bool Run() override { return Execute(); }
    bool Execute() override { return Write(false); }
    bool Undo() override { return Write(true); }

private:
    bool Write(bool undo) {
        for (ListChange& change : changes) {
            TQelObjRef text;
            if (!project.GetObject(TObjectId(change.textId, TableId::Texts), text)) continue;
            text.SetTextList(XmlId::TextTextLanguages, undo ? change.before : change.after,
                             TQuelvarineObject::kNotifyIfDifferent);
            if (undo) {
                text.SetLastModified(change.revisionBefore);
            } else {
                change.revisionBefore = text.GetLastModified();
                text.TouchLastModified();
            }
            // The lists and pages that show the text read it again, as after a typed edit.
            QelObjectChanged(text, XmlId::TextTextLanguages, this);
        }
        return true;
    }

    TQuelvarine& project;
    std::vector<ListChange> changes;
};

} // namespace

TTextList* TextImportEdits::GetList(int32_t textId) {
    if (auto known = edits.find(textId); known != edits.end()) return &known->second;
    TQelObjRef text;
    if (!project.GetObject(TObjectId(textId, TableId::Texts), text)) return nullptr;
    TTextList& list = edits[textId];
    text.GetTextList(XmlId::TextTextLanguages, list);
    return &list;
}

int32_t TextImportEdits::Commit() {
    std::vector<ListChange> changes;
    const TTextList none;
    for (auto& [id, after] : edits) {
        TQelObjRef text;
        TTextList* before = nullptr;
        if (project.GetObject(TObjectId(id, TableId::Texts), text))
            text.GetTextListRef(XmlId::TextTextLanguages, before);
        const TTextList& was = before ? *before : none;
        if (was != after) changes.push_back({id, was, std::move(after)});
    }
    edits.clear();
    if (changes.empty()) return 0;
    const int32_t count = static_cast<int32_t>(changes.size());
    auto* command = new CmdImportTexts(project, std::move(changes));
    command->Execute();
    if (TCommandQueue* queue = GetCommandQueue())
        queue->Push(command);
    else
        delete command;
    NotifyCommandQueueChanged();
    return count;
}
